/*
 * Checks the table that turns each of the 256 CP437 codes into a Unicode character, and the UTF-8
 * encoder built on it, by sampled glyphs and by requiring every code except the two blanks to have
 * a character of its own.
 */
#include <gtest/gtest.h>
#include <string>
#include "platform/cp437.h"

namespace {
struct glyph_case {
    uint8_t code;
    char32_t unicode;
    const char* utf8;
};

const glyph_case glyphs[] = {
    {0x00, U' ', " "},         // a blank, not a control character
    {0x01, U'\u263A', "☺"},
    {0x10, U'\u25BA', "►"},    // not the console map's ▶
    {0x11, U'\u25C4', "◄"},
    {0x41, U'A', "A"},
    {0x7F, U'\u2302', "⌂"},
    {0xB3, U'\u2502', "│"},
    {0xC4, U'\u2500', "─"},
    {0xCD, U'\u2550', "═"},
    {0xD5, U'\u2552', "╒"},
    {0xBE, U'\u255B', "╛"},
    {0xDB, U'\u2588', "█"},
    {0xE1, U'\u00DF', "ß"},    // not β
    {0xFF, U'\u00A0', "\u00A0"},
};

TEST(cp437, glyphs_and_their_utf8)
{
    for (const glyph_case& g : glyphs) {
        SCOPED_TRACE(g.code);
        EXPECT_EQ(cp437_to_unicode[g.code], g.unicode);
        char out[4];
        // cp437_utf8 fills out and returns how many bytes it wrote; the widest glyphs here take
        // three bytes.
        int n = cp437_utf8(g.code, out);
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), g.utf8);
    }
}

TEST(cp437, no_two_codes_share_a_glyph_except_the_blanks)
{
    // Pairs start at 1 so that code 0, which shares the space with 20h, is checked on its own
    // below.
    for (int a = 1; a < 256; a++)
        for (int b = a + 1; b < 256; b++)
            if (cp437_to_unicode[a] == cp437_to_unicode[b])
                ADD_FAILURE() << std::hex << a << " and " << b;
    EXPECT_EQ(cp437_to_unicode[0x00], cp437_to_unicode[0x20]);
}
}  // namespace
