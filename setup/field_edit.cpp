/*
 * Edits one form line in place on the form window, with edit_field choosing the editor from the
 * line's kind. Flags, port lines and digits share one loop that takes keys from a table and leaves
 * the line on Enter, Up or Down. Numbers and paths go through masked_input and are checked once
 * entered. Each editor either stores the result with store_field and moves on, or puts the line
 * back with restore_field on escape, and reports an edit_outcome. A refused key beeps and makes
 * the outcome refused even when the edit then stores a value.
 */
#include "field_edit.h"
#include <cstdio>
#include <cstring>
#include "config_block.h"
#include "edit_outcome.h"
#include "error_beep.h"
#include "field_store.h"
#include "font_path.h"
#include "form.h"
#include "hotkey_edit.h"
#include "masked_input.h"
#include "work_block.h"
#include "platform/bios.h"
#include "platform/keys.h"

namespace {
// A working text holds any field_text, so a long text made from the block
// can be started from and padded without running out of room.
constexpr int work_size = field_text_size;
// The path input's width is the template without its NUL; the padded text plus its NUL must fit a
// working buffer.
constexpr int path_width = sizeof path_template - 1;
static_assert(path_width < work_size);

// Ends the text at its first blank, which drops the padding left by masked_input; a stored path
// therefore never holds a blank.
void cut_at_blank(char* text)
{
    char* blank = strchr(text, ' ');
    if (blank)
        *blank = 0;
}

// --- single-key editors ------------------------------------------------------

// A key a single-key editor takes, and the character it puts into the text.
struct key_choice {
    uint16_t key;
    char c;
};
constexpr key_choice yes_no_keys[] = {
    {key::shift_y, 'Y'}, {key::y, 'Y'}, {key::shift_n, 'N'}, {key::n, 'N'}};
constexpr key_choice parallel_serial_keys[] = {
    {key::shift_p, 'P'}, {key::p, 'P'}, {key::shift_s, 'S'}, {key::s, 'S'}};

// The one loop of the single-key family. An accepted key makes the whole
// text: these fields are one character wide, and a longer text (an odd value
// from the file) must not leave digits behind that would change the number.
int single_key(char* text, uint16_t key, const key_choice* choices, int count, bool* refused)
{
    // The width of the text as first shown lets a new one-character value be padded over the old
    // one, so a longer value read from the file leaves no characters behind.
    const int shown_width = text_length(text);
    // A key passed in by the caller is handled first; key is then cleared so that every later
    // round reads from the keyboard.
    for (;; key = 0) {
        if (!key)
            key = bios_read_key();
        char c = 0;
        for (int i = 0; i < count && !c; i++)
            if (choices[i].key == key)
                c = choices[i].c;
        if (c) {
            text[0] = c;
            text[1] = 0;
            char shown[work_size];
            copy_text(shown, text);
            pad_text(shown, shown_width);
            // The value is redrawn with the cursor kept on the line. The loop goes on until a
            // moving key or Escape, so the last accepted key is the one kept.
            wn_puts(form.form_window, form.current_field, value_column, shown);
            wn_locate(form.form_window, form.current_field, value_column);
        } else if (key == key::enter || key == key::down) {
            // 0 tells the caller to keep the text, and -1 on Escape tells it to discard it.
            next_field();
            return 0;
        } else if (key == key::up) {
            previous_field();
            return 0;
        } else if (key == key::escape) {
            return -1;
        } else {
            // refused may be null, for a caller that does not track refusals.
            error_beep();
            if (refused)
                *refused = true;
        }
    }
}

// Refused outranks both others: a refused key followed by Enter still reports refused, although
// the value was stored.
edit_outcome outcome(bool refused, bool stored)
{
    if (refused)
        return edit_outcome::refused;
    return stored ? edit_outcome::taken : edit_outcome::escaped;
}

// The lines of single keys. The editor has already moved the marker when the
// value is stored.
edit_outcome edit_single_key_field(int field, uint16_t key)
{
    const form_line& l = form_lines[field];
    char text[work_size];
    int result;
    bool refused = false;
    // A flag starts from the form's current text; every other kind rebuilds its text with
    // make_field_text.
    if (l.kind == line_kind::flag)
        copy_text(text, form.field_text[field]);
    else
        make_field_text(field, text);
    if (l.kind == line_kind::port_type)
        result = edit_parallel_serial(text, key, &refused);
    else if (l.kind == line_kind::flag)
        result = edit_yes_no(text, key, &refused);
    else
        result = edit_digit(text, key, l.lowest, l.highest, &refused);
    // On Escape the line goes back through restore_field and nothing is stored.
    if (result == -1) {
        restore_field(field);
        return outcome(refused, false);
    }
    store_field(field, text);
    return outcome(refused, true);
}

// --- numbers -----------------------------------------------------------------

edit_outcome edit_number_field(int field, uint16_t key)
{
    const form_line& l = form_lines[field];
    const int width = static_cast<int>(strlen(l.templ));
    char text[work_size];
    char start[12];
    // The start is the number in the block, not the form text, padded to the template's width.
    snprintf(start, sizeof start, "%d", block_word(config_block(), l.offset));
    copy_text(text, start);
    pad_text(text, width);
    bool refused = false;
    // edit_number writes text only when a value is accepted, so on escape it still holds the
    // starting value, which is what gets redrawn.
    if (edit_number(l.templ, text, key, l.lowest, l.highest, &refused) == input_escape) {
        wn_putsa(form.form_window, field, value_column, text, form_attribute());
        return outcome(refused, false);
    }
    store_field(field, text);
    next_field();
    return outcome(refused, true);
}

// --- paths -------------------------------------------------------------------

uint16_t path_input(int field, char* work, uint16_t key, bool* refused)
{
    return masked_input(form.form_window, field, value_column, form_lines[field].templ, ' ',
                        form_attribute(), work, key, refused);
}

// Every entry is stored, but a pattern that would not fit its slot is sent
// back for correction rather than cut.
edit_outcome edit_font_path_field(int field, uint16_t key)
{
    char work[work_size], entry[work_size];
    copy_text(work, form.field_text[field]);
    pad_text(work, path_width);
    bool refused = false;
    for (;;) {
        // input_cancelled decides which ending keys cancel; any other ending counts as an entry.
        if (input_cancelled(path_input(field, work, key, &refused))) {
            restore_field(field);
            return outcome(refused, false);
        }
        copy_text(entry, work);
        cut_at_blank(entry);
        // The pattern must leave room for the NUL in its 13-byte slot: 12 characters are kept,
        // while 13 send the entry back.
        if (font_pattern_length(entry) < cb::font_pattern_size)
            break;
        error_beep();
        refused = true;
        // Back into the input with the entry as typed and the cursor behind
        // it, where the pattern ends.
        key = key::end;
    }
    store_field(field, entry);
    next_field();
    return outcome(refused, true);
}

edit_outcome edit_swap_path_field(int field, uint16_t key)
{
    char work[work_size];
    copy_text(work, form.field_text[field]);
    pad_text(work, path_width);
    bool refused = false;
    if (input_cancelled(path_input(field, work, key, &refused))) {
        restore_field(field);
        return outcome(refused, false);
    }
    cut_at_blank(work);
    if (strlen(work) < 2 || work[1] != ':' || !strchr(work, '\\')) {
        error_beep();
        restore_field(field);
        // A bad swap path is not sent back for correction: the line returns to its earlier value
        // and the edit ends as refused.
        return edit_outcome::refused;
    }
    store_field(field, work);
    next_field();
    return outcome(refused, true);
}
}  // namespace

