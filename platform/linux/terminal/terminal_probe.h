// What the terminal is, before the screen is taken: where to draw, its
// description's video mode, its size.
#pragma once
#include "platform/linux/terminal/colour_map.h"

namespace terminal {

// TERM begins with prefix.
bool term_starts_with(const char* prefix);
// Looks once for the terminal to draw on (see screen_fd); -1 without one.
int terminal_fd();
// The mode this terminal gives once it is large enough, without taking the
// screen: unusable without a terminal to draw on and keys from one, or one
// that cannot place the cursor.
int probe_video_mode();
// The size of the terminal drawn on, from the kernel, else from its
// description; false when neither knows.
bool terminal_size(int* rows, int* cols);
// Large enough for the 80 x 25 screen.
bool size_ok(int rows, int cols);
int mode_of(colour_scheme s);

}  // namespace terminal
