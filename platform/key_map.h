// What a terminal's keys are as PC BIOS key codes (US layout). Curses keys
// are known by their keyname(), since the numbers of the extended ones
// differ from one terminal description to the next. 0 means the key has no
// BIOS code and is dropped, as the BIOS dropped keys it did not know.
#pragma once
#include <cstdint>

// A curses key by name: "KEY_UP", "KEY_F(13)", "kLFT5", "kpZRO" ...
uint16_t key_from_name(const char* name);
// A character typed alone: printable ASCII, the control characters, and the
// CP437 characters above 7Fh (as typed with Alt and the keypad on a PC).
uint16_t key_from_char(uint32_t ch);
// A character that arrived right behind an Escape: the key typed with Alt.
uint16_t key_from_alt_char(uint32_t ch);
// A key of the numeric keypad with Num Lock on, by the character it types
// ('0'-'9', '.', '+', '-', '*', '/', '\r').
uint16_t key_from_keypad(char c);
