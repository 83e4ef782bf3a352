#include "hotkey_edit.h"
#include <cstring>
#include "config_block.h"
#include "edit_outcome.h"
#include "error_beep.h"
#include "field_store.h"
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

edit_outcome edit_hotkey_shift(int line, uint16_t key)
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
            wn_puts(form.form_window, line, value_column, blanks);
            shift_mask_text(form.hotkey_step, text);
            wn_puts(form.form_window, line, value_column, text);
        } else if (key == key::enter) {
            store_field(line, text);
            end = edit_outcome::taken;
            break;
        } else if (key == key::escape) {
            // The line's own text keeps the padding, not a copy of it.
            pad_text(form.field_text[line], shift_width);
            restore_field(line);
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

edit_outcome edit_hotkey_data(int line, uint16_t key)
{
    // Room for a start text of any length: masked_input cuts it to one.
    char text[field_text_size];
    strcpy(text, form.field_text[line]);
    bool refused = false;
    uint16_t end = masked_input(form.form_window, line, value_column, data_key_template, ' ',
                                form_attribute(), text, key, &refused);
    // An empty start text still shows as one cell, so one cell is put back.
    if (input_cancelled(end)) {
        restore_field(line);
        return refused ? edit_outcome::refused : edit_outcome::escaped;
    }
    // An empty position is the space bar.
    if (!text[0])
        text[0] = ' ';
    text[1] = 0;
    if (char_to_scan(static_cast<unsigned char>(text[0])) == 0) {
        error_beep();
        restore_field(line);
        return edit_outcome::refused;
    }
    if (text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - ('a' - 'A'));
    store_field(line, text);
    next_field();
    return refused ? edit_outcome::refused : edit_outcome::taken;
}
