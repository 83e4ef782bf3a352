// How PC text attributes and cursor shapes look on a terminal. Colour
// numbers are the curses ones (0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white; 8-15 their bright forms).
#pragma once
#include <cstdint>

enum colour_scheme {
    // 16 colours and at least 129 pairs: intensity is a bright colour.
    scheme_16_colours,
    // 8 colours and 64 pairs: intensity is bold; white on black is pair 0.
    scheme_8_colours,
    // No colours: the monochrome adapter's rules.
    scheme_mono,
};

colour_scheme choose_colour_scheme(bool has_colours, int colours, int pairs);

struct cell_look {
    int pair;  // colour pair, 0 in monochrome
    bool bold, blink, underline, reverse;
    bool invisible;  // drawn as a blank
};

cell_look look_of(colour_scheme s, uint8_t attr);

// The scheme's colour pairs are 1..scheme_pairs(s), each with these colours.
int scheme_pairs(colour_scheme s);
void scheme_pair_colours(colour_scheme s, int pair, int* fg, int* bg);

// Whether cursor scan lines start..end make a block (the insert cursor)
// rather than an underline: half the cell or more, in an 8-line colour cell
// or a 14-line monochrome one.
bool cursor_is_block(int start, int end);

constexpr int row_cells = 80;

// The attributes to draw one screen row with. In colour a blank shows
// nothing but its background, so a run of blanks may take the colours of the
// longer visible run beside it on the same background (a line of text rather
// than a lone border character): the terminal then changes colour only where
// something visible changes. Monochrome rows are drawn as they are, since an
// underline or reverse shows on a blank too.
void row_attrs_to_draw(colour_scheme s, const uint8_t* chars, const uint8_t* attrs, uint8_t* out);
