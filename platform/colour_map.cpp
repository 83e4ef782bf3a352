/*
 * Maps PC text attributes onto a curses screen. choose_colour_scheme picks a scheme from the
 * terminal's colour support, look_of turns each attribute into a pair and flags, and
 * scheme_pair_colours gives the colours each pair is set up with.
 */
#include "colour_map.h"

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
        // Pairs run from 1 to 128; for example, 1Eh, with background 1 and foreground 14, gives 1
        // + 16 + 14 = 31.
        l.pair = 1 + bg * 16 + fg;
        break;
    case scheme_8_colours:
        // Light grey on black (07h) gives 0 * 8 + (7 ^ 7) = 0, the terminal's default pair, so
        // only pairs 1 to 63 need setting up.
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
    int cell_lines = end <= 7 ? 8 : 14;
    return (end - start + 1) * 2 >= cell_lines;
}
