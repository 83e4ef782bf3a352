// Template-driven input of one field of a window: '#' takes a digit, 'T' or
// 't' any printable character, every other template character is a literal.
#pragma once
#include <cstdint>
#include "platform/window.h"

// Returns the key that ended the input (13, 27, Tab, Shift-Tab, Up, Down),
// or 0 when the window cannot be activated. text needs room for the template
// length plus its terminator and comes back exactly as long as the template.
uint16_t masked_input(wn_window* w, int row, int col, const char* templ, char fill, int attr,
                      char* text, uint16_t first_key);
