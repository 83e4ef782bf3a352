// What a terminal's keys are as PC BIOS key codes (US layout). Curses keys
// are known by their keyname(), since the numbers of the extended ones
// differ from one terminal description to the next. A key the PC keyboard
// does not have gives key::unknown: the program refuses it like any key it
// does not take, with the error tone, instead of never hearing of it.
#pragma once
#include <cstdint>

// A curses key by name: "KEY_UP", "KEY_F(13)", "kLFT5", "kpZRO" ...
uint16_t key_from_name(const char* name);
// A character typed alone: printable ASCII, the control characters, and the
// CP437 characters above 7Fh (as typed with Alt and the keypad on a PC).
uint16_t key_from_char(uint32_t ch);
// Escape and the character that arrived right behind it, as the one key a
// terminal sends that way for Alt and a key. Alt and a digit is the function
// key of that number (Alt+0 F10), for terminals that keep F1 or F10 for
// their own menus; the PC's Alt and a digit meant nothing to the program.
// 0 when the two are keys of their own: Escape, then the character.
uint16_t key_after_escape(uint32_t ch);
// A key of the numeric keypad with Num Lock on, by the character it types
// ('0'-'9', '.', '+', '-', '*', '/', '\r'); key::unknown for any other.
uint16_t key_from_keypad(char c);
