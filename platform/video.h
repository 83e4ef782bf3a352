// Video memory of the 80 x 25 text screen: what the PC's adapter held.
// Cells keep CP437 bytes and PC attribute bytes; Unicode appears only at the
// terminal edge.
#pragma once
#include <cstdint>

constexpr int screen_rows = 25;
constexpr int screen_cols = 80;

struct video_memory {
    uint8_t chars[screen_rows][screen_cols];
    uint8_t attrs[screen_rows][screen_cols];
    int cursor_row;
    int cursor_col;
    bool cursor_visible;
    // Cursor shape as start and end scan line (BIOS video function 01h).
    int cursor_start;
    int cursor_end;
};

extern video_memory video;

// Blank screen (blanks in attribute 07h), cursor at 0,0, hidden, colour shape.
void video_reset();
void video_put(int row, int col, uint8_t ch, uint8_t attr);
