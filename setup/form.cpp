#include "form.h"
#include <cstdio>
#include <cstring>
#include "config_block.h"
#include "main_flow.h"
#include "platform/bios.h"
#include "platform/video.h"

wn_window* form_window = nullptr;
char field_text[field_count][field_text_size];
int current_field = 0;
int16_t hotkey_step = 0;

namespace {
const char* const labels[field_count] = {
    "Hot-Key Control/Shift/Alt:",
    "Hot-Key Data Key:",
    "Parallel or Serial (P/S):",
    "Printer Port # (1-3):",
    "Ignore Printer Port Status (Y/N):",
    "Main disk drive path & wild card:",
    "2nd disk drive path & wild card:",
    "3rd disk drive path & wild card:",
    "4th disk drive path & wild card:",
    "Beep On Error? (Y/N):",
    "First Soft Font ID Number:",
    "Upper Left Corner X position:",
    "Upper Left Corner Y position:",
    "Printer RAM Memory:",
    "Memory Swap Type:",
    "Memory Swap Path:",
    "Enable Mouse (Y/N):",
    "Use with Windows 3.0 (Y/N):",
    "Enable Font Decompression (Y/N):",
    "Create Landscape fonts (Y/N):",
};

struct help_entry {
    int16_t column;
    const char* text;
};

const help_entry field_help[field_count][3] = {
    {{5, "The space bar moves through the possible control key selections"},
     {5, "Hit return when the screen shows the hot key combination you want"},
     {5, "Use these control keys + the key shown below to activate FONTWREN."}},
    {{9, "Hit any ASCII key for your Hot Key.  The control key(s)"},
     {7, "shown above plus this ASCII key must be used together to"},
     {20, "activate the FONTWREN program."}},
    {{15, "To use a parallel printer port enter a 'P'"},
     {17, "To use a serial COM port enter an 'S'"},
     {8, "Use the escape, del, & cursor keys to edit the response"}},
    {{11, "Enter your parallel printer port number from 1 - 3"},
     {21, "followed by a carriage return"},
     {9, "Use the escape, del, & cursor keys to edit the number"}},
    {{6, "If you have a non-standard BIOS or a very fast computer the"},
     {7, "printer status may be incorrect. If so, enter Y to ignore"},
     {8, "BIOS printer status. Otherwise always answer with an N."}},
    {{9, "Enter a primary disk drive, path, and wild card pattern"},
     {11, "to tell FONTWREN where your soft fonts are located"},
     {7, "Use the escape, del, & cursor keys to edit the information"}},
    {{9, "Enter an optional 2nd disk drive, path, and wild card"},
     {7, "pattern to tell FONTWREN where your soft fonts are located"},
     {7, "Use the escape, del, & cursor keys to edit the information"}},
    {{9, "Enter an optional 3rd disk drive, path, and wild card"},
     {7, "pattern to tell FONTWREN where your soft fonts are located"},
     {7, "Use the escape, del, & cursor keys to edit the information"}},
    {{9, "Enter an optional 4th disk drive, path, and wild card"},
     {7, "pattern to tell FONTWREN where your soft fonts are located"},
     {7, "Use the escape, del, & cursor keys to edit the information"}},
    {{9, "FONTWREN beeps when it detects a problem or error. If"},
     {9, "you want to turn this feature off enter an 'N' for No"},
     {11, "Use the carriage return key to enter your answer."}},
    {{9, "Enter a number from 0 - 32,767 to be used as the next"},
     {11, "soft font ID number, followed by a carriage return"},
     {9, "Use the escape, del, & cursor keys to edit the number"}},
    {{11, "Enter the column you want the upper left corner of"},
     {15, "the FONTWREN window to start in, (0 - 26)"},
     {9, "Use the escape, del, & cursor keys to edit the number"}},
    {{9, "Enter the row for the upper left corner of the FONTWREN"},
     {9, "window position, (25 lines: 0 - 13), (40 lines: 0 - 28)"},
     {9, "Use the escape, del, & cursor keys to edit the number"}},
    {{8, "Enter the amount of memory in your printer in Kbytes. A"},
     {8, "standard LaserJet has 512K, a DeskJet has 128 or 256K."},
     {9, "Use the escape, del, & cursor keys to edit the number"}},
    {{11, "Enter the type of memory swapping you want to use."},
     {11, "0 = autocheck (swap to EMS then disk), 1 = disk,"},
     {11, "2 = EMS, 3 = extended (HIMEM.SYS), 4 = NO swapping"}},
    {{9, "If you use memory swapping you must enter a valid disk"},
     {10, "drive, and path here. This is where the Fontwren"},
     {10, "program will be saved (swapped to) when not in use."}},
    {{9, "Fontwren can use a mouse. To enable mouse operation"},
     {9, "answer with a Y. Note, however, that if you use a mouse"},
     {13, "in your application you MUST answer with an N."}},
    {{9, "Windows 3.0 requires permanent soft fonts be downloaded"},
     {10, "with specific ID numbers. If you want to use these ID"},
     {10, "numbers answer with a Y AND use the FWTABLE program."}},
    {{8, "Fontwren can uncompress soft fonts that follow the KPZ"},
     {8, "format on the fly (as they are downloaded). To enable this"},
     {9, "option enter Y. Compress the fonts with the KPZ program."}},
    {{7, "Fontwren can create landscape fonts out of portrait ones"},
     {8, "while downloading. This saves 50% of your disk space but"},
     {7, "takes time. Answer Y to create landscape fonts, N otherwise."}},
};

const char* const help_screen_lines[7] = {
    "Use the Up and Down Cursor keys to move to the entry you want to",
    "change. Type new data there and finish your entry by hitting the",
    "Return or Down Cursor key. The Escape key can be used to stop the",
    "entry of data and return to the ORIGINAL data in that field. The",
    "bottom of the screen will give you tips on what to enter in each",
    "particular data field. Hit the F10 key when finished. The program",
    "will then ask whether or not you want to save your changes.",
};

const char border_hint[] = "\xDD Hit F10 when finished, F1 for Help \xDE";

}  // namespace

