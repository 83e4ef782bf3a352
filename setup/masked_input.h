// Template-driven input of one field of a window: '#' takes a digit, 'T' or
// 't' any printable character, every other template character is a literal.
#pragma once
#include <cstdint>
#include "platform/window.h"

// What masked_input returns for Enter and Escape: their character byte, so
// that Ctrl-M and Ctrl-[ end an input the same way.
constexpr uint16_t input_enter = 13;
constexpr uint16_t input_escape = 27;
// What it returns when the window cannot be activated.
constexpr uint16_t input_not_shown = 0;

// Escape, or an input that never started: the caller keeps what it had.
constexpr bool input_cancelled(uint16_t end)
{
    return end == input_escape || end == input_not_shown;
}

// Returns the key that ended the input (input_enter, input_escape, Tab,
// Shift-Tab, Up, Down), or input_not_shown. text needs room for the template
// length plus its terminator and comes back exactly as long as the template.
// refused, when given, is set if a typed key was refused (the bell), so that
// a caller who hears nothing still knows.
uint16_t masked_input(wn_window* w, int row, int col, const char* templ, char fill, int attr,
                      char* text, uint16_t first_key, bool* refused = nullptr);
