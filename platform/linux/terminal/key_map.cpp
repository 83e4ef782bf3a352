/*
 * Turns curses key names, typed characters, Escape pairs and keypad characters into PC key codes:
 * a scan code in the high byte, the typed character, if any, in the low byte.
 */
#include "platform/linux/terminal/key_map.h"
#include <cstring>
#include "platform/cp437.h"
#include "platform/keys.h"

namespace {
struct named_key {
    const char* name;
    uint16_t code;
};

// Shifted cursor keys give the plain ones, as on the PC with Num Lock off.
// Ctrl and Alt cursor codes above 8400h exist only for the enhanced BIOS
// read, like F11 and F12.
const named_key named_keys[] = {
    {"KEY_UP", key::up}, {"KEY_DOWN", key::down}, {"KEY_LEFT", key::left}, {"KEY_RIGHT", key::right},
    {"KEY_HOME", key::home}, {"KEY_END", key::end}, {"KEY_PPAGE", key::page_up},
    {"KEY_NPAGE", key::page_down}, {"KEY_IC", key::insert}, {"KEY_DC", key::del},
    {"KEY_FIND", key::home}, {"KEY_SELECT", key::end},
    {"KEY_BACKSPACE", key::backspace}, {"KEY_ENTER", key::enter}, {"KEY_BTAB", key::shift_tab},
    {"kcbt2", key::shift_tab},
    {"KEY_SR", key::up}, {"KEY_SF", key::down}, {"KEY_SLEFT", key::left}, {"KEY_SRIGHT", key::right},
    {"KEY_SHOME", key::home}, {"KEY_SEND", key::end}, {"KEY_SPREVIOUS", key::page_up},
    {"KEY_SNEXT", key::page_down}, {"KEY_SIC", key::insert}, {"KEY_SDC", key::del},
    {"kUP", key::up}, {"kDN", key::down},
    // Keypad keys in application mode: the digits they type with Num Lock.
    {"KEY_A1", 0x4737}, {"ka2", 0x4838}, {"KEY_A3", 0x4939},
    {"kb1", 0x4B34}, {"KEY_B2", 0x4C35}, {"kb3", 0x4D36},
    {"KEY_C1", 0x4F31}, {"kc2", 0x5032}, {"KEY_C3", 0x5133},
    {"kpZRO", 0x5230}, {"kpDOT", 0x532E}, {"kpADD", 0x4E2B}, {"kpSUB", 0x4A2D},
    {"kpMUL", 0x372A}, {"kpDIV", 0x352F},
    {"kLFT5", 0x7300}, {"kRIT5", 0x7400}, {"kEND5", 0x7500}, {"kNXT5", 0x7600},
    {"kHOM5", 0x7700}, {"kPRV5", 0x8400}, {"kUP5", 0x8D00}, {"kDN5", 0x9100},
    {"kIC5", 0x9200}, {"kDC5", 0x9300},
    {"kHOM3", 0x9700}, {"kUP3", 0x9800}, {"kPRV3", 0x9900}, {"kLFT3", 0x9B00},
    {"kRIT3", 0x9D00}, {"kEND3", 0x9F00}, {"kDN3", 0xA000}, {"kNXT3", 0xA100},
    {"kIC3", 0xA200}, {"kDC3", 0xA300},
};

// F1-F10 plain, shifted, with Ctrl and with Alt; then F11 and F12 the same.
uint16_t function_key(int n)
{
    // Each entry is the scan code of F1, or F11, under one modifier in the order none, Shift,
    // Ctrl, Alt; the following keys take the next codes.
    static const uint8_t f1_10[4] = {0x3B, 0x54, 0x5E, 0x68};
    static const uint8_t f11[4] = {0x85, 0x87, 0x89, 0x8B};
    // curses numbers 12 keys per modifier: none, Shift, Ctrl, Ctrl-Shift, Alt.
    static const int modifier_of_block[5] = {0, 1, 2, -1, 3};
    if (n < 1 || n > 60)
        return key::unknown;
    // For n = 15: block 1 (Shift), k 2, so Shift-F3 is scan f1_10[1] + 2; n = 23 is Shift-F11 from
    // f11[1]; n above 60 and the Ctrl-Shift block give key::unknown.
    int block = (n - 1) / 12;
    int k = (n - 1) % 12;
    int m = modifier_of_block[block];
    if (m < 0)
        return key::unknown;
    int scan = k < 10 ? f1_10[m] + k : f11[m] + (k - 10);
    return static_cast<uint16_t>(scan << 8);
}
}  // namespace

