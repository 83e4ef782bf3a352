/*
 * Tests the helpers for a configuration block. They find the block by its eight-byte signature,
 * read and write its little-endian words and fixed-size strings, and use hot-key tables that turn
 * shift masks into text and characters into scan codes and back.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "setup/config_block.h"

namespace {
struct search_case {
    const char* what;
    int length;
    std::vector<int> signatures;  // offsets where "FW V2.9b" is written
    int expected;
};

TEST(find_config_block, finds_the_first_whole_block)
{
    // The block runs 409 bytes from its signature. At 32768 - 409 it ends on the last byte and is
    // found; one byte later it is not. Likewise, 100 + 409 = 509 fits a 600-byte chunk but not a
    // 500-byte one.
    const search_case cases[] = {
        {"at the start", 32768, {0}, 0},
        {"at an odd offset", 32768, {4097}, 4097},
        {"two signatures: the lower wins", 32768, {9000, 700}, 700},
        {"block ends on the last byte", 32768, {32768 - 409}, 32768 - 409},
        {"block one byte short of the end", 32768, {32768 - 408}, block_not_found},
        {"short chunk with room", 600, {100}, 100},
        {"short chunk without room", 500, {100}, block_not_found},
        {"fewer than 8 bytes", 7, {}, block_not_found},
        {"nothing read", 0, {}, block_not_found},
        {"no signature", 32768, {}, block_not_found},
    };
    for (const search_case& c : cases) {
        // The buffer is always 32768 bytes, but only the first c.length of them count, so a
        // signature lying beyond the length must not be found.
        std::vector<uint8_t> buf(32768, 'x');
        for (int at : c.signatures)
            memcpy(buf.data() + at, "FW V2.9b", 8);
        EXPECT_EQ(find_config_block(buf.data(), c.length), c.expected) << c.what;
    }
}

TEST(find_config_block, matches_every_byte_and_case)
{
    // Each near miss differs from the signature only in the case of a letter, one digit or one
    // letter.
    for (const char* near_miss : {"fw V2.9b", "FW v2.9b", "FW V2.9B", "FW V2.8b", "FW  2.9b"}) {
        std::vector<uint8_t> buf(32768, 0);
        memcpy(buf.data() + 10, near_miss, 8);
        EXPECT_EQ(find_config_block(buf.data(), 32768), block_not_found) << near_miss;
    }
}

TEST(block_fields, words_are_little_endian_at_any_offset)
{
    // Words are signed 16-bit: 34h,12h reads as 1234h, and FFh,FFh reads as -1.
    uint8_t b[8] = {0, 0x34, 0x12, 0xFF, 0xFF, 0, 0, 0};
    EXPECT_EQ(block_word(b, 1), 0x1234);
    EXPECT_EQ(block_word(b, 3), -1);
    block_set_word(b, 5, -2);
    EXPECT_EQ(b[5], 0xFE);
    EXPECT_EQ(b[6], 0xFF);
    EXPECT_EQ(b[4], 0xFF) << "the byte before is untouched";
    EXPECT_EQ(b[7], 0) << "the byte after is untouched";
}

TEST(block_fields, strings_stop_at_their_size)
{
    uint8_t b[20];
    memset(b, 'A', sizeof b);
    char out[20];
    // A 13-byte field holds no more than 12 characters, so with no NUL in it the read stops after
    // 12.
    block_string(b, 2, 13, out);
    EXPECT_STREQ(out, "AAAAAAAAAAAA") << "12 characters without a NUL in the field";
    // Writing *.SFT puts its NUL at offset 7 and leaves the rest of the field as it was.
    block_set_string(b, 2, 13, "*.SFT");
    block_string(b, 2, 13, out);
    EXPECT_STREQ(out, "*.SFT");
    EXPECT_EQ(b[8], 'A') << "bytes behind the NUL stay";
}

TEST(hot_key_tables, shift_mask_text)
{
    // Bit 1 is R-Shift, 2 is L-Shift, 4 is Ctrl and 8 is Alt. Higher bits are ignored, so 13h
    // reads as 3, and -1 names all four.
    const std::pair<int, const char*> cases[] = {
        {1, "R-Shift"}, {2, "L-Shift"}, {3, "R-Shift + L-Shift"}, {8, "Alt"},
        {12, "Ctrl + Alt"}, {15, "R-Shift + L-Shift + Ctrl + Alt"}, {0, ""},
        {16, ""}, {0x13, "R-Shift + L-Shift"}, {-1, "R-Shift + L-Shift + Ctrl + Alt"},
    };
    for (auto [mask, text] : cases) {
        char out[40];
        shift_mask_text(mask, out);
        EXPECT_STREQ(out, text) << mask;
    }
}

TEST(hot_key_tables, char_to_scan_and_back)
{
    // Both cases of a letter share one scan code; characters with no entry, such as ! @ ` and Tab,
    // give 0.
    const std::pair<int, int> to_scan[] = {
        {'a', 0x1E}, {'A', 0x1E}, {'z', 0x2C}, {' ', 0x39}, {'1', 0x02}, {'0', 0x0B},
        {'"', 0x29}, {'\'', 0x28}, {'-', 0x0C}, {'=', 0x0D}, {'[', 0x1A}, {']', 0x1B},
        {';', 0x27}, {'\\', 0x2B}, {',', 0x33}, {'.', 0x34}, {'/', 0x35},
        {'!', 0}, {'@', 0}, {'`', 0}, {127, 0}, {0, 0}, {'\t', 0},
    };
    for (auto [ch, scan] : to_scan)
        EXPECT_EQ(char_to_scan(ch), scan) << ch;

    // The way back gives capital letters, and 127 for scan codes outside the table; scan code 0
    // gives 0.
    const std::pair<int, int> to_char[] = {
        {0x29, '"'}, {0x1E, 'A'}, {0x39, ' '}, {0x0B, '0'}, {0x28, '\''}, {0, 0}, {0x3B, 127}, {0x7F, 127},
    };
    for (auto [scan, ch] : to_char)
        EXPECT_EQ(scan_to_char(scan), ch) << scan;
}

TEST(hot_key_tables, every_data_key_has_its_own_scan_code)
{
    int seen[128] = {};
    int keys = 0;
    for (int ch = 0; ch < 128; ch++) {
        int scan = char_to_scan(ch);
        // Lower-case letters are skipped because they share the capitals' codes. What remains is
        // 26 letters, 10 digits, the space and 11 punctuation marks: 48 keys.
        if (scan == 0 || (ch >= 'a' && ch <= 'z'))
            continue;
        keys++;
        EXPECT_EQ(seen[scan]++, 0) << "scan code " << scan << " twice";
        EXPECT_EQ(scan_to_char(scan), ch);
    }
    EXPECT_EQ(keys, 48);
}
}  // namespace
