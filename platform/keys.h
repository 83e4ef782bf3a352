// BIOS key codes (interrupt 16h, function 00h): scan code in the high byte,
// character in the low byte, US keyboard layout.
#pragma once
#include <cstdint>

namespace key {
constexpr uint16_t enter = 0x1C0D;
constexpr uint16_t escape = 0x011B;
constexpr uint16_t tab = 0x0F09;
constexpr uint16_t shift_tab = 0x0F00;
constexpr uint16_t backspace = 0x0E08;
constexpr uint16_t ctrl_h = 0x2308;
constexpr uint16_t ctrl_j = 0x240A;
constexpr uint16_t ctrl_m = 0x320D;
constexpr uint16_t ctrl_lbracket = 0x1A1B;
constexpr uint16_t ctrl_i = 0x1709;
constexpr uint16_t ctrl_c = 0x2E03;
constexpr uint16_t space = 0x3920;
constexpr uint16_t up = 0x4800;
constexpr uint16_t down = 0x5000;
constexpr uint16_t left = 0x4B00;
constexpr uint16_t right = 0x4D00;
constexpr uint16_t home = 0x4700;
constexpr uint16_t end = 0x4F00;
constexpr uint16_t page_up = 0x4900;
constexpr uint16_t page_down = 0x5100;
constexpr uint16_t insert = 0x5200;
constexpr uint16_t del = 0x5300;
constexpr uint16_t f1 = 0x3B00;
constexpr uint16_t f2 = 0x3C00;
constexpr uint16_t f10 = 0x4400;
constexpr uint16_t f11 = 0x8500;
constexpr uint16_t f12 = 0x8600;
// Letter keys answered alone and with Shift (or Caps Lock).
constexpr uint16_t y = 0x1579;
constexpr uint16_t shift_y = 0x1559;
constexpr uint16_t n = 0x316E;
constexpr uint16_t shift_n = 0x314E;
constexpr uint16_t p = 0x1970;
constexpr uint16_t shift_p = 0x1950;
constexpr uint16_t s = 0x1F73;
constexpr uint16_t shift_s = 0x1F53;
// The digits 0 to 9 of the top row, and of the keypad with Num Lock on.
constexpr uint16_t digit[10] = {0x0B30, 0x0231, 0x0332, 0x0433, 0x0534,
                                0x0635, 0x0736, 0x0837, 0x0938, 0x0A39};
constexpr uint16_t keypad_digit[10] = {0x5230, 0x4F31, 0x5032, 0x5133, 0x4B34,
                                       0x4C35, 0x4D36, 0x4737, 0x4838, 0x4939};
// A key the PC keyboard does not have (a character outside CP437, a
// terminal key without a BIOS code). No real key has scan code FFh, and no
// screen takes character FFh with it, so every screen refuses it the way it
// refuses any key it does not know.
constexpr uint16_t unknown = 0xFFFF;
}  // namespace key

// The scan code of the key that types a printable ASCII character (20h to
// 7Eh) on a US keyboard, shifted characters sharing their key's code; 0 for
// anything else.
uint8_t us_scan_code(uint8_t ch);

// The full BIOS code of a typed printable character: scan << 8 | character.
uint16_t ascii_key(char c);
