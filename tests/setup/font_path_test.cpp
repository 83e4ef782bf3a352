// A font search path of the block as one text, both ways: the text the form
// shows, and the fields a typed text is split into.
#include <cctype>
#include <cstring>
#include <string>
#include <gtest/gtest.h>
#include "setup/config_block.h"
#include "setup/font_path.h"

namespace {
TEST(split_font_path, fills_drive_directory_and_pattern)
{
    // Each row gives the typed text, then what entry 2 must hold after the split (its drive word,
    // directory and pattern), and last what font_pattern_length returns for the same text.
    struct split_case {
        const char* text;
        int drive;
        const char* dir;
        const char* pattern;
        int pattern_length;
    };
    // The rows expect the drive letter's place after 'A', plus one, in either case: c and C give 3
    // and a gives 1, so '1' gives 0x31 - 0x41 + 1 = -15. A leading blank leaves every field empty,
    // a blank inside the text ends it, a bare drive gets the pattern "*.*", and the last row's
    // length of 16 exceeds the 12 characters its pattern field keeps.
    const split_case cases[] = {
        {"c:\\fonts\\*.sft", 3, "\\fonts\\", "*.sft", 5},
        {"d:\\FONTS\\*.SFT", 4, "\\FONTS\\", "*.SFT", 5},
        {"C:", 3, "", "*.*", 0},
        {"\\fonts\\", 0, "\\fonts\\", "*.*", 0},
        {"\\", 0, "\\", "*.*", 0},
        {"", 0, "", "", 0},
        {" C:\\X", 0, "", "", 0},
        {"FOO.SFT", 0, "", "FOO.SFT", 7},
        {"c:foo", 3, "", "foo", 3},
        {"a:\\x\\y\\z.p", 1, "\\x\\y\\", "z.p", 3},
        {"C:\\MY FONTS\\*.SFT", 3, "\\", "MY", 2},
        {"1:", -15, "", "*.*", 0},
        {"C:\\ABCDEFGHIJKLMNOP", 3, "\\", "ABCDEFGHIJKL", 16},
    };
    for (const split_case& c : cases) {
        uint8_t b[cb::extent];
        // Every byte starts as 0x55 so that bytes the split must not touch can be told apart;
        // entries 1 and 3 are checked for it below.
        memset(b, 0x55, sizeof b);
        split_font_path(b, c.text, 2);
        char dir[cb::font_dir_size], pattern[cb::font_pattern_size];
        block_string(b, cb::font_dir + 2 * cb::font_dir_size, cb::font_dir_size, dir);
        block_string(b, cb::font_pattern + 2 * cb::font_pattern_size, cb::font_pattern_size, pattern);
        // Drive words are two bytes each, so entry 2's word sits at font_drive + 4 and entry 1's
        // at font_drive + 2.
        EXPECT_EQ(block_word(b, cb::font_drive + 4), c.drive) << c.text;
        EXPECT_STREQ(dir, c.dir) << c.text;
        EXPECT_STREQ(pattern, c.pattern) << c.text;
        EXPECT_EQ(font_pattern_length(c.text), c.pattern_length) << c.text;
        EXPECT_EQ(block_word(b, cb::font_drive + 2), 0x5555) << c.text << ": entry 1 untouched";
        EXPECT_EQ(b[cb::font_dir + cb::font_dir_size * 3], 0x55) << c.text << ": entry 3 untouched";
        EXPECT_EQ(b[cb::font_pattern + cb::font_pattern_size * 3], 0x55) << c.text;
    }
}

TEST(font_path_text, made_from_the_three_fields)
{
    struct text_case {
        int k;
        int drive;
        const char* dir;
        const char* pattern;
        int size;
        const char* text;
    };
    // A zero drive gives an empty text even when directory and pattern are set, and a size of 6
    // keeps five characters and the NUL.
    const text_case cases[] = {
        {0, 3, "\\FONTS\\", "*.SFP", 81, "C:\\FONTS\\*.SFP"},
        {3, 26, "", "X.Y", 81, "Z:X.Y"},
        {1, 0, "\\FONTS\\", "*.SFP", 81, ""},
        {2, 1, "\\", "", 81, "A:\\"},
        {0, 3, "\\FONTS\\", "*.SFP", 6, "C:\\FO"},
    };
    for (const text_case& c : cases) {
        uint8_t b[cb::extent];
        memset(b, 0x55, sizeof b);
        block_set_word(b, font_drive_offset(c.k), c.drive);
        block_set_string(b, cb::font_dir + cb::font_dir_size * c.k, cb::font_dir_size, c.dir);
        block_set_string(b, cb::font_pattern + cb::font_pattern_size * c.k, cb::font_pattern_size, c.pattern);
        char out[81];
        // Filling with 'x' makes a missing terminating NUL show up in the comparison.
        memset(out, 'x', sizeof out);
        font_path_text(b, c.k, out, c.size);
        EXPECT_STREQ(out, c.text) << c.k << " " << c.dir << c.pattern;
    }
}

TEST(font_path, a_typed_path_comes_back_as_typed)
{
    for (const char* typed : {"c:\\fonts\\*.sft", "D:\\PCL\\*.SFT", "A:X.Y", "Z:\\A\\B\\C.D"}) {
        // A zeroed block, split and then rendered for each entry in turn, must give back the typed
        // text.
        uint8_t b[cb::extent] = {};
        char out[81];
        for (int k = 0; k < font_path_count; k++) {
            split_font_path(b, typed, k);
            font_path_text(b, k, out, sizeof out);
            // The drive letter comes back in upper case.
            std::string expected = typed;
            expected[0] = static_cast<char>(toupper(expected[0]));
            EXPECT_EQ(out, expected) << k;
        }
    }
}
}  // namespace
