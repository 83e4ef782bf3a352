#include "masked_input.h"
#include "platform/bios.h"
#include "platform/console.h"
#include "platform/keys.h"

namespace {
constexpr int max_template = 79;
// Backspace, Enter and Escape are known by their character byte alone, so
// Ctrl-H, Ctrl-M and Ctrl-[ do the same.
constexpr uint8_t backspace_char = 8;

// Shapes as start and end scan line: monochrome adapters have 14 lines a
// character cell, colour adapters 8.
struct cursor_shape {
    int start, end;
};
constexpr cursor_shape overwrite_shape[2] = {{5, 7}, {10, 13}};
constexpr cursor_shape insert_shape[2] = {{3, 7}, {7, 13}};
constexpr cursor_shape return_shape[2] = {{6, 7}, {12, 13}};

void set_shape(const cursor_shape& s)
{
    bios_set_cursor_shape(s.start, s.end);
}

// "X" and "x" are literals like any other character: no template uses them,
// and treating them alike everywhere keeps the blank template and the fitted
// text in agreement.
bool is_input(char t)
{
    return t == '#' || t == 'T' || t == 't';
}

bool accepts(char t, uint8_t ch)
{
    if (t == '#')
        return ch >= '0' && ch <= '9';
    return ch >= 0x20 && ch <= 0x7E;
}

// The state of one call.
struct field {
    wn_window* w;
    int row, col;
    const char* templ;
    int length;
    char fill;
    int attr;
    char work[max_template + 1];
};

void draw_cell(const field& f, int i)
{
    wn_putca(f.w, f.row, f.col + i, static_cast<uint8_t>(f.work[i]), f.attr);
}

int last_input(const field& f)
{
    for (int i = f.length - 1; i >= 0; i--)
        if (is_input(f.templ[i]))
            return i;
    return -1;
}

// The nearest input position left of pos, or -1.
int input_before(const field& f, int pos)
{
    for (int i = pos - 1; i >= 0; i--)
        if (is_input(f.templ[i]))
            return i;
    return -1;
}

// The input positions from pos onward close up over pos; the last one of the
// field falls empty. From the end state only that last one empties.
void delete_at(field& f, int pos)
{
    int last = last_input(f);
    if (last < 0)
        return;
    int first = pos < last ? pos : last;
    int to = -1;
    for (int i = pos; i <= last; i++) {
        if (!is_input(f.templ[i]))
            continue;
        if (to >= 0)
            f.work[to] = f.work[i];
        to = i;
    }
    f.work[last] = f.fill;
    for (int i = first; i <= last; i++)
        if (is_input(f.templ[i]))
            draw_cell(f, i);
}

// The input positions from pos on move one input position right; the
// character of the last one is lost.
void insert_at(field& f, int pos, char ch)
{
    int last = last_input(f);
    for (int i = last; i > pos; i--) {
        if (!is_input(f.templ[i]))
            continue;
        int from = input_before(f, i);
        f.work[i] = f.work[from];
    }
    f.work[pos] = ch;
    for (int i = pos; i <= last; i++)
        if (is_input(f.templ[i]))
            draw_cell(f, i);
}

void refuse()
{
    bios_teletype_bell();
    while (bios_key_waiting())
        bios_read_key();
}
}  // namespace

uint16_t masked_input(wn_window* w, int row, int col, const char* templ, char fill, int attr,
                      char* text, uint16_t first_key, bool* refused)
{
    const int mono = bios_video_mode() == video_mode_mono ? 1 : 0;
    if (!wn_activate(w))
        return input_not_shown;
    const bool saved_sync = w->sync;
    int saved_row = 0, saved_col = 0;
    bios_get_cursor_position(w->page, &saved_row, &saved_col);
    wn_sync(w, true);

    field f;
    f.w = w;
    f.row = row;
    f.col = col;
    f.templ = templ;
    f.fill = fill;
    f.attr = attr;
    f.length = 0;
    while (f.length < max_template && templ[f.length])
        f.length++;
    for (int i = 0; i < f.length; i++)
        f.work[i] = is_input(templ[i]) ? fill : templ[i];
    f.work[f.length] = '\0';
    wn_putsa(w, row, col, f.work, attr);

    if (text[0]) {
        // Cut or padded to the template; the characters are not checked
        // against their position's kind.
        bool ended = false;
        for (int i = 0; i < f.length; i++) {
            ended = ended || !text[i];
            if (!is_input(templ[i]))
                continue;
            char ch = ended ? fill : text[i];
            f.work[i] = ch == ' ' ? fill : ch;
        }
        wn_putsa(w, row, col, f.work, attr);
    }

    const int L = f.length;
    int pos = 0;
    bool insert = false;
    set_shape(overwrite_shape[mono]);

    uint16_t result = 0;
    while (!result) {
        while (pos < L && !is_input(templ[pos]))
            pos++;
        wn_locate(w, row, col + (pos < L ? pos : L - 1));

        uint16_t key = first_key;
        first_key = 0;
        if (!key)
            key = bios_read_key();
        const uint8_t ch = static_cast<uint8_t>(key & 0xFF);

        if (key == key::right) {
            if (pos < L)
                pos++;
        } else if (key == key::home) {
            pos = 0;
        } else if (key == key::end) {
            pos = 0;
            while (pos < L && f.work[pos] != fill)
                pos++;
        } else if (key == key::del) {
            delete_at(f, pos);
            if (pos == L && pos > 0)
                pos--;
        } else if (ch == backspace_char) {
            int before = input_before(f, pos);
            if (before >= 0) {
                pos = before;
                delete_at(f, pos);
            }
        } else if (key == key::insert) {
            insert = !insert;
            set_shape(insert ? insert_shape[mono] : overwrite_shape[mono]);
        } else if (ch == input_enter || ch == input_escape) {
            result = ch;
        } else if (key == key::tab || key == key::shift_tab || key == key::up ||
                   key == key::down) {
            result = key;
        } else if (key == key::left) {
            int before = input_before(f, pos);
            if (before >= 0)
                pos = before;
        } else if (ch == 0) {
            // Function keys and the like mean nothing here.
        } else if (pos == L || !accepts(templ[pos], ch)) {
            refuse();
            if (refused)
                *refused = true;
        } else {
            if (insert) {
                insert_at(f, pos, static_cast<char>(ch));
            } else {
                f.work[pos] = static_cast<char>(ch);
                draw_cell(f, pos);
            }
            pos++;
        }
    }

    // The screen keeps showing the fill characters; the caller gets blanks.
    for (int i = 0; i < L; i++)
        text[i] = f.work[i] == fill ? ' ' : f.work[i];
    text[L] = '\0';
    w->sync = saved_sync;
    bios_set_cursor_position(w->page, saved_row, saved_col);
    set_shape(return_shape[mono]);
    return result;
}
