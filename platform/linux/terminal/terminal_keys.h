// The terminal's keys as BIOS codes: the sequences curses is taught, and the
// translation of what it reads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cwchar>

namespace terminal {

// Teaches curses the sequences some descriptions leave out, and gives the
// keypad's keys codes of their own; once the screen is taken.
void bind_keys();
// One key from get_wch (its result and the key) as a BIOS code; key::unknown
// for a key without one. Escape reads what came right behind it, which
// key_after_escape decides.
uint16_t translate(int kind, wint_t k);
// Bytes read past curses, the keys typed while the program read the
// terminal itself, go back to curses to be read as those keys.
void give_back_keys(const char* bytes, size_t n);

}  // namespace terminal
