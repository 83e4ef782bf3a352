// The window library on monochrome and black-and-white displays: colour
// attributes come down to normal, underlined, reverse, bright, blinking and
// invisible text, in every cell a window writes.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <tuple>
#include "platform/linux/terminal/colour_map.h"
#include "platform/window.h"
#include "tests/console/scripted_console.h"

namespace {
struct mono_case {
    uint8_t attr;
    uint8_t shown;  // the attribute stored in video memory
    bool underline, reverse, invisible, blink, bright;
};

// What each attribute becomes, and how that looks through the terminal's
// monochrome rules.
const mono_case mono_cases[] = {
    {0x07, 0x07, false, false, false, false, false},  // normal
    {0x0F, 0x0F, false, false, false, false, true},   // bright
    {0x01, 0x01, true, false, false, false, false},   // underline
    {0x09, 0x09, true, false, false, false, true},    // bright underline
    {0x81, 0x81, true, false, false, true, false},    // blinking underline
    {0x70, 0x70, false, true, false, false, false},   // reverse
    {0xF0, 0xF0, false, true, false, true, false},    // blinking reverse
    {0x78, 0x70, false, true, false, false, false},   // reverse knows no intensity
    {0x71, 0x70, false, true, false, false, false},   // blue on white: the background is brighter
    {0x10, 0x70, false, true, false, false, false},   // black on blue
    {0x00, 0x00, false, false, true, false, false},   // invisible
    {0x88, 0x88, false, false, true, true, true},     // invisible keeps blink and intensity
    {0x17, 0x07, false, false, false, false, false},  // white on blue
    {0x1E, 0x0F, false, false, false, false, true},   // yellow on blue
    {0x4E, 0x0F, false, false, false, false, true},   // yellow on red
    {0x9F, 0x8F, false, false, false, true, true},    // blinking bright white on blue
    {0x02, 0x07, false, false, false, false, false},  // only blue on black underlines
    {0x11, 0x07, false, false, false, false, false},  // a colour on itself stays readable
    {0x77, 0x07, false, false, false, false, false},
};

// The attribute a window stores for attr in its interior, its border and
// the cells that wn_putsa and wn_putca write, which must all agree.
uint8_t stored(int mode, uint8_t attr)
{
    video_reset();
    scripted_console con(mode);
    console_set(&con);
    wn_init();
    wn_window* w = wn_open(0, 2, 3, 10, 3, attr, attr);
    EXPECT_NE(w, nullptr);
    if (!w)
        return 0;
    wn_putsa(w, 0, 0, "ab", attr);
    wn_putca(w, 1, 0, 'c', attr);
    const uint8_t interior = video.attrs[5][4], border = video.attrs[2][3];
    const uint8_t text = video.attrs[3][4], one = video.attrs[4][4];
    EXPECT_EQ(border, interior);
    EXPECT_EQ(text, interior);
    EXPECT_EQ(one, interior);
    EXPECT_EQ(wn_display_attr(attr), interior);
    wn_close(w);
    console_set(nullptr);
    return interior;
}

TEST(window, monochrome_and_black_and_white_attributes)
{
    for (int mode : {video_mode_mono, video_mode_bw80}) {
        for (const mono_case& c : mono_cases) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " attribute " + std::to_string(c.attr));
            EXPECT_EQ(stored(mode, c.attr), c.shown);
            const cell_look l = look_of(scheme_mono, c.shown);
            EXPECT_EQ(std::tuple(l.underline, l.reverse, l.invisible, l.blink, l.bold),
                      std::tuple(c.underline, c.reverse, c.invisible, c.blink, c.bright));
        }
    }
}

TEST(window, colour_attributes_stay_as_they_are)
{
    for (const mono_case& c : mono_cases) {
        SCOPED_TRACE(c.attr);
        EXPECT_EQ(stored(video_mode_colour80, c.attr), c.attr);
    }
}
}  // namespace