int flag_offset(int line)
{
    switch (line) {
    case 4: return cb::ignore_port_status;
    case 9: return cb::beep_on_error;
    case 16: return cb::mouse_enabled;
    case 17: return cb::windows_ids;
    case 18: return cb::decompress_fonts;
    case 19: return cb::landscape_fonts;
    default: return -1;
    }
}

namespace {
int number_offset(int line)
{
    switch (line) {
    case 10: return cb::first_font_id;
    case 11: return cb::window_column;
    case 12: return cb::window_row;
    case 13: return cb::printer_memory_kb;
    case 14: return cb::swap_type;
    default: return -1;
    }
}

void font_path_text(const uint8_t* block, int k, char* out)
{
    int drive = block_word(block, cb::font_drive + 2 * k);
    if (drive == 0) {
        out[0] = 0;
        return;
    }
    char dir[cb::font_dir_size], pattern[cb::font_pattern_size];
    block_string(block, cb::font_dir + cb::font_dir_size * k, cb::font_dir_size, dir);
    block_string(block, cb::font_pattern + cb::font_pattern_size * k, cb::font_pattern_size, pattern);
    snprintf(out, field_text_size, "%c:%s%s", static_cast<unsigned char>(drive + 64), dir, pattern);
}
}  // namespace

void make_field_text(int line, char* out)
{
    const uint8_t* block = config_block();
    int flag = flag_offset(line), number = number_offset(line);
    out[0] = 0;
    if (flag >= 0) {
        snprintf(out, field_text_size, "%s", block_word(block, flag) ? "Y" : "N");
    } else if (number >= 0) {
        snprintf(out, field_text_size, "%d", block_word(block, number));
    } else if (line == 0) {
        shift_mask_text(hotkey_step, out);
    } else if (line == 1) {
        int ch = scan_to_char(block_word(block, cb::hotkey_scan_code));
        out[0] = static_cast<char>(ch);
        out[1] = 0;
    } else if (line == 2) {
        snprintf(out, field_text_size, "%s", block_word(block, cb::port_is_parallel) ? "P" : "S");
    } else if (line == 3) {
        snprintf(out, field_text_size, "%d", block_word(block, cb::port_index) + 1);
    } else if (line >= 5 && line <= 8) {
        font_path_text(block, line - 5, out);
    } else if (line == 15) {
        // The swap path is read up to its NUL, within the bytes that were read.
        int room = second_chunk_length - (block_offset + cb::swap_path) + 1;
        block_string(block, cb::swap_path, room < field_text_size ? room : field_text_size, out);
    }
}

void form_setup()
{
    for (int i = 0; i < field_count; i++)
        wn_puts(form_window, i, 1, labels[i]);
    put_border_text(form_window, border_hint);
    hotkey_step = block_word(config_block(), cb::hotkey_shift_mask);
    for (int i = 0; i < field_count; i++)
        make_field_text(i, field_text[i]);
    for (int i = 0; i < field_count; i++)
        wn_puts(form_window, i, value_column, field_text[i]);
    current_field = 0;
    show_field_help(0);
    wn_puts(form_window, 0, marker_column, "\x10");
    wn_sync(form_window, true);
}

void form_refresh()
{
    show_field_help(current_field);
    wn_sync(form_window, true);
    char line[field_text_size + 1] = "\x10";
    strcat(line, field_text[current_field]);
    wn_puts(form_window, current_field, marker_column, line);
}

void leave_field()
{
    wn_puts(form_window, current_field, marker_column, " ");
    wn_puts(form_window, current_field, value_column, field_text[current_field]);
}

void next_field()
{
    leave_field();
    if (++current_field == field_count) {
        current_field = field_count - 1;
        error_beep();
    }
}

void previous_field()
{
    leave_field();
    if (--current_field < 0) {
        current_field = 0;
        error_beep();
    }
}

void show_field_help(int line)
{
    for (int i = 0; i < 3; i++)
        wn_delrow(form_window, 20);
    for (int r = 0; r < 3; r++)
        wn_putsa(form_window, 20 + r, field_help[line][r].column, field_help[line][r].text,
                 prompt_attribute());
}

void put_border_text(wn_window* w, const char* text)
{
    int n = static_cast<int>(strlen(text));
    int outer = w->width + 2;
    if (n > outer)
        return;
    int first = w->col + outer / 2 - n / 2;
    int row = w->row + w->height + 1;
    for (int i = 0; i < n; i++)
        video_put(row, first + i, static_cast<uint8_t>(text[i]), w->battr);
}

void show_help_screen()
{
    wn_window* help_window = wn_open(0, 9, 4, 70, 9, prompt_attribute(), prompt_attribute());
    // Without a window there is nothing to read the key for.
    if (!help_window)
        return;
    for (int r = 0; r < 7; r++)
        wn_puts(help_window, r, 3, help_screen_lines[r]);
    wn_puts(help_window, 8, 20, "<Hit any key now to continue>");
    bios_read_key();
    wn_close(help_window);
}
