// masked_input on the scripted console: each case draws a field under a
// template, plays a key script and checks the returned key and text, the
// field's cells, the cursor while the last key was awaited, the cursor after
// the return and every bell.
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "fuzz/masked_input/fuzz_one.h"
#include "platform/bios.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "setup/masked_input.h"
#include "fuzz/masked_input/fuzz_one.h"
#include "tests/console/scripted_console.h"
#include "tests/setup/key_script.h"

namespace {

// The field lies at interior row 1, column 5 of a window whose border's
// corner is at row 2, column 3: screen row 4 from column 9.
constexpr int win_row = 2, win_col = 3, win_width = 60, win_height = 5;
// The +1 in each sum steps over the window's border cell to reach the interior; these two values
// are where the loop in the test reads the field's cells.
constexpr int field_row = 1, field_col = 5;
constexpr int screen_row = win_row + 1 + field_row, screen_col = win_col + 1 + field_col;
// In monochrome mode the cells are checked against 0x0F instead of this attribute.
constexpr int field_attr = 0x1E;
// Where the hardware cursor stands before the call, and must stand after it.
constexpr int outer_cursor_row = 22, outer_cursor_col = 77;

using step = script_step;
// Short builders that keep the table rows narrow: each turns a key code, a string to type or a
// typed-ahead key into one script_step.
step K(uint16_t code) { return code; }
step T(const char* s) { return s; }
step A(uint16_t code) { return ahead(code); }  // typed ahead

// One table row: the arguments passed to masked_input (template, fill, starting text, first key),
// the script played after it, and what must come back. The result holds the finishing key as
// returned, so rows finished by enter or ctrl_m expect 13 and those finished by escape or
// ctrl_lbracket expect 27.
struct mi_case {
    const char* name;
    const char* templ;
    char fill;
    const char* text;
    uint16_t first;
    std::vector<step> script;
    uint16_t result;
    const char* want_text;
    const char* want_field;   // the cells as they stand after the return
    int want_cursor;          // field cell under the cursor when the last key was read; -1: none read
    bool want_insert;         // the insert shape then
    std::vector<int> bells_at;  // keys read when each bell rang
    int mode = video_mode_colour80;
};

// Lets gtest print a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const mi_case& c, std::ostream* os) { *os << c.name; }

// want_text and want_field differ where the field is short of text. For example, in
// short_text_is_padded the template TTTTTT and text "ab" give back "ab" plus four blanks, while
// the screen shows "ab____" in the fill character.
const std::vector<mi_case> cases = {
    // Drawing and fitting.
    {"empty_text_shows_blank_template", "#####", ' ', "", key::enter, {}, 13, "     ", "     ", -1, false, {}},
    {"empty_text_keeps_literals", "##-##", '_', "", key::enter, {}, 13, "  -  ", "__-__", -1, false, {}},
    {"long_text_is_cut", "TTTT", '_', "abcdefg", key::enter, {}, 13, "abcd", "abcd", -1, false, {}},
    {"short_text_is_padded", "TTTTTT", '_', "ab", key::enter, {}, 13, "ab    ", "ab____", -1, false, {}},
    {"blank_shows_as_fill_returns_blank", "TTTTT", '_', "a b", key::enter, {}, 13, "a b  ", "a_b__", -1, false, {}},
    {"text_under_literal_is_ignored", "##-##", '_', "12345", key::enter, {}, 13, "12-45", "12-45", -1, false, {}},
    {"text_not_checked_against_kind", "###", '_', "a1", key::enter, {}, 13, "a1 ", "a1_", -1, false, {}},
    {"x_is_literal_in_text", "TxX", '_', "abc", key::enter, {}, 13, "axX", "axX", -1, false, {}},
    {"x_is_literal_when_empty", "xTX", '_', "", key::enter, {}, 13, "x X", "x_X", -1, false, {}},

    // Finishing keys as the first key.
    {"first_enter", "TTT", '_', "ab", key::enter, {}, 13, "ab ", "ab_", -1, false, {}},
    {"first_escape", "TTT", '_', "ab", key::escape, {}, 27, "ab ", "ab_", -1, false, {}},
    {"first_tab", "TTT", '_', "ab", key::tab, {}, key::tab, "ab ", "ab_", -1, false, {}},
    {"first_shift_tab", "TTT", '_', "ab", key::shift_tab, {}, key::shift_tab, "ab ", "ab_", -1, false, {}},
    {"first_up", "TTT", '_', "ab", key::up, {}, key::up, "ab ", "ab_", -1, false, {}},
    {"first_down", "TTT", '_', "ab", key::down, {}, key::down, "ab ", "ab_", -1, false, {}},
    {"ctrl_m_finishes_like_enter", "TTT", '_', "ab", key::ctrl_m, {}, 13, "ab ", "ab_", -1, false, {}},
    {"ctrl_lbracket_finishes_like_escape", "TTT", '_', "ab", key::ctrl_lbracket, {}, 27, "ab ", "ab_", -1, false, {}},
    {"first_key_is_typed", "TTT", '_', "", ascii_key('q'), {K(key::enter)}, 13, "q  ", "q__", 1, false, {}},
    {"first_key_refused", "##", '_', "", ascii_key('a'), {A(ascii_key('1')), K(key::enter)}, 13, "  ", "__", 0, false, {0}},
    {"escape_returns_edited_text", "TTT", '_', "abc", 0, {T("x"), K(key::escape)}, 27, "xbc", "xbc", 1, false, {}},

    // The end state.
    {"typing_last_position_enters_end_state", "TT", '_', "", 0,
     {T("abc"), A(ascii_key('d')), K(key::right), K(key::enter)}, 13, "ab", "ab", 1, false, {3}},
    {"right_in_end_state_does_nothing", "TT", '_', "", 0,
     {T("ab"), K(key::right), K(key::left), T("x"), K(key::enter)}, 13, "ax", "ax", 1, false, {}},
    {"right_from_last_enters_end_state", "TTT", '_', "abc", 0,
     {K(key::right), K(key::right), K(key::right), T("x"), A(ascii_key('y')), K(key::enter)}, 13, "abc", "abc", 2,
     false, {4}},
    {"backspace_after_right_from_last_empties_last", "TTT", '_', "abc", 0,
     {K(key::right), K(key::right), K(key::right), K(key::backspace), K(key::enter)}, 13, "ab ", "ab_", 2, false, {}},
    {"delete_in_end_state_empties_last", "TTT", '_', "", 0, {T("abc"), K(key::del), K(key::enter)}, 13, "ab ", "ab_", 2, false, {}},
    {"delete_in_end_state_moves_back", "TTT", '_', "", 0,
     {T("abc"), K(key::del), T("z"), K(key::enter)}, 13, "abz", "abz", 2, false, {}},
    {"backspace_in_end_state_empties_last", "TTT", '_', "", 0,
     {T("abc"), K(key::backspace), K(key::enter)}, 13, "ab ", "ab_", 2, false, {}},
    {"end_stops_on_blank_inside", "TTTTTTTT", ' ', "ab cd", 0, {K(key::end), T("X"), K(key::enter)}, 13, "abXcd   ", "abXcd   ", 3, false, {}},
    {"end_on_full_field_is_end_state", "TTT", '_', "abc", 0, {K(key::end), T("x"), K(key::enter)}, 13, "abc", "abc", 2, false, {2}},

    // Moving.
    {"home_goes_to_first_input", "-##", '_', "", 0, {T("12"), K(key::home), T("9"), K(key::enter)}, 13, "-92", "-92", 2, false, {}},
    {"typing_skips_literals", "##-##", '_', "", 0, {T("1234"), K(key::enter)}, 13, "12-34", "12-34", 4, false, {}},
    {"left_skips_literals", "##-##", '_', "12-34", 0,
     {K(key::end), K(key::left), K(key::left), K(key::left), T("9"), K(key::enter)}, 13, "19-34", "19-34", 3, false, {}},
    {"backspace_left_at_first_do_nothing", "TTT", '_', "abc", 0,
     {K(key::backspace), K(key::left), K(key::ctrl_h), T("x"), K(key::enter)}, 13, "xbc", "xbc", 1, false, {}},

    // Deleting.
    {"backspace_deletes_left", "TTTT", '_', "abcd", 0,
     {K(key::right), K(key::right), K(key::backspace), K(key::enter)}, 13, "acd ", "acd_", 1, false, {}},
    {"ctrl_h_deletes_across_literal", "##-##", '_', "12-34", 0,
     {K(key::right), K(key::right), K(key::ctrl_h), K(key::enter)}, 13, "13-4 ", "13-4_", 1, false, {}},
    {"delete_closes_up", "TTTT", '_', "abcd", 0, {K(key::right), K(key::del), K(key::enter)}, 13, "acd ", "acd_", 1, false, {}},

    // Insert mode.
    {"insert_pushes_last_out", "TTTT", '_', "abcd", 0, {K(key::insert), T("x"), K(key::enter)}, 13, "xabc", "xabc", 1, true, {}},
    {"insert_across_literal", "##-##", '_', "12-34", 0, {K(key::insert), T("9"), K(key::enter)}, 13, "91-23", "91-23", 1, true, {}},
    {"insert_shifts_fill", "TTTTT", '_', "abc", 0,
     {K(key::right), K(key::insert), T("x"), K(key::enter)}, 13, "axbc ", "axbc_", 2, true, {}},
    {"insert_twice_is_overwrite", "TTTT", '_', "abcd", 0,
     {K(key::insert), K(key::insert), T("x"), K(key::enter)}, 13, "xbcd", "xbcd", 1, false, {}},

    // Refused and ignored keys.
    {"digit_refuses_letter_and_blank", "###", '_', "", 0,
     {T("1a"), A(ascii_key('7')), A(ascii_key('8')), K(key::space), T("2"), K(key::enter)}, 13, "12 ", "12_", 2, false, {2, 5}},
    {"text_refuses_7f_high_and_control", "TTT", '_', "", 0,
     {K(0x0E7F), K(0x0080), K(key::ctrl_i), K(key::ctrl_j), T("a"), K(key::enter)}, 13, "a  ", "a__", 1, false, {1, 2, 3, 4}},
    {"key_without_pc_meaning_refused", "#T", '_', "", 0,
     {K(key::unknown), A(ascii_key('1')), T("1"), K(key::unknown), T("a"), K(key::enter)}, 13, "1a", "1a", 1, false, {1, 4}},
    {"function_keys_ignored_silently", "TTT", '_', "abc", 0,
     {K(key::f1), K(key::f10), K(key::page_up), K(key::page_down), K(key::f11), K(key::f12), T("x"), K(key::enter)},
     13, "xbc", "xbc", 1, false, {}},

    // Monochrome cursor shapes.
    {"mono_overwrite_shape", "TTT", '_', "", 0, {T("a"), K(key::enter)}, 13, "a  ", "a__", 1, false, {}, video_mode_mono},
    {"mono_insert_shape", "TTT", '_', "", 0, {K(key::insert), T("a"), K(key::enter)}, 13, "a  ", "a__", 1, true, {}, video_mode_mono},
    {"mono_first_key", "TTT", '_', "", key::tab, {}, key::tab, "   ", "___", -1, false, {}, video_mode_mono},
};

// Empty fixture that only gives TEST_P the parameter type of the table.
class masked_input_case : public ::testing::TestWithParam<mi_case> {};

TEST_P(masked_input_case, behaves)
{
    const mi_case& c = GetParam();
    // Monochrome changes the expected cell attribute and every cursor shape checked below.
    const bool mono = c.mode == video_mode_mono;
    // Each case starts from a reset screen and its own scripted console in the case's video mode.
    video_reset();
    scripted_console con(c.mode);
    console_set(&con);
    wn_init();
    // The window's attribute 0x07 is what the cells beside the field must still carry after the
    // call.
    wn_window* w = wn_open(0, win_row, win_col, win_width, win_height, 0x07, 0x0F);
    ASSERT_NE(w, nullptr);
    std::vector<step> script = c.script;
    // A snapshot is put just before the last key, so the one snapshot records screen and cursor
    // while masked_input waits for that key. Every row with an empty script expects no cursor
    // (-1), so no snapshot is needed there.
    if (!script.empty()) {
        ASSERT_EQ(script.back().kind, step::key_press) << "a script ends with a key";
        script.insert(script.end() - 1, snap);
    }
    // The whole script is queued before the call; masked_input then reads keys from it.
    play(con, script);
    // The cursor is parked away from the field and hidden, so the checks after the return show
    // that masked_input puts both position and shape back and does not leave them on the field.
    video.cursor_row = outer_cursor_row;
    video.cursor_col = outer_cursor_col;
    bios_set_cursor_shape(0x20, 0);  // hidden

    // masked_input edits this buffer in place; it is large enough for every table text and the
    // longest template.
    char text[128];
    std::strcpy(text, c.text);
    uint16_t result = 0;
    bool refused = false;
    try {
        // script_exhausted is thrown when a key is asked for beyond the script, so a case that
        // keeps reading fails with a screen dump instead of hanging.
        result = masked_input(w, field_row, field_col, c.templ, c.fill, field_attr, text, c.first, &refused);
    } catch (const script_exhausted& e) {
        FAIL() << "waited for a key past the script; screen:\n" << e.screen;
    }

    EXPECT_EQ(result, c.result);
    EXPECT_STREQ(text, c.want_text);
    // A case that returns early leaves scripted keys unread and fails here.
    EXPECT_TRUE(con.script_done());

    // The field's cells are read back from video memory, one per template character, each also
    // required to carry the field's attribute.
    const int len = static_cast<int>(std::strlen(c.templ));
    std::string field;
    for (int i = 0; i < len; i++) {
        field += static_cast<char>(video.chars[screen_row][screen_col + i]);
        EXPECT_EQ(video.attrs[screen_row][screen_col + i], mono ? 0x0F : field_attr) << "cell " << i;
    }
    EXPECT_EQ(field, c.want_field);
    // Nothing drawn beside the field.
    EXPECT_EQ(video.chars[screen_row][screen_col - 1], ' ');
    EXPECT_EQ(video.attrs[screen_row][screen_col - 1], 0x07);
    EXPECT_EQ(video.chars[screen_row][screen_col + len], ' ');
    EXPECT_EQ(video.attrs[screen_row][screen_col + len], 0x07);

    // Only rows where a key was actually read have a snapshot to check.
    if (c.want_cursor >= 0) {
        ASSERT_EQ(con.snapshots.size(), 1u);
        const video_memory& at = con.snapshots[0].v;
        EXPECT_TRUE(at.cursor_visible);
        EXPECT_EQ(at.cursor_row, screen_row);
        EXPECT_EQ(at.cursor_col, screen_col + c.want_cursor);
        // Expected scan lines while editing: overwrite 5 to 7 in colour and 10 to 13 in mono;
        // insert 3 to 7 in colour and 7 to 13 in mono.
        int start = c.want_insert ? (mono ? 7 : 3) : (mono ? 10 : 5);
        int end = mono ? 13 : 7;
        EXPECT_EQ(at.cursor_start, start);
        EXPECT_EQ(at.cursor_end, end);
    }

    // After the return: the shape of a finished input, the cursor where it
    // was, the window's follow flag as it was.
    EXPECT_EQ(video.cursor_start, mono ? 12 : 6);
    // The finished shape, 6 to 7 or 12 to 13, differs from both editing shapes, so a cursor left
    // in an editing shape is caught.
    EXPECT_EQ(video.cursor_end, mono ? 13 : 7);
    EXPECT_EQ(video.cursor_row, outer_cursor_row);
    EXPECT_EQ(video.cursor_col, outer_cursor_col);
    // wn_open left the follow flag off here, so it must still be off;
    // follow_flag_that_was_on_stays_on covers the other case.
    EXPECT_FALSE(w->sync);

    // Every sound must be a bell, and the keys read before it are compared in order. In
    // first_key_refused the 'a' passed as the first key is refused before any key is read, so its
    // bell is recorded at 0.
    std::vector<int> bells;
    for (const sound_event& s : con.sounds) {
        EXPECT_EQ(s.kind, sound_event::bell);
        bells.push_back(s.keys_read_before);
    }
    EXPECT_EQ(bells, c.bells_at);
    // The refused out-flag must be set exactly when at least one bell rang.
    EXPECT_EQ(refused, !bells.empty()) << "the caller is told of a refused key";
}

// Each row becomes its own test named after its case, so names must be unique and valid as test
// names.
INSTANTIATE_TEST_SUITE_P(table, masked_input_case, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<mi_case>& p) { return std::string(p.param.name); });

