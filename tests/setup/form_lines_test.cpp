// The table of form lines holds together: every row fits the form and gives
// its editor what that editor needs.
#include <cstring>
#include <string>
#include <gtest/gtest.h>
#include "setup/form.h"
#include "setup/form_lines.h"

namespace {
// Counts decimal digits through to_string, so 100 gives 3; a minus sign would count as one more.
int digits_of(int n)
{
    return static_cast<int>(std::to_string(n).size());
}

TEST(form_lines, every_row_fits_the_form_and_its_editor)
{
    ASSERT_EQ(field_count, 20);
    for (int line = 0; line < field_count; line++) {
        const form_line& l = form_lines[line];
        const std::string what = "line " + std::to_string(line);
        // A label plus one leading column must end at or before the marker column.
        EXPECT_LE(1 + static_cast<int>(strlen(l.label)), marker_column) << what << ": label";
        for (const help_line& h : l.help)
            EXPECT_LE(h.column + static_cast<int>(strlen(h.text)), form_width) << what << ": help";
        EXPECT_GE(l.offset, 0) << what;
        // The check keeps a two-byte word at the line's offset inside the block.
        EXPECT_LE(l.offset + 2, cb::extent) << what;
        switch (l.kind) {
        case line_kind::number:
            ASSERT_NE(l.templ, nullptr) << what;
            EXPECT_EQ(strspn(l.templ, "#"), strlen(l.templ)) << what << ": digits only";
            // The template needs as many '#' places as the highest value has digits: a highest of
            // 9999 needs four.
            EXPECT_GE(static_cast<int>(strlen(l.templ)), digits_of(l.highest)) << what;
            EXPECT_LE(l.lowest, l.highest) << what;
            break;
        // Single-digit editors take no template, and their range must lie within 0 to 9.
        case line_kind::digit:
        case line_kind::port_number:
            EXPECT_EQ(l.templ, nullptr) << what;
            EXPECT_GE(l.lowest, 0) << what;
            EXPECT_LE(l.highest, 9) << what;
            EXPECT_LE(l.lowest, l.highest) << what;
            break;
        case line_kind::font_path:
        case line_kind::swap_path:
            EXPECT_STREQ(l.templ, path_template) << what;
            break;
        case line_kind::hotkey_data:
            EXPECT_STREQ(l.templ, data_key_template) << what;
            break;
        case line_kind::hotkey_shift:
        case line_kind::port_type:
        case line_kind::flag:
            EXPECT_EQ(l.templ, nullptr) << what;
            break;
        }
    }
}

TEST(form_lines, the_four_font_paths_in_order)
{
    int k = 0;
    for (const form_line& l : form_lines) {
        if (l.kind != line_kind::font_path)
            continue;
        // Font path lines must map, through their offset, to entries 0, 1, 2 and on in the order
        // the form lists them, with none missing at the end.
        EXPECT_EQ(font_path_of(l.offset), k) << l.label;
        k++;
    }
    EXPECT_EQ(k, font_path_count);
}
}  // namespace
