// The text-window library: bordered windows over video memory that save the
// cells beneath them and give them back when they close. Positions inside a
// window count from its first interior cell; a window is placed by the screen
// row and column of its border's upper-left corner.
#pragma once
#include <cstdint>
#include "video.h"

struct wn_window {
    bool open;
    int page;
    int row, col;         // border's upper-left corner on the screen
    int width, height;    // interior
    uint8_t attr;         // interior attribute
    uint8_t battr;        // border attribute
    int cur_row, cur_col; // window cursor, interior coordinates
    bool sync;            // the hardware cursor follows the window cursor
    // What the window covers, and the cursor of the moment it opened.
    uint8_t saved_chars[screen_rows][screen_cols];
    uint8_t saved_attrs[screen_rows][screen_cols];
    int saved_cursor_row, saved_cursor_col;
    bool saved_cursor_visible;
};

// Forgets every window and reads the video mode, so that colour attributes
// are adapted on monochrome and black-and-white displays.
void wn_init();
// The six border characters used by every window opened afterwards.
void wn_border(uint8_t upper_left, uint8_t upper_right, uint8_t horizontal, uint8_t vertical,
               uint8_t lower_left, uint8_t lower_right);
// nullptr when the box does not fit the screen or no window is free.
wn_window* wn_open(int page, int row, int col, int width, int height, int attr, int battr);
// Restores the cells beneath and the cursor; windows close last-opened first.
void wn_close(wn_window* w);
void wn_title(wn_window* w, const char* title);
// Text from an interior cell, cut at the window's right edge. Each returns 1
// when the cell lies inside the window, else 0 and nothing is written.
int wn_puts(wn_window* w, int row, int col, const char* text);
int wn_putsa(wn_window* w, int row, int col, const char* text, int attr);
int wn_putca(wn_window* w, int row, int col, uint8_t ch, int attr);
void wn_clr(wn_window* w);
// Deletes an interior row: the rows below move up, the last becomes blank.
void wn_delrow(wn_window* w, int row);
void wn_locate(wn_window* w, int row, int col);
void wn_sync(wn_window* w, bool on);
// 1 when the window is open and now the active one, else 0.
int wn_activate(wn_window* w);
// The attribute actually stored for a colour attribute on this display.
uint8_t wn_display_attr(int attr);
