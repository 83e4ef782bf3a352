// Video memory on the terminal: the screen taken and given back, cells in
// CP437 and PC colours, the cursor and its shape, the request to grow.
#pragma once
#include "platform/video.h"

namespace terminal {

// Takes the screen, or takes it back after leave_curses(); false when this
// terminal cannot show it.
bool take_screen();
// The cursor style back to the terminal's own, then curses mode left and the
// terminal's modes restored; the screen may be taken again.
void leave_curses();
// Leaves curses and frees the screen for good.
void close_screen();
// Draws v and keeps it for redraw().
void show(const video_memory& v);
// The last screen shown, again: after a resize, or when taken back.
void redraw();
// Asks for a terminal of at least 80 x 25, with the size there is; at
// start-up it also says how to give up.
void show_too_small(bool at_start);
// The request to grow stands instead of the screen.
bool is_too_small();
// A capability for the terminal drawn on, sent before the next screen update.
void send(const char* s);

}  // namespace terminal
