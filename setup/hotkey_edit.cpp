#include "hotkey_edit.h"
#include <cstring>
#include "config_block.h"
#include "edit_outcome.h"
#include "error_beep.h"
#include "form.h"
#include "masked_input.h"
#include "work_block.h"
#include "platform/bios.h"
#include "platform/keys.h"

namespace {
constexpr int shift_width = 35;
}

int16_t next_hotkey_step(int16_t step)
{
    // From a mask outside 1..15 (only a file can hold one) the cycle starts
    // over, rather than passing through masks that name no key.
    return step >= 1 && step < 15 ? static_cast<int16_t>(step + 1) : 1;
}

edit_outcome edit_hotkey_shift(uint16_t key)
{
    if (key != key::space) {
        error_beep();
        return edit_outcome::refused;
    }
    char text[field_text_size] = "";
    bool refused = false;
    edit_outcome end = edit_outcome::escaped;
    for (;; key = bios_read_key()) {
        if (key == key::space) {
            form.hotkey_step = next_hotkey_step(form.hotkey_step);
            char blanks[shift_width + 1];
            memset(blanks, ' ', shift_width);
            blanks[shift_width] = 0;
            wn_puts(form.form_window, form.current_field, value_column, blanks);
            shift_mask_text(form.hotkey_step, text);
            wn_puts(form.form_window, form.current_field, value_column, text);
        } else if (key == key::enter) {
            strcpy(form.field_text[0], text);
            block_set_word(config_block(), cb::hotkey_shift_mask, form.hotkey_step);
            end = edit_outcome::taken;
            break;
        } else if (key == key::escape) {
            pad_text(form.field_text[0], shift_width);
            wn_putsa(form.form_window, 0, value_column, form.field_text[0], form_attribute());
            end = edit_outcome::escaped;
            break;
        } else {
            error_beep();
            refused = true;
        }
    }
    next_field();
    return refused ? edit_outcome::refused : end;
}

edit_outcome edit_hotkey_data(uint16_t key)
{
    // Room for a start text of any length: masked_input cuts it to one.
    char text[field_text_size];
    strcpy(text, form.field_text[1]);
    bool refused = false;
    uint16_t end = masked_input(form.form_window, form.current_field, value_column, data_key_template, ' ',
                                form_attribute(), text, key, &refused);
    // An empty start text still shows as one cell, so one cell is put back.
    if (input_cancelled(end)) {
        show_value(1, form.field_text[1], 1);
        return refused ? edit_outcome::refused : edit_outcome::escaped;
    }
    int ch = static_cast<unsigned char>(text[0] ? text[0] : ' ');
    int scan = char_to_scan(ch);
    if (scan == 0) {
        error_beep();
        show_value(1, form.field_text[1], 1);
        return edit_outcome::refused;
    }
    if (ch >= 'a' && ch <= 'z')
        ch -= 'a' - 'A';
    block_set_word(config_block(), cb::hotkey_scan_code, scan);
    block_set_word(config_block(), cb::hotkey_char, ch);
    form.field_text[1][0] = static_cast<char>(ch);
    form.field_text[1][1] = 0;
    next_field();
    return refused ? edit_outcome::refused : edit_outcome::taken;
}
