/*
 * Keeps bordered text windows as a stack in a fixed array. Opening a window pushes a slot, saves a
 * copy of the whole screen and cursor, and draws the border and a blank interior. Closing first
 * closes every window above the one asked for, then puts its copy back. The output routines take
 * interior coordinates, add one for the border, and pass attributes through wn_display_attr, which
 * adapts them to the monochrome flag that wn_init reads. The hardware cursor is shown only for the
 * topmost window, and only while that window is synced.
 */
#include "window.h"
#include "bios.h"
#include "console.h"
#include "capacity.h"

namespace {
// Slots are used as a stack: the open windows are always the first open_count entries, with the
// topmost last.
constexpr int window_count = window_capacity;
wn_window windows[window_count];
int open_count = 0;
bool monochrome = false;
// Order: upper-left, upper-right, horizontal, vertical, lower-left, lower-right, the order in
// which wn_border stores them and wn_open reads them.
uint8_t border_chars[6] = {0xDA, 0xBF, 0xC4, 0xB3, 0xC0, 0xD9};

// Row 0, column 0 is the cell just inside the border's upper-left corner; a null or closed window
// contains no cell.
bool inside(const wn_window* w, int row, int col)
{
    return w && w->open && row >= 0 && row < w->height && col >= 0 && col < w->width;
}

wn_window* top_window()
{
    return open_count ? &windows[open_count - 1] : nullptr;
}

// The hardware cursor shows only while the topmost window follows it.
void show_cursor_of(const wn_window* w)
{
    if (!w->sync)
        return;
    // The one added skips the border: a window at screen row 3 with cursor row 0 puts the hardware
    // cursor on row 4.
    video.cursor_row = w->row + 1 + w->cur_row;
    video.cursor_col = w->col + 1 + w->cur_col;
    video.cursor_visible = w == top_window();
}
}  // namespace

void wn_init()
{
    for (wn_window& w : windows)
        w.open = false;
    open_count = 0;
    int mode = bios_video_mode();
    // Any other mode counts as colour, and attributes then pass through unchanged.
    monochrome = mode == video_mode_mono || mode == video_mode_bw80;
}

void wn_border(uint8_t upper_left, uint8_t upper_right, uint8_t horizontal, uint8_t vertical,
               uint8_t lower_left, uint8_t lower_right)
{
    border_chars[0] = upper_left;
    border_chars[1] = upper_right;
    border_chars[2] = horizontal;
    border_chars[3] = vertical;
    border_chars[4] = lower_left;
    border_chars[5] = lower_right;
}

// Monochrome and black-and-white displays know normal, underlined, reverse
// and bright text; colours are brought down to the nearest of these.
uint8_t wn_display_attr(int attr)
{
    uint8_t a = static_cast<uint8_t>(attr);
    if (!monochrome)
        return a;
    // keep holds bits 7 and 3 of the attribute. Example: 0x1E has foreground 6 and background 1,
    // so none of the rules below applies and it becomes 0x07 | 0x08 = 0x0F.
    uint8_t fg = a & 0x07, bg = (a >> 4) & 0x07, keep = a & 0x88;
    if (fg == 0 && bg == 0)
        return a & 0x88;
    // When the background number is higher than the foreground's, the result is 0x70. Only bit 7
    // is carried over, and bit 3 is dropped.
    if (bg > fg)
        return static_cast<uint8_t>(0x70 | (a & 0x80));
    // Foreground 1 on background 0 is the only pair that keeps foreground 1.
    if (fg == 1 && bg == 0)
        return static_cast<uint8_t>(0x01 | keep);
    return static_cast<uint8_t>(0x07 | keep);
}

wn_window* wn_open(int page, int row, int col, int width, int height, int attr, int battr)
{
    // The border takes one row and one column on each side, so the box needs height + 2 rows. At
    // row 22 a height of 1 fits (22 + 1 + 2 = 25), but a height of 2 does not.
    if (open_count == window_count || width < 1 || height < 1 || row < 0 || col < 0 ||
        row + height + 2 > screen_rows || col + width + 2 > screen_cols)
        return nullptr;
    wn_window* w = &windows[open_count++];
    w->open = true;
    w->page = page;
    w->row = row;
    w->col = col;
    w->width = width;
    w->height = height;
    w->attr = wn_display_attr(attr);
    w->battr = wn_display_attr(battr);
    w->cur_row = 0;
    w->cur_col = 0;
    w->sync = false;
    // The whole screen is saved, not just the covered box, so closing puts every cell back as it
    // was when this window opened.
    for (int r = 0; r < screen_rows; r++)
        for (int c = 0; c < screen_cols; c++) {
            w->saved_chars[r][c] = video.chars[r][c];
            w->saved_attrs[r][c] = video.attrs[r][c];
        }
    w->saved_cursor_row = video.cursor_row;
    w->saved_cursor_col = video.cursor_col;
    w->saved_cursor_visible = video.cursor_visible;
    // A new window starts unsynced with the cursor hidden, whatever the window below was showing.
    video.cursor_visible = false;

    // bottom and right are the border's own row and column, one past the last interior cell.
    int bottom = row + height + 1, right = col + width + 1;
    for (int c = col + 1; c < right; c++) {
        video_put(row, c, border_chars[2], w->battr);
        video_put(bottom, c, border_chars[2], w->battr);
    }
    for (int r = row + 1; r < bottom; r++) {
        video_put(r, col, border_chars[3], w->battr);
        video_put(r, right, border_chars[3], w->battr);
        for (int c = col + 1; c < right; c++)
            video_put(r, c, ' ', w->attr);
    }
    video_put(row, col, border_chars[0], w->battr);
    video_put(row, right, border_chars[1], w->battr);
    video_put(bottom, col, border_chars[4], w->battr);
    video_put(bottom, right, border_chars[5], w->battr);
    return w;
}