int edit_yes_no(char* text, uint16_t key, bool* refused)
{
    if (single_key(text, key, yes_no_keys, 4, refused) == -1)
        return -1;
    // The choice is returned as a number as well as the text; a text left unchanged from an odd
    // value that does not begin with Y gives 0.
    return text[0] == 'Y' ? 1 : 0;
}

int edit_parallel_serial(char* text, uint16_t key, bool* refused)
{
    return single_key(text, key, parallel_serial_keys, 4, refused);
}

int edit_digit(char* text, uint16_t key, int lowest, int highest, bool* refused)
{
    key_choice digits[20];
    int count = 0;
    // Accepted digits run from max(lowest, 0) to min(highest, 9), each through both the main key
    // and the keypad key. For example, lowest 1 and highest 4 give 8 choices; 20 is the most the
    // array holds.
    for (int d = lowest < 0 ? 0 : lowest; d <= highest && d <= 9; d++) {
        digits[count++] = {key::digit[d], static_cast<char>('0' + d)};
        digits[count++] = {key::keypad_digit[d], static_cast<char>('0' + d)};
    }
    return single_key(text, key, digits, count, refused);
}

uint16_t edit_number(const char* templ, char* text, uint16_t key, int lowest, int highest, bool* refused)
{
    char work[work_size];
    copy_text(work, text);
    for (;; key = 0) {
        uint16_t end = masked_input(form.form_window, form.current_field, value_column, templ, ' ',
                                    form_attribute(), work, key, refused);
        if (input_cancelled(end))
            return input_escape;
        // A value must begin with a digit and its leading number must lie in range: with lowest 1
        // and highest 64, both 0 and 65 are refused.
        if (work[0] >= '0' && work[0] <= '9') {
            long n = leading_number(work);
            if (n >= lowest && n <= highest) {
                copy_text(text, work);
                return end;
            }
        }
        // A refused entry is put back to the last accepted text, both on screen and in the working
        // copy, and input starts again with a fresh key.
        wn_putsa(form.form_window, form.current_field, value_column, text, form_attribute());
        copy_text(work, text);
        error_beep();
        if (refused)
            *refused = true;
    }
}

edit_outcome edit_field(int field, uint16_t key)
{
    // An index outside the form beeps at once and no editor runs.
    if (field < 0 || field >= field_count) {
        error_beep();
        return edit_outcome::refused;
    }
    switch (form_lines[field].kind) {
    case line_kind::hotkey_shift:
        return edit_hotkey_shift(field, key);
    case line_kind::hotkey_data:
        return edit_hotkey_data(field, key);
    case line_kind::number:
        return edit_number_field(field, key);
    case line_kind::font_path:
        return edit_font_path_field(field, key);
    case line_kind::swap_path:
        return edit_swap_path_field(field, key);
    // These kinds leave the switch and go to the single-key editor below it.
    case line_kind::port_type:
    case line_kind::port_number:
    case line_kind::flag:
    case line_kind::digit:
        break;
    }
    return edit_single_key_field(field, key);
}
