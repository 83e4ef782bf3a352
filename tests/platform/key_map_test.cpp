#include <gtest/gtest.h>
#include <cstdint>
#include "platform/linux/terminal/key_map.h"
#include "platform/keys.h"

namespace {
struct name_case {
    const char* name;
    uint16_t code;
};

const name_case names[] = {
    {"KEY_UP", 0x4800}, {"KEY_DOWN", 0x5000}, {"KEY_LEFT", 0x4B00}, {"KEY_RIGHT", 0x4D00},
    {"KEY_HOME", 0x4700}, {"KEY_END", 0x4F00}, {"KEY_PPAGE", 0x4900}, {"KEY_NPAGE", 0x5100},
    {"KEY_IC", 0x5200}, {"KEY_DC", 0x5300}, {"KEY_BTAB", 0x0F00}, {"KEY_ENTER", 0x1C0D},
    {"KEY_BACKSPACE", 0x0E08}, {"kcbt2", 0x0F00},
    {"KEY_F(1)", 0x3B00}, {"KEY_F(10)", 0x4400}, {"KEY_F(11)", 0x8500}, {"KEY_F(12)", 0x8600},
    {"KEY_F(13)", 0x5400}, {"KEY_F(22)", 0x5D00}, {"KEY_F(23)", 0x8700},   // Shift
    {"KEY_F(25)", 0x5E00}, {"KEY_F(34)", 0x6700}, {"KEY_F(36)", 0x8A00},   // Ctrl
    {"KEY_F(49)", 0x6800}, {"KEY_F(58)", 0x7100}, {"KEY_F(60)", 0x8C00},   // Alt
    // Keys the PC keyboard does not have: Ctrl-Shift-F1, F61, malformed names.
    {"KEY_F(37)", key::unknown}, {"KEY_F(61)", key::unknown}, {"KEY_F(0)", key::unknown},
    {"KEY_F(1", key::unknown}, {"kUP4", key::unknown}, {"KEY_PRINT", key::unknown},
    {"kLFT5", 0x7300}, {"kRIT5", 0x7400}, {"kHOM5", 0x7700}, {"kEND5", 0x7500},
    {"kPRV5", 0x8400}, {"kNXT5", 0x7600},
    // Keypad keys count as the digits they type, with the keypad's scan codes.
    {"KEY_A1", 0x4737}, {"ka2", 0x4838}, {"KEY_B2", 0x4C35}, {"KEY_C1", 0x4F31},
    {"kpZRO", 0x5230}, {"kpDOT", 0x532E}, {"kpSUB", 0x4A2D}, {"kpADD", 0x4E2B},
    {"KEY_SR", 0x4800}, {"KEY_SLEFT", 0x4B00},
    {"KEY_MOUSE", key::unknown}, {"KEY_RESIZE", key::unknown}, {"", key::unknown},
};

TEST(key_map, curses_keys_by_name)
{
    for (const name_case& c : names) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(key_from_name(c.name), c.code);
    }
    EXPECT_EQ(key_from_name(nullptr), key::unknown);
}

struct char_case {
    uint32_t ch;
    uint16_t code;
};

const char_case chars[] = {
    {13, 0x1C0D},   // Enter, with nonl()
    {10, 0x240A},   // Ctrl-J
    {27, 0x011B},   // Escape alone
    {9, 0x0F09},    // Tab, not Ctrl-I
    {8, 0x2308},    // Ctrl-H, not Backspace
    {127, 0x0E08},  // Backspace where the terminal sends DEL
    {3, 0x2E03},    // Ctrl-C is a key in raw mode
    {1, 0x1E01}, {26, 0x2C1A}, {0, 0x0300},
    {' ', 0x3920}, {'a', 0x1E61}, {'A', 0x1E41}, {'y', 0x1579}, {'Y', 0x1559}, {'n', 0x316E},
    {'1', 0x0231}, {'0', 0x0B30}, {'!', 0x0221}, {'@', 0x0340}, {')', 0x0B29},
    {'-', 0x0C2D}, {'_', 0x0C5F}, {'\\', 0x2B5C}, {'~', 0x297E}, {'/', 0x352F},
    {U'\u00E9', 0x0082},  // é is CP437 82h, typed without a key of its own
    {U'\u2500', 0x00C4},
    {U'\u00A0', 0x00FF},  // the last CP437 character, not the unknown key
    // No CP437 code: the euro sign, and what xterm's Alt+c, Alt+p, Alt+u and
    // Alt+x send by default (the letter with its top bit set).
    {U'\u20AC', key::unknown}, {U'\u00E3', key::unknown}, {U'\u00F0', key::unknown},
    {U'\u00F5', key::unknown}, {U'\u00F8', key::unknown}, {0x80, key::unknown},
    {0x10FFFF, key::unknown},
};

TEST(key_map, characters)
{
    for (const char_case& c : chars) {
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(key_from_char(c.ch), c.code);
    }
}

TEST(key_map, characters_right_behind_escape)
{
    const char_case after_escape[] = {
        // Alt and a key.
        {'x', 0x2D00}, {'X', 0x2D00}, {'a', 0x1E00}, {'q', 0x1000}, {'c', 0x2E00},
        {'-', 0x8200}, {'=', 0x8300}, {13, 0x1C00}, {127, 0x0E00},
        // Alt and a digit: the function key of that number, 0 for F10.
        {'1', 0x3B00}, {'2', 0x3C00}, {'5', 0x3F00}, {'9', 0x4300}, {'0', 0x4400},
        // Two keys: Escape, then the key itself.
        {27, 0}, {' ', 0}, {9, 0}, {U'\u00E9', 0}, {U'\u20AC', 0}, {U'\u00B9', 0},
    };
    for (const char_case& c : after_escape) {
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(key_after_escape(c.ch), c.code);
    }
}

TEST(key_map, keypad_with_num_lock)
{
    const struct {
        char c;
        uint16_t code;
    } keypad[] = {
        {'0', 0x5230}, {'1', 0x4F31}, {'2', 0x5032}, {'3', 0x5133}, {'4', 0x4B34},
        {'5', 0x4C35}, {'6', 0x4D36}, {'7', 0x4737}, {'8', 0x4838}, {'9', 0x4939},
        {'.', 0x532E}, {'+', 0x4E2B}, {'-', 0x4A2D}, {'*', 0x372A}, {'/', 0x352F},
        {'\r', 0x1C0D}, {'x', key::unknown},
    };
    for (const auto& k : keypad) {
        SCOPED_TRACE(k.c);
        EXPECT_EQ(key_from_keypad(k.c), k.code);
    }
}
}  // namespace