void wn_close(wn_window* w)
{
    if (!w || !w->open)
        return;
    // Only the topmost window can give back what lies beneath it.
    while (open_count && top_window() != w)
        wn_close(top_window());
    // Restoring the full copy also undoes anything drawn elsewhere on the screen since this window
    // opened.
    for (int r = 0; r < screen_rows; r++)
        for (int c = 0; c < screen_cols; c++) {
            video.chars[r][c] = w->saved_chars[r][c];
            video.attrs[r][c] = w->saved_attrs[r][c];
        }
    video.cursor_row = w->saved_cursor_row;
    video.cursor_col = w->saved_cursor_col;
    video.cursor_visible = w->saved_cursor_visible;
    w->open = false;
    open_count--;
}

void wn_title(wn_window* w, const char* title)
{
    if (!w || !w->open)
        return;
    int n = 0;
    while (title[n])
        n++;
    // The title is centred over the outer width, border included. Example: a 5-character title on
    // width 10 gives outer 12 and starts at col + 3. A title longer than the interior is cut to
    // the interior width.
    int outer = w->width + 2;
    if (n > outer - 2)
        n = outer - 2;
    int start = w->col + (outer - n) / 2;
    for (int i = 0; i < n; i++)
        video_put(w->row, start + i, static_cast<uint8_t>(title[i]), w->battr);
}

int wn_putsa(wn_window* w, int row, int col, const char* text, int attr)
{
    if (!inside(w, row, col))
        return 0;
    // The attribute is adapted on every call, whereas wn_puts uses the window's attribute, which
    // was adapted when the window opened.
    uint8_t a = wn_display_attr(attr);
    // Characters past the interior's right edge are dropped, and nothing wraps to the next row.
    for (int c = col; *text && c < w->width; c++, text++)
        video_put(w->row + 1 + row, w->col + 1 + c, static_cast<uint8_t>(*text), a);
    return 1;
}

int wn_puts(wn_window* w, int row, int col, const char* text)
{
    if (!inside(w, row, col))
        return 0;
    for (int c = col; *text && c < w->width; c++, text++)
        video_put(w->row + 1 + row, w->col + 1 + c, static_cast<uint8_t>(*text), w->attr);
    return 1;
}

int wn_putca(wn_window* w, int row, int col, uint8_t ch, int attr)
{
    if (!inside(w, row, col))
        return 0;
    video_put(w->row + 1 + row, w->col + 1 + col, ch, wn_display_attr(attr));
    return 1;
}

void wn_clr(wn_window* w)
{
    if (!w || !w->open)
        return;
    for (int r = 0; r < w->height; r++)
        for (int c = 0; c < w->width; c++)
            video_put(w->row + 1 + r, w->col + 1 + c, ' ', w->attr);
    // Clearing also homes the window cursor, which moves the hardware cursor if the window is
    // synced.
    wn_locate(w, 0, 0);
}

void wn_delrow(wn_window* w, int row)
{
    if (!inside(w, row, 0))
        return;
    // Rows are copied upward in place in video memory, top to bottom, so each source row is read
    // before it is overwritten.
    for (int r = row; r < w->height; r++)
        for (int c = 0; c < w->width; c++) {
            int sr = w->row + 1 + r, sc = w->col + 1 + c;
            if (r + 1 < w->height) {
                video.chars[sr][sc] = video.chars[sr + 1][sc];
                video.attrs[sr][sc] = video.attrs[sr + 1][sc];
            } else {
                video_put(sr, sc, ' ', w->attr);
            }
        }
}

void wn_locate(wn_window* w, int row, int col)
{
    // An out-of-window position leaves the window cursor where it was.
    if (!inside(w, row, col))
        return;
    w->cur_row = row;
    w->cur_col = col;
    show_cursor_of(w);
}

void wn_sync(wn_window* w, bool on)
{
    if (!w || !w->open)
        return;
    w->sync = on;
    // Turning sync off hides the hardware cursor only when this is the top window, since a lower
    // window never shows it.
    if (on)
        show_cursor_of(w);
    else if (w == top_window())
        video.cursor_visible = false;
}

int wn_activate(wn_window* w)
{
    return w && w->open ? 1 : 0;
}