uint16_t key_from_name(const char* name)
{
    if (!name)
        return key::unknown;
    if (std::strncmp(name, "KEY_F(", 6) == 0) {
        int n = 0;
        const char* p = name + 6;
        // Digits are read only while n is below 100, so a long number cannot overflow; the next
        // check then fails on the leftover digit or on n above 60.
        while (*p >= '0' && *p <= '9' && n < 100)
            n = n * 10 + (*p++ - '0');
        // Anything after the closing parenthesis, or no digits at all (n 0), gives key::unknown.
        return *p == ')' && p[1] == 0 ? function_key(n) : key::unknown;
    }
    // A linear search; the first entry with the name wins.
    for (const named_key& k : named_keys)
        if (std::strcmp(k.name, name) == 0)
            return k.code;
    return key::unknown;
}

uint16_t key_from_char(uint32_t ch)
{
    switch (ch) {
    case 0: return 0x0300;  // Ctrl-@
    case 8: return key::ctrl_h;
    case 9: return key::tab;
    case 13: return key::enter;
    case 27: return key::escape;
    case 28: return 0x2B1C;
    case 29: return 0x1B1D;
    case 30: return 0x071E;
    case 31: return 0x0C1F;
    case 127: return key::backspace;
    default: break;
    }
    // Ctrl-A to Ctrl-Z, after the switch has taken 8, 9 and 13: the letter's scan code above the
    // control character, so 3 gives the scan code of 'c' with low byte 3.
    if (ch >= 1 && ch <= 26)
        return static_cast<uint16_t>(us_scan_code(static_cast<uint8_t>('a' + ch - 1)) << 8 | ch);
    if (ch >= 0x20 && ch <= 0x7E)
        return ascii_key(static_cast<char>(ch));
    // Other characters are looked up among CP437 bytes 80h-FFh; a match is returned as that byte
    // with no scan code.
    for (int b = 0x80; b < 0x100; b++)
        if (cp437_to_unicode[b] == ch)
            return static_cast<uint16_t>(b);
    return key::unknown;
}

uint16_t key_after_escape(uint32_t ch)
{
    // Takes F1-F9 to have consecutive scan codes: '3' gives key::f1 plus 200h.
    if (ch >= '1' && ch <= '9')
        return static_cast<uint16_t>(key::f1 + ((ch - '1') << 8));
    switch (ch) {
    case '0': return key::f10;
    case '-': return 0x8200;
    case '=': return 0x8300;
    case 13: return 0x1C00;
    case 127: return 0x0E00;
    default: break;
    }
    // Other printable characters give the scan code alone, low byte 0; space and the remaining
    // control characters give 0.
    if (ch > 0x20 && ch <= 0x7E)
        return static_cast<uint16_t>(us_scan_code(static_cast<uint8_t>(ch)) << 8);
    return 0;
}

uint16_t key_from_keypad(char c)
{
    // The codes match the application-mode keypad entries of named_keys, so both routes give the
    // same key.
    switch (c) {
    case '7': return 0x4737;
    case '8': return 0x4838;
    case '9': return 0x4939;
    case '4': return 0x4B34;
    case '5': return 0x4C35;
    case '6': return 0x4D36;
    case '1': return 0x4F31;
    case '2': return 0x5032;
    case '3': return 0x5133;
    case '0': return 0x5230;
    case '.': return 0x532E;
    case '+': return 0x4E2B;
    case '-': return 0x4A2D;
    case '*': return 0x372A;
    case '/': return 0x352F;
    case '\r': return key::enter;
    default: return key::unknown;
    }
}
