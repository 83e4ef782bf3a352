#include <gtest/gtest.h>
#include <cstdint>
#include "platform/linux/terminal/colour_map.h"

namespace {
TEST(colour_map, scheme_from_colours_and_pairs)
{
    EXPECT_EQ(choose_colour_scheme(true, 256, 65536), scheme_16_colours);
    EXPECT_EQ(choose_colour_scheme(true, 16, 129), scheme_16_colours);
    EXPECT_EQ(choose_colour_scheme(true, 16, 128), scheme_8_colours);
    EXPECT_EQ(choose_colour_scheme(true, 8, 64), scheme_8_colours);
    EXPECT_EQ(choose_colour_scheme(true, 8, 32), scheme_mono);
    EXPECT_EQ(choose_colour_scheme(false, -1, -1), scheme_mono);
}

struct look_case {
    uint8_t attr;
    int pair;
    int fg, bg;  // curses colours of the pair; -1 for pair 0
    bool bold, blink;
};

void expect_colours(colour_scheme s, const look_case& c)
{
    cell_look l = look_of(s, c.attr);
    EXPECT_EQ(l.pair, c.pair);
    EXPECT_EQ(l.bold, c.bold);
    EXPECT_EQ(l.blink, c.blink);
    EXPECT_FALSE(l.underline || l.reverse || l.invisible);
    if (c.pair > 0) {
        ASSERT_LE(c.pair, scheme_pairs(s));
        int fg = -2, bg = -2;
        scheme_pair_colours(s, c.pair, &fg, &bg);
        EXPECT_EQ(fg, c.fg);
        EXPECT_EQ(bg, c.bg);
    }
}

// curses colours: 0 black 1 red 2 green 3 yellow 4 blue 5 magenta 6 cyan 7 white.
TEST(colour_map, sixteen_colours)
{
    const look_case cases[] = {
        {0x00, 1, 0, 0, false, false},
        {0x07, 8, 7, 0, false, false},
        {0x0F, 16, 15, 0, false, false},   // bright white, not bold
        {0x17, 24, 7, 4, false, false},    // white on blue
        {0x1E, 31, 11, 4, false, false},   // yellow on blue
        {0x70, 113, 0, 7, false, false},
        {0x9F, 32, 15, 4, false, true},    // blink, bright white on blue
        {0x01, 2, 4, 0, false, false},     // PC blue is curses blue
        {0x04, 5, 1, 0, false, false},     // PC red is curses red
        {0x4E, 79, 11, 1, false, false},
    };
    for (const look_case& c : cases) {
        SCOPED_TRACE(c.attr);
        expect_colours(scheme_16_colours, c);
    }
}

TEST(colour_map, eight_colours)
{
    const look_case cases[] = {
        {0x07, 0, -1, -1, false, false},   // the default pair: white on black
        {0x00, 7, 0, 0, false, false},
        {0x0F, 0, -1, -1, true, false},
        {0x17, 8, 7, 4, false, false},
        {0x1E, 9, 3, 4, true, false},
        {0x70, 63, 0, 7, false, false},
        {0x9F, 8, 7, 4, true, true},
        {0x01, 6, 4, 0, false, false},
    };
    for (const look_case& c : cases) {
        SCOPED_TRACE(c.attr);
        expect_colours(scheme_8_colours, c);
    }
}

TEST(colour_map, monochrome_rules)
{
    const struct {
        uint8_t attr;
        bool invisible, underline, reverse, bold, blink;
    } cases[] = {
        {0x00, true, false, false, false, false},
        {0x08, true, false, false, true, false},
        {0x80, true, false, false, false, true},
        {0x07, false, false, false, false, false},
        {0x0F, false, false, false, true, false},
        {0x01, false, true, false, false, false},
        {0x09, false, true, false, true, false},
        {0x71, false, true, false, false, false},
        {0x70, false, false, true, false, false},
        {0x78, false, false, true, true, false},
        {0x17, false, false, false, false, false},
        {0x1E, false, false, false, true, false},
        {0x9F, false, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attr);
        cell_look l = look_of(scheme_mono, c.attr);
        EXPECT_EQ(l.pair, 0);
        EXPECT_EQ(l.invisible, c.invisible);
        EXPECT_EQ(l.underline, c.underline);
        EXPECT_EQ(l.reverse, c.reverse);
        EXPECT_EQ(l.bold, c.bold);
        EXPECT_EQ(l.blink, c.blink);
    }
}

TEST(colour_map, every_pair_is_defined_once)
{
    for (colour_scheme s : {scheme_16_colours, scheme_8_colours}) {
        int used[129] = {};
        for (int a = 0; a < 256; a++) {
            int p = look_of(s, static_cast<uint8_t>(a)).pair;
            ASSERT_GE(p, 0);
            ASSERT_LE(p, scheme_pairs(s));
            used[p]++;
        }
        for (int p = s == scheme_8_colours ? 0 : 1; p <= scheme_pairs(s); p++)
            EXPECT_GT(used[p], 0) << "pair " << p;
    }
}

TEST(colour_map, cursor_shapes)
{
    EXPECT_FALSE(cursor_is_block(6, 7));    // colour normal
    EXPECT_TRUE(cursor_is_block(3, 7));     // colour insert
    EXPECT_TRUE(cursor_is_block(0, 7));
    EXPECT_FALSE(cursor_is_block(12, 13));  // monochrome normal
    EXPECT_FALSE(cursor_is_block(10, 13));
    EXPECT_TRUE(cursor_is_block(7, 13));    // monochrome insert
}
}  // namespace