// The window is closed before the call, so masked_input must return 0 and leave the text, the
// whole video memory (cursor included) and the sound list untouched. It must read no key even
// though enter is queued.
TEST(masked_input, window_not_activatable_draws_nothing)
{
    video_reset();
    scripted_console con;
    con.key(key::enter);
    console_set(&con);
    wn_init();
    wn_window* w = wn_open(0, win_row, win_col, win_width, win_height, 0x07, 0x0F);
    ASSERT_NE(w, nullptr);
    wn_close(w);
    video.cursor_row = outer_cursor_row;
    video.cursor_col = outer_cursor_col;
    bios_set_cursor_shape(0x20, 0);
    const video_memory before = video;
    char text[16] = "ab";

    // Called without the refused pointer.
    EXPECT_EQ(masked_input(w, field_row, field_col, "TTTT", '_', field_attr, text, 0), 0);
    EXPECT_STREQ(text, "ab");
    EXPECT_EQ(std::memcmp(&video, &before, sizeof video), 0);
    EXPECT_EQ(con.keys_read, 0);
    EXPECT_TRUE(con.sounds.empty());
}

// With the follow flag turned on and the window cursor placed at the interior origin, the flag
// must survive the call. The hardware cursor ends at screen row 3, column 4, which is the window's
// interior (0,0), rather than on the field.
TEST(masked_input, follow_flag_that_was_on_stays_on)
{
    video_reset();
    scripted_console con;
    con.type("z").key(key::down);
    console_set(&con);
    wn_init();
    wn_window* w = wn_open(0, win_row, win_col, win_width, win_height, 0x07, 0x0F);
    ASSERT_NE(w, nullptr);
    wn_sync(w, true);
    wn_locate(w, 0, 0);
    char text[16] = "";

    // 'z' is typed into the first cell, and down finishes. With a blank fill, the text comes back
    // as "z" and a trailing blank.
    EXPECT_EQ(masked_input(w, field_row, field_col, "TT", ' ', field_attr, text, 0), key::down);
    EXPECT_STREQ(text, "z ");
    EXPECT_TRUE(w->sync);
    EXPECT_EQ(video.cursor_row, win_row + 1);
    EXPECT_EQ(video.cursor_col, win_col + 1);
}

// The committed fuzz seeds keep passing the fuzz target's checks.
TEST(masked_input, fuzz_seeds_replay)
{
    // Each file in the seed directory is read whole as bytes and passed to the fuzz target's
    // single-input check. At least five must be replayed, so an empty or wrong directory fails.
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MASKED_INPUT_SEEDS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(masked_input_fuzz_one(bytes.data(), bytes.size())) << entry.path();
        replayed++;
    }
    EXPECT_GE(replayed, 5);
}

}  // namespace
