/*
 * Maps PC text attributes to curses looks: bits 0-3 are the foreground with intensity, bits 4-6
 * the background and bit 7 blink. scheme_pair_colours inverts look_of's pair numbering, so pairs
 * set up from it show what look_of asks for.
 */
#include "platform/linux/terminal/colour_map.h"

namespace {
// PC colour order is black, blue, green, cyan, red, magenta, brown, white;
// curses swaps red and blue. The table is its own inverse.
const int pc_to_curses[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}  // namespace

colour_scheme choose_colour_scheme(bool has_colours, int colours, int pairs)
{
    if (!has_colours)
        return scheme_mono;
    if (colours >= 16 && pairs >= 129)
        return scheme_16_colours;
    if (colours >= 8 && pairs >= 64)
        return scheme_8_colours;
    return scheme_mono;
}

cell_look look_of(colour_scheme s, uint8_t attr)
{
    cell_look l{};
    int fg = attr & 0x0F;
    int bg = (attr >> 4) & 0x07;
    l.blink = (attr & 0x80) != 0;
    switch (s) {
    case scheme_16_colours:
        // Pairs run 1-128: attribute 1Fh (fg 15, bg 1) gives 1 + 16 + 15 = 32.
        l.pair = 1 + bg * 16 + fg;
        break;
    case scheme_8_colours:
        // Foreground 7 maps to 0, so white on black is pair 0; attribute 1Eh gives 8 + (6 ^ 7) =
        // 9.
        l.pair = bg * 8 + ((fg & 7) ^ 7);
        l.bold = (fg & 8) != 0;
        break;
    case scheme_mono:
        l.bold = (fg & 8) != 0;
        if ((fg & 7) == 0 && bg == 0)
            l.invisible = true;
        else if ((fg & 7) == 1)
            l.underline = true;
        else if ((fg & 7) == 0 && bg == 7)
            l.reverse = true;
        break;
    }
    return l;
}

int scheme_pairs(colour_scheme s)
{
    switch (s) {
    case scheme_16_colours: return 128;
    case scheme_8_colours: return 63;
    case scheme_mono: return 0;
    }
    return 0;
}

void scheme_pair_colours(colour_scheme s, int pair, int* fg, int* bg)
{
    if (s == scheme_16_colours) {
        // Pair 32 gives f 15 and b 1: foreground 7 + 8 = 15 and background 4, bright white on
        // blue.
        int f = (pair - 1) % 16;
        int b = (pair - 1) / 16;
        *fg = pc_to_curses[f & 7] + (f & 8);
        *bg = pc_to_curses[b & 7];
    } else {
        *fg = pc_to_curses[(pair & 7) ^ 7];
        *bg = pc_to_curses[(pair >> 3) & 7];
    }
}

bool cursor_is_block(int start, int end)
{
    // Scan lines above 7 mean a 14-line cell: 6-7 covers 2 of 8 lines, an underline; 0-7 covers
    // all 8, a block.
    int cell_lines = end <= 7 ? 8 : 14;
    return (end - start + 1) * 2 >= cell_lines;
}

namespace {
bool is_blank(uint8_t ch)
{
    return ch == 0x20 || ch == 0x00 || ch == 0xFF;
}

// Length of the run of visible cells in one attribute that starts at c and
// goes in direction step.
int visible_run(const uint8_t* chars, const uint8_t* attrs, int c, int step)
{
    int n = 0;
    for (int i = c; i >= 0 && i < row_cells && !is_blank(chars[i]) && attrs[i] == attrs[c]; i += step)
        n++;
    return n;
}

}  // namespace

void row_attrs_to_draw(colour_scheme s, const uint8_t* chars, const uint8_t* attrs, uint8_t* out)
{
    for (int c = 0; c < row_cells; c++)
        out[c] = attrs[c];
    if (s == scheme_mono)
        return;
    for (int a = 0; a < row_cells;) {
        if (!is_blank(chars[a])) {
            a++;
            continue;
        }
        int b = a;
        while (b + 1 < row_cells && is_blank(chars[b + 1]) && attrs[b + 1] == attrs[a])
            b++;
        int left = a > 0 ? visible_run(chars, attrs, a - 1, -1) : 0;
        int right = b + 1 < row_cells ? visible_run(chars, attrs, b + 1, 1) : 0;
        // Bits 4-6 are the background: a run may only lend colours that keep the blanks'
        // background.
        bool left_fits = left && (attrs[a - 1] & 0x70) == (attrs[a] & 0x70);
        bool right_fits = right && (attrs[b + 1] & 0x70) == (attrs[a] & 0x70);
        int from = -1;
        // Ties go to the left run; blanks between a four-cell word and a one-cell border take the
        // word's attribute.
        if (left_fits && (!right_fits || left >= right))
            from = a - 1;
        else if (right_fits)
            from = b + 1;
        // With no fitting neighbour, from stays -1 and the blanks keep their own attributes.
        for (int c = a; c <= b && from >= 0; c++)
            out[c] = attrs[from];
        a = b + 1;
    }
}

