// What the terminal says of itself when asked: the cursor style it has now
// (DECRQSS), so that the end of the run can give that one back. Its answer
// to the device-attributes request (DA1), which every terminal of xterm's
// family gives, comes last and ends the wait. Keys typed meanwhile come in
// among the answers and are given back to curses.
#pragma once
#include <cstddef>

namespace terminal {

// What the bytes read from the terminal held.
struct terminal_answers {
    int cursor_style;  // the style it reported; -1 for none
    bool complete;     // the device attributes came: nothing more will
};

// Takes the answers out of in[0..n); the rest, the keys typed, goes to keys
// (room for n bytes) in order. An answer cut off at the end goes nowhere.
terminal_answers scan_answers(const char* in, size_t n, char* keys, size_t* keys_len);

// Asks the terminal drawn on for its cursor style and waits at most wait_ms
// for the answers; keys typed meanwhile are given back. -1 when it gave no
// style.
int ask_cursor_style(int wait_ms);

}  // namespace terminal
