/*
 * The single shared screen image that every drawing routine writes into, with its reset and a
 * bounds-checked one-cell write.
 */
#include "video.h"

video_memory video;

void video_reset()
{
    for (int r = 0; r < screen_rows; r++)
        for (int c = 0; c < screen_cols; c++) {
            video.chars[r][c] = ' ';
            video.attrs[r][c] = 0x07;
        }
    video.cursor_row = 0;
    video.cursor_col = 0;
    video.cursor_visible = false;
    video.cursor_start = 6;
    video.cursor_end = 7;
}

void video_put(int row, int col, uint8_t ch, uint8_t attr)
{
    // Off-screen cells are ignored, so callers may clip by simply writing.
    if (row < 0 || row >= screen_rows || col < 0 || col >= screen_cols)
        return;
    video.chars[row][col] = ch;
    video.attrs[row][col] = attr;
}
