#include "field_store.h"
#include <cstdlib>
#include <cstring>
#include "config_block.h"
#include "font_path.h"
#include "form.h"
#include "form_lines.h"
#include "form_state.h"
#include "work_block.h"

namespace {
// The columns an edit of the line draws on: its template's, where it has one.
int input_width(const form_line& l)
{
    return l.templ ? static_cast<int>(strlen(l.templ)) : 0;
}

// Writes text at the value column of line in form_attribute, padded with
// blanks to width so that whatever stood there before is gone.
void show_value(int line, const char* text, int width)
{
    char shown[field_text_size];
    copy_text(shown, text);
    pad_text(shown, width < field_text_size - 1 ? width : field_text_size - 1);
    wn_putsa(form.form_window, line, value_column, shown, form_attribute());
}
}  // namespace

long leading_number(const char* text)
{
    long n = 0;
    for (int i = 0; i < 9 && text[i] >= '0' && text[i] <= '9'; i++)
        n = n * 10 + (text[i] - '0');
    return n;
}

void store_field(int line, const char* text)
{
    const form_line& l = form_lines[line];
    uint8_t* block = config_block();
    const int c = static_cast<unsigned char>(text[0]);
    int word = 0;
    switch (l.kind) {
    case line_kind::hotkey_shift:
        word = form.hotkey_step;
        break;
    case line_kind::hotkey_data:
        // The character goes beside its scan code, upper-cased as shown.
        block_set_word(block, cb::hotkey_char, c);
        word = char_to_scan(c);
        break;
    case line_kind::port_type:
        word = (c & ~0x20) == 'P';
        break;
    case line_kind::port_number:
        word = atoi(text) - 1;
        break;
    case line_kind::flag:
        word = c == 'Y';
        break;
    case line_kind::digit:
        word = atoi(text);
        break;
    case line_kind::number:
        word = static_cast<int>(leading_number(text));
        break;
    case line_kind::font_path:
        split_font_path(block, text, font_path_of(l.offset));
        break;
    case line_kind::swap_path:
        block_set_string(block, l.offset, cb::swap_path_size, text);
        break;
    }
    if (l.kind != line_kind::font_path && l.kind != line_kind::swap_path)
        block_set_word(block, l.offset, word);
    const int old_width = text_length(form.field_text[line]);
    const int width = input_width(l);
    copy_text(form.field_text[line], text);
    show_value(line, form.field_text[line], old_width > width ? old_width : width);
}

void restore_field(int line)
{
    show_value(line, form.field_text[line], input_width(form_lines[line]));
}
