/*
 * Draws the form in form_window and moves its marker. The form has labels, value texts taken from
 * the block, the marker, three help rows under the lines, a hint in the bottom border and a
 * separate help screen. form.field_text is filled by make_field_texts, and every later redraw
 * shows those texts. leave_field, next_field and previous_field erase the marker and redraw the
 * line they leave, and form_refresh draws the marker and help for the new current line. The text
 * helpers keep every copy within field_text_size bytes.
 */
#include "form.h"
#include <cstdio>
#include <cstring>
#include "config_block.h"
#include "error_beep.h"
#include "font_path.h"
#include "work_block.h"
#include "platform/bios.h"
#include "platform/video.h"

namespace {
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

void make_field_text(int line, char* out)
{
    const form_line& l = form_lines[line];
    const uint8_t* block = config_block();
    // The word at the line's offset is read for every kind, though the font path, swap path and
    // shift lines do not show it.
    const int word = block_word(block, l.offset);
    out[0] = 0;
    switch (l.kind) {
    case line_kind::hotkey_shift:
        shift_mask_text(form.hotkey_step, out);
        break;
    case line_kind::hotkey_data:
        out[0] = static_cast<char>(scan_to_char(word));
        out[1] = 0;
        break;
    case line_kind::port_type:
        snprintf(out, field_text_size, "%s", word ? "P" : "S");
        break;
    case line_kind::port_number:
        // The port is kept from 0 and shown from 1, so a stored 0 shows as "1".
        snprintf(out, field_text_size, "%d", word + 1);
        break;
    case line_kind::flag:
        snprintf(out, field_text_size, "%s", word ? "Y" : "N");
        break;
    case line_kind::font_path:
        font_path_text(block, font_path_of(l.offset), out, field_text_size);
        break;
    case line_kind::number:
    case line_kind::digit:
        snprintf(out, field_text_size, "%d", word);
        break;
    case line_kind::swap_path: {
        // Read up to its NUL, within the bytes that were read.
        int room = block_bytes_from(l.offset) + 1;
        block_string(block, l.offset, room < field_text_size ? room : field_text_size, out);
        break;
    }
    }
}

void make_field_texts()
{
    form.hotkey_step = block_word(config_block(), cb::hotkey_shift_mask);
    for (int i = 0; i < field_count; i++)
        make_field_text(i, form.field_text[i]);
}

void form_setup()
{
    for (int i = 0; i < field_count; i++)
        wn_puts(form.form_window, i, 1, form_lines[i].label);
    put_border_text(form.form_window, border_hint);
    make_field_texts();
    for (int i = 0; i < field_count; i++)
        wn_puts(form.form_window, i, value_column, form.field_text[i]);
    form.current_field = 0;
    show_field_help(0);
    wn_puts(form.form_window, 0, marker_column, "\x10");
    wn_sync(form.form_window, true);
}

void form_refresh()
{
    show_field_help(form.current_field);
    wn_sync(form.form_window, true);
    // The buffer holds the marker character, up to 80 characters of field text (copy_text's limit)
    // and the NUL, 82 bytes in all.
    char line[field_text_size + 1] = "\x10";
    strcat(line, form.field_text[form.current_field]);
    wn_puts(form.form_window, form.current_field, marker_column, line);
}

void leave_field()
{
    wn_puts(form.form_window, form.current_field, marker_column, " ");
    wn_puts(form.form_window, form.current_field, value_column, form.field_text[form.current_field]);
}

void next_field()
{
    leave_field();
    if (++form.current_field == field_count) {
        form.current_field = field_count - 1;
        error_beep();
    }
}

void previous_field()
{
    leave_field();
    if (--form.current_field < 0) {
        form.current_field = 0;
        error_beep();
    }
}

void show_field_help(int line)
{
    for (int i = 0; i < 3; i++)
        wn_delrow(form.form_window, help_row);
    for (int r = 0; r < 3; r++) {
        const help_line& h = form_lines[line].help[r];
        wn_putsa(form.form_window, help_row + r, h.column, h.text, prompt_attribute());
    }
}

void put_border_text(wn_window* w, const char* text)
{
    int n = static_cast<int>(strlen(text));
    // The width of the bottom border counts the two corner columns. For a text of 38 characters in
    // a window 78 wide, outer is 80 and the text starts at col + 40 - 19 = col + 21.
    int outer = w->width + 2;
    // A text wider than the border is not drawn at all.
    if (n > outer)
        return;
    int first = w->col + outer / 2 - n / 2;
    // This is the row of the bottom border, one below the interior.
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
    // Any key closes the help screen, and the key itself is discarded.
    bios_read_key();
    wn_close(help_window);
}

void pad_text(char* text, int width)
{
    // The caller must give room for width + 1 bytes; a text already that long is left as it is.
    size_t n = strlen(text);
    while (static_cast<int>(n) < width)
        text[n++] = ' ';
    text[n] = 0;
}

void copy_text(char* to, const char* from)
{
    // At most 80 characters are copied, so to needs field_text_size bytes.
    size_t n = strnlen(from, field_text_size - 1);
    memcpy(to, from, n);
    to[n] = 0;
}

int text_length(const char* text)
{
    return static_cast<int>(strnlen(text, field_text_size - 1));
}
