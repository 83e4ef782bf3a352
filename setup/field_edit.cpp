#include "field_edit.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "config_block.h"
#include "form.h"
#include "hotkey_edit.h"
#include "main_flow.h"
#include "masked_input.h"
#include "platform/bios.h"
#include "platform/keys.h"

namespace {
// A working text holds any field_text, so a long text made from the block
// can be started from and padded without running out of room.
constexpr int work_size = field_text_size;
constexpr int path_width = 40;
constexpr char path_template[] = "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT";
static_assert(sizeof path_template == path_width + 1);
static_assert(path_width < work_size);

void copy_text(char* to, const char* from)
{
    size_t n = strnlen(from, work_size - 1);
    memcpy(to, from, n);
    to[n] = 0;
}

int text_length(const char* text)
{
    return static_cast<int>(strnlen(text, work_size - 1));
}

// Writes text at the value column of row in form_attribute, padded with
// blanks to width so that whatever stood there before is gone.
void show_text(int row, const char* text, int width)
{
    char line[work_size];
    copy_text(line, text);
    pad_text(line, width < work_size - 1 ? width : work_size - 1);
    wn_putsa(form_window, row, value_column, line, form_attribute());
}

void cut_at_blank(char* text)
{
    char* blank = strchr(text, ' ');
    if (blank)
        *blank = 0;
}

// The number formed by the leading digits; 0 when there are none.
long leading_number(const char* text)
{
    long n = 0;
    for (int i = 0; i < 9 && text[i] >= '0' && text[i] <= '9'; i++)
        n = n * 10 + (text[i] - '0');
    return n;
}

// --- single-key editors ------------------------------------------------------

char yes_no_key(uint16_t k)
{
    switch (k) {
    case 0x1559: case 0x1579: return 'Y';
    case 0x314E: case 0x316E: return 'N';
    default: return 0;
    }
}

char parallel_serial_key(uint16_t k)
{
    switch (k) {
    case 0x1950: case 0x1970: return 'P';
    case 0x1F53: case 0x1F73: return 'S';
    default: return 0;
    }
}

char port_digit_key(uint16_t k)
{
    switch (k) {
    case 0x0231: case 0x0332: case 0x0433:
    case 0x4F31: case 0x5032: case 0x5133:
        return static_cast<char>(k & 0x7F);
    default:
        return 0;
    }
}

char swap_digit_key(uint16_t k)
{
    switch (k) {
    case 0x0B30: case 0x0534: case 0x5230: case 0x4B34:
        return static_cast<char>(k & 0x7F);
    default:
        return port_digit_key(k);
    }
}

// The one loop of the single-key family. An accepted key makes the whole
// text: these fields are one character wide, and a longer text (an odd value
// from the file) must not leave digits behind that would change the number.
int single_key(char* text, uint16_t key, char (*accepted)(uint16_t))
{
    const int shown_width = text_length(text);
    for (;; key = 0) {
        if (!key)
            key = bios_read_key();
        if (char c = accepted(key)) {
            text[0] = c;
            text[1] = 0;
            char shown[work_size];
            copy_text(shown, text);
            pad_text(shown, shown_width);
            wn_puts(form_window, current_field, value_column, shown);
            wn_locate(form_window, current_field, value_column);
        } else if (key == key::enter || key == key::down) {
            next_field();
            return 0;
        } else if (key == key::up) {
            previous_field();
            return 0;
        } else if (key == key::escape) {
            return -1;
        } else {
            error_beep();
        }
    }
}

// Fields 2, 3, 4, 9, 14 and 16 to 19. The editor has already moved the
// marker when the value is stored.
void edit_single_key_field(int field, uint16_t key)
{
    char text[work_size];
    int result, offset, value;
    if (field == 2 || field == 3 || field == 14)
        make_field_text(field, text);
    else
        copy_text(text, field_text[field]);
    if (field == 2)
        result = edit_parallel_serial(text, key);
    else if (field == 3 || field == 14)
        result = edit_digit(text, key, field == 3);
    else
        result = edit_yes_no(text, key);
    if (result == -1) {
        wn_putsa(form_window, field, value_column, field_text[field], form_attribute());
        return;
    }
    if (field == 2) {
        offset = cb::port_is_parallel;
        value = (text[0] & ~0x20) == 'P' ? 1 : 0;
    } else if (field == 3) {
        offset = cb::port_index;
        value = atoi(text) - 1;
    } else if (field == 14) {
        offset = cb::swap_type;
        value = atoi(text);
    } else {
        offset = flag_offset(field);
        value = result;
    }
    block_set_word(config_block(), offset, value);
    const int old_width = text_length(field_text[field]);
    copy_text(field_text[field], text);
    show_text(field, field_text[field], old_width);
}

// --- numbers -----------------------------------------------------------------

struct number_field {
    int offset;
    const char* templ;
    int highest;
};
const number_field number_fields[4] = {
    {cb::first_font_id, "#####", 32767},
    {cb::window_column, "##", 26},
    {cb::window_row, "##", 28},
    {cb::printer_memory_kb, "####", 9999},
};

void edit_number_field(int field, uint16_t key)
{
    const number_field& f = number_fields[field - 10];
    const int width = static_cast<int>(strlen(f.templ));
    char text[work_size];
    char start[12];
    snprintf(start, sizeof start, "%d", block_word(config_block(), f.offset));
    copy_text(text, start);
    pad_text(text, width);
    if (edit_number(f.templ, text, key, 0, f.highest) == 27) {
        wn_putsa(form_window, field, value_column, text, form_attribute());
        return;
    }
    const int old_width = text_length(field_text[field]);
    copy_text(field_text[field], text);
    block_set_word(config_block(), f.offset, static_cast<int>(leading_number(text)));
    next_field();
    // An odd value from the file may have been wider than the template.
    if (old_width > width)
        show_text(field, field_text[field], old_width);
}

// --- paths -------------------------------------------------------------------

// A path text as split_font_path reads it: the text ends at its first blank.
struct path_parts {
    int drive;
    const char* dir;
    int dir_length;
    const char* pattern;
    int pattern_length;
};

path_parts split_path(const char* text)
{
    path_parts p{0, "", 0, "", 0};
    int end = 0;
    while (text[end] && text[end] != ' ')
        end++;
    if (end == 0)
        return p;
    int rest = 0;
    if (end >= 2 && text[1] == ':') {
        int c = static_cast<unsigned char>(text[0]);
        if (c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        p.drive = c - 64;
        rest = 2;
    }
    int slash = -1;
    for (int i = rest; i < end; i++)
        if (text[i] == '\\')
            slash = i;
    if (slash >= 0) {
        p.dir = text + rest;
        p.dir_length = slash + 1 - rest;
        p.pattern = text + slash + 1;
        p.pattern_length = end - slash - 1;
    } else {
        p.pattern = text + rest;
        p.pattern_length = end - rest;
    }
    return p;
}

// Ends like masked_input; 0 (the form window could not be activated) counts
// as Escape, since nothing was typed.
uint16_t path_input(int field, char* work, uint16_t key)
{
    uint16_t end = masked_input(form_window, field, value_column, path_template, ' ',
                                form_attribute(), work, key);
    return end == 0 ? 27 : end;
}

// Fields 5 to 8. Every entry is stored, but a pattern that would not fit its
// slot is sent back for correction rather than cut.
void edit_font_path_field(int field, uint16_t key)
{
    char work[work_size], entry[work_size];
    copy_text(work, field_text[field]);
    pad_text(work, path_width);
    for (;;) {
        if (path_input(field, work, key) == 27) {
            show_text(field, field_text[field], path_width);
            return;
        }
        copy_text(entry, work);
        cut_at_blank(entry);
        if (font_pattern_length(entry) < cb::font_pattern_size)
            break;
        error_beep();
        // Back into the input with the entry as typed and the cursor behind
        // it, where the pattern ends.
        key = key::end;
    }
    split_font_path(entry, field - 5);
    const int old_width = text_length(field_text[field]);
    copy_text(field_text[field], entry);
    next_field();
    show_text(field, field_text[field], old_width > path_width ? old_width : path_width);
}

void edit_swap_path_field(int field, uint16_t key)
{
    char work[work_size];
    copy_text(work, field_text[field]);
    pad_text(work, path_width);
    if (path_input(field, work, key) == 27) {
        show_text(field, field_text[field], path_width);
        return;
    }
    cut_at_blank(work);
    if (strlen(work) < 2 || work[1] != ':' || !strchr(work, '\\')) {
        error_beep();
        show_text(field, field_text[field], path_width);
        return;
    }
    const int old_width = text_length(field_text[field]);
    copy_text(field_text[field], work);
    block_set_string(config_block(), cb::swap_path, cb::swap_path_size, work);
    next_field();
    show_text(field, field_text[field], old_width > path_width ? old_width : path_width);
}
}  // namespace

int edit_yes_no(char* text, uint16_t key)
{
    if (single_key(text, key, yes_no_key) == -1)
        return -1;
    return text[0] == 'Y' ? 1 : 0;
}

int edit_parallel_serial(char* text, uint16_t key)
{
    return single_key(text, key, parallel_serial_key);
}

int edit_digit(char* text, uint16_t key, bool port_mode)
{
    return single_key(text, key, port_mode ? port_digit_key : swap_digit_key);
}

uint16_t edit_number(const char* templ, char* text, uint16_t key, int lowest, int highest)
{
    char work[work_size];
    copy_text(work, text);
    for (;; key = 0) {
        uint16_t end = masked_input(form_window, current_field, value_column, templ, ' ',
                                    form_attribute(), work, key);
        // 0: the window could not be activated and nothing was typed.
        if (end == 27 || end == 0)
            return 27;
        if (work[0] >= '0' && work[0] <= '9') {
            long n = leading_number(work);
            if (n >= lowest && n <= highest) {
                copy_text(text, work);
                return end;
            }
        }
        wn_putsa(form_window, current_field, value_column, text, form_attribute());
        copy_text(work, text);
        error_beep();
    }
}

void split_font_path(const char* text, int index)
{
    const path_parts p = split_path(text);
    char dir[cb::font_dir_size], pattern[cb::font_pattern_size];
    int n = p.dir_length < cb::font_dir_size - 1 ? p.dir_length : cb::font_dir_size - 1;
    memcpy(dir, p.dir, static_cast<size_t>(n));
    dir[n] = 0;
    n = p.pattern_length < cb::font_pattern_size - 1 ? p.pattern_length : cb::font_pattern_size - 1;
    memcpy(pattern, p.pattern, static_cast<size_t>(n));
    pattern[n] = 0;
    // An empty text marks the path unused and keeps its pattern empty too.
    if (n == 0 && text[0] && text[0] != ' ')
        strcpy(pattern, "*.*");
    uint8_t* block = config_block();
    block_set_word(block, cb::font_drive + 2 * index, p.drive);
    block_set_string(block, cb::font_dir + cb::font_dir_size * index, cb::font_dir_size, dir);
    block_set_string(block, cb::font_pattern + cb::font_pattern_size * index, cb::font_pattern_size,
                     pattern);
}

int font_pattern_length(const char* text)
{
    return split_path(text).pattern_length;
}

void edit_field(int field, uint16_t key)
{
    if (field == 0)
        edit_hotkey_shift(key);
    else if (field == 1)
        edit_hotkey_data(key);
    else if (field >= 10 && field <= 13)
        edit_number_field(field, key);
    else if (field >= 5 && field <= 8)
        edit_font_path_field(field, key);
    else if (field == 15)
        edit_swap_path_field(field, key);
    else if (field >= 2 && field <= 19)
        edit_single_key_field(field, key);
    else
        error_beep();
}

void pad_text(char* text, int width)
{
    size_t n = strlen(text);
    while (static_cast<int>(n) < width)
        text[n++] = ' ';
    text[n] = 0;
}