namespace {
// One row from a picture: each character stands for a cell; '|' is a white
// border, lower case text is white on blue, upper case yellow on blue, '.' a
// blank in white on blue and '_' a blank on black. Past the picture the row
// holds blanks in white on blue.
struct drawn_row {
    uint8_t chars[row_cells];
    uint8_t attrs[row_cells];
};

drawn_row row_of(const char* picture)
{
    drawn_row r;
    std::string cells(picture);
    cells.resize(row_cells, '.');
    for (int c = 0; c < row_cells; c++) {
        char p = cells[static_cast<size_t>(c)];
        bool blank = p == '.' || p == '_';
        r.chars[c] = blank ? ' ' : static_cast<uint8_t>(p);
        r.attrs[c] = p == '_' ? 0x07 : (p >= 'A' && p <= 'Z') ? 0x1E : 0x17;
    }
    return r;
}

std::string drawn(colour_scheme s, const char* picture)
{
    drawn_row r = row_of(picture);
    uint8_t out[row_cells];
    row_attrs_to_draw(s, r.chars, r.attrs, out);
    std::string text;
    for (int c = 0; c < 12; c++)
        text += out[c] == 0x1E ? 'Y' : out[c] == 0x17 ? 'w' : out[c] == 0x07 ? 'k' : '?';
    return text;
}

TEST(colour_map, blanks_join_the_longer_visible_run_beside_them)
{
    const struct {
        const char* picture;
        const char* colour;
    } cases[] = {
        {"|..HELP.ME..|", "wYYYYYYYYYYY"},  // a help line: one colour from the frame on
        {"|..ab..", "wwwwwwwwwwww"},        // white text: white anyway
        {"|..A..|", "wwwYYYwwwwww"},        // runs of one cell on both sides: the left one wins
        {"|__HELP", "wkkYYYYYYYYY"},        // blanks on another background keep their colours
        {"....", "wwwwwwwwwwww"},           // nothing visible: nothing changes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drawn(scheme_16_colours, c.picture), std::string(c.colour)) << c.picture;
        EXPECT_EQ(drawn(scheme_8_colours, c.picture), std::string(c.colour)) << c.picture;
    }
}

TEST(colour_map, monochrome_blanks_keep_their_attributes)
{
    // An underline or reverse shows on a blank.
    EXPECT_EQ(drawn(scheme_mono, "|..HELP.ME..|"), "wwwYYYYwYYww");
}
}  // namespace
