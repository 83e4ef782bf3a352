// Editing the settings from the form: what each editor shows, where the
// marker ends, what sounds, and the bytes that saving puts into fw.exe.
#include <cstring>
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include "fwsetup_run.h"
#include "set_check.h"
#include "platform/keys.h"
#include "platform/video.h"
#include "platform/window.h"
#include "setup/config_block.h"
#include "setup/field_edit.h"
#include "setup/form.h"
#include "setup/work_block.h"

namespace {
using step = script_step;

// One edit through the form: the keys that reach and change a line, what the screen and speaker
// show afterwards, and the bytes it leaves in the saved block.
struct edit_case {
    const char* what;
    int line;                           // reached with Down from line 0
    std::vector<step> keys;             // then these
    std::function<void(uint8_t*)> set;  // what the saved block holds afterwards
    std::string shown;                  // on the edited line
    // The form line where the marker stands just before F10.
    int marker;
    // How many tones sounded over the whole run.
    int tones;
    // Optional change made to the sample block before the program is written, for values the
    // sample does not hold.
    std::function<void(uint8_t*)> before = nullptr;  // the block in fw.exe before the run
    // When given, the same value is also fed through a script; refused marks an entry the script
    // must not take.
    script_value script = {};  // the same entry from a script, where one gives it
};

// Builds a setter that writes v as a word at offset, for building the expected file.
auto word(int offset, int v)
{
    return [=](uint8_t* b) { block_set_word(b, offset, v); };
}

// A setter that changes nothing, for edits that must leave the file as it was.
auto unchanged()
{
    return [](uint8_t*) {};
}

// Sets font path slot k: its drive word, its directory and its pattern, each at its base plus k
// times the field size. Drives count from A as 1, so C: is 3, d: is 4 and no drive is 0.
auto path(int k, int drive, const char* dir, const char* pattern)
{
    return [=](uint8_t* b) {
        block_set_word(b, cb::font_drive + 2 * k, drive);
        block_set_string(b, cb::font_dir + cb::font_dir_size * k, cb::font_dir_size, dir);
        block_set_string(b, cb::font_pattern + cb::font_pattern_size * k, cb::font_pattern_size, pattern);
    };
}

auto swap(const char* text)
{
    return [=](uint8_t* b) { block_set_string(b, cb::swap_path, cb::swap_path_size, text); };
}

// Edits from the form, saves with F10 and Enter, and checks the screen just
// before F10 and the whole saved file; then the same entry from a script,
// which must give the same file, or leave it as it was when refused.
void run_case(const edit_case& c)
{
    fwsetup_run r;
    std::vector<uint8_t> original = sample_fw();
    // The before change lands inside the sample at sample_block_at, ahead of writing it, so the
    // form reads that value from the file.
    if (c.before)
        c.before(original.data() + sample_block_at());
    r.write_program(original);
    r.con.key(key::space);
    for (int i = 0; i < c.line; i++)
        r.con.key(key::down);
    play(r.con, c.keys);
    // The snapshot is taken after the edit keys and before F10, so it shows the form as the edit
    // left it.
    r.con.snap().keys({key::f10, key::enter});
    EXPECT_EQ(r.run(), 1) << c.what;
    // exhausted means the program asked for a key past the end of the script; exhausted_screen
    // shows where it waited.
    ASSERT_FALSE(r.exhausted) << c.what << "\n" << r.exhausted_screen;
    ASSERT_EQ(r.con.snapshots.size(), 1u) << c.what;
    const screen_snapshot& s = r.con.snapshots[0];
    EXPECT_EQ(shown(s, c.line), c.shown) << c.what;
    EXPECT_EQ(marker_line(s), c.marker) << c.what;
    // Row c.line + 1 of the screen holds form line c.line; the cell at column 36 must keep
    // attribute 17h after the edit.
    EXPECT_EQ(s.attr(c.line + 1, 36), 0x17) << c.what << ": drawn in the form attribute";
    EXPECT_EQ(r.con.tones(), c.tones) << c.what;
    // Starting from the original file and applying only c.set means any other changed byte fails
    // the comparison.
    std::vector<uint8_t> expected = original;
    c.set(expected.data() + sample_block_at());
    const std::vector<uint8_t> saved = r.read("fw.exe");
    EXPECT_TRUE(saved == expected) << c.what << ": " << first_difference(saved, expected);
    // A refused script entry must leave the original file; a taken one must give the same file the
    // form saved.
    if (c.script.value)
        expect_set(c.line, c.script, original, c.script.taken ? expected : original, c.what);
}

TEST(field_edit, single_key_fields)
{
    const edit_case cases[] = {
        {"y then Enter on a Y/N field", 4, {"y", key::enter}, word(cb::ignore_port_status, 1), "Y", 5, 0, nullptr, {"y"}},
        {"N then Down", 9, {"N", key::down}, word(cb::beep_on_error, 0), "N", 10, 0, nullptr, {"N"}},
        {"s then Up stores and moves up", 2, {"s", key::up}, word(cb::port_is_parallel, 0), "S", 1, 0, nullptr, {"s"}},
        {"p, S, s: the last one counts", 2, {"pSs", key::enter}, word(cb::port_is_parallel, 0), "S", 3, 0},
        {"Escape shows the old text", 16, {"y", key::escape}, unchanged(), "N", 16, 0},
        {"refused keys, the editor stays open", 17,
         {key::space, key::right, key::insert, key::del, key::shift_tab, "xp1", "y", key::enter},
         word(cb::windows_ids, 1), "Y", 18, 8},
        {"a key the PC lacks is refused, the editor stays open", 16, {"y", key::unknown, key::enter},
         word(cb::mouse_enabled, 1), "Y", 17, 1},
        {"Shift-Tab handed, then Enter stores the flag as 1", 18, {key::shift_tab, key::enter},
         word(cb::decompress_fonts, 1), "Y", 19, 1, word(cb::decompress_fonts, 2), {"Y"}},
        {"Enter on line 19 stores and beeps", 19, {"y", key::enter}, word(cb::landscape_fonts, 1), "Y", 19, 1, nullptr, {"y"}},
        {"port: 0 and 4 refused, 3 taken", 3, {"043", key::enter}, word(cb::port_index, 2), "3", 4, 2, nullptr, {"3"}},
        {"port: keypad 2", 3, {key::keypad_digit[2], key::down}, word(cb::port_index, 1), "2", 4, 0, nullptr, {"2"}},
        {"swap type: 0 then 4", 14, {"04", key::enter}, word(cb::swap_type, 4), "4", 15, 0, nullptr, {"4"}},
        {"swap type: keypad 4, letters refused", 14, {"a", key::keypad_digit[4], key::enter}, word(cb::swap_type, 4), "4", 15, 1},
        {"swap type: Escape", 14, {"3", key::escape}, unchanged(), "0", 14, 0},
        {"Y/N: x refused, then Escape", 9, {"x", key::escape}, unchanged(), "Y", 9, 1, nullptr, {"x", refused}},
        {"P/S: q refused, then Escape", 2, {"q", key::escape}, unchanged(), "P", 2, 1, nullptr, {"q", refused}},
        {"port: 4 refused, then Escape", 3, {"4", key::escape}, unchanged(), "1", 3, 1, nullptr, {"4", refused}},
        {"swap type: 5 refused, then Escape", 14, {"5", key::escape}, unchanged(), "0", 14, 1, nullptr, {"5", refused}},
    };
    for (const edit_case& c : cases)
        run_case(c);
}

TEST(field_edit, numeric_fields)
{
    // After a refused number the input returns to the old text, so 7 typed over the first digit of
    // 100 gives 700. In the blank-inside case, Del removes the 5 of 512, three Rights pass 12, and
    // 7 lands after a blank: 12 7 is shown and 12 is stored. In the zero case, 0 typed over 512
    // gives 012, and two Dels leave 0.
    const edit_case cases[] = {
        {"largest id", 10, {"32767", key::enter}, word(cb::first_font_id, 32767), "32767", 11, 0, nullptr, {"32767"}},
        {"above 32767 refused, then Escape", 10, {"32768", key::enter, key::escape}, unchanged(), "100", 10, 1, nullptr, {"32768", refused}},
        {"99999 refused, input starts again from the old text", 10, {"99999", key::enter, "7", key::enter},
         word(cb::first_font_id, 700), "700", 11, 1},
        {"27 refused, 26 taken", 11, {"27", key::enter, "26", key::enter}, word(cb::window_column, 26), "26", 12, 1, nullptr, {"26"}},
        {"28 with Up goes to the next field", 12, {"28", key::up}, word(cb::window_row, 28), "28", 13, 0, nullptr, {"28"}},
        {"29 refused", 12, {"29", key::tab, key::escape}, unchanged(), "5", 12, 1, nullptr, {"29", refused}},
        {"blank inside: the digits before it", 13, {key::del, key::right, key::right, key::right, "7", key::enter},
         word(cb::printer_memory_kb, 12), "12 7", 14, 0},
        {"starts with a blank: refused", 13, {key::del, key::del, key::del, key::right, "7", key::enter, key::escape}, unchanged(),
         "512", 13, 1, nullptr, {" 7", refused}},
        {"blanks only: refused", 11, {key::del, key::del, key::enter, key::escape}, unchanged(), "10", 11, 1, nullptr, {"", refused}},
        {"Shift-Tab handed stores the same value", 12, {key::shift_tab}, unchanged(), "5", 13, 0, nullptr, {"5"}},
        {"zero", 13, {"0", key::del, key::del, key::down}, word(cb::printer_memory_kb, 0), "0", 14, 0, nullptr, {"0"}},
        {"a value from the file wider than the template is wiped", 10,
         {key::del, key::del, key::del, key::del, key::del, "5", key::enter}, word(cb::first_font_id, 5), "5", 11, 0,
         word(cb::first_font_id, -32768), {"5"}},
    };
    for (const edit_case& c : cases)
        run_case(c);
}

TEST(field_edit, path_fields)
{
    // long_path is 2 + 33 + 5 = 40 characters, kept whole in the case below.
    const std::string long_dir = "\\" + std::string(31, 'D') + "\\";
    const std::string long_path = "C:" + long_dir + "X.SFT";
    ASSERT_EQ(long_path.size(), 40u);
    // Shown as 69 characters, wider than the screen's 43 columns from the value.
    const std::string wide_dir = "\\" + std::string(60, 'D') + "\\";
    const edit_case cases[] = {
        {"the typical edit", 5, {"d:\\FONTS\\*.SFT", key::enter}, path(0, 4, "\\FONTS\\", "*.SFT"),
         "d:\\FONTS\\*.SFT", 6, 0, nullptr, {"d:\\FONTS\\*.SFT"}},
        {"drive only, Up", 7, {"C:", key::up}, path(2, 3, "", "*.*"), "C:", 8, 0, nullptr, {"C:"}},
        // Taken by the form, which loses part of them: a script is refused.
        {"directory only, Down", 8, {key::del, "\\fonts\\", key::down}, path(3, 0, "\\fonts\\", "*.*"), "\\fonts\\", 9, 0, nullptr, {"\\fonts\\", refused}},
        {"cut at the first blank", 7, {"C:\\MY FONTS\\*.SFT", key::enter}, path(2, 3, "\\", "MY"), "C:\\MY", 8, 0, nullptr, {"C:\\MY FONTS\\*.SFT", refused}},
        {"emptied", 6, {key::del, key::del, key::del, key::del, key::del, key::del, key::del, key::del, key::del,
                        key::del, key::del, key::del, key::enter},
         path(1, 0, "", ""), "", 7, 0, nullptr, {""}},
        {"Escape", 5, {"X:\\A\\B\\C\\D.E", key::escape}, unchanged(), "C:\\FONTS\\*.SFP", 5, 0},
        {"Shift-Tab handed stores it again", 6, {key::shift_tab}, unchanged(), "D:\\PCL\\*.SFT", 7, 0, nullptr, {"D:\\PCL\\*.SFT"}},
        {"a 13-character pattern is sent back for correction", 8, {"C:\\ABCDEFGHIJKLM", key::enter,
                                                                    key::backspace, key::enter},
         path(3, 3, "\\", "ABCDEFGHIJKL"), "C:\\ABCDEFGHIJKL", 9, 1},
        {"a 13-character pattern, then Escape", 8, {"C:\\ABCDEFGHIJKLM", key::enter, key::escape}, unchanged(),
         "", 8, 1, nullptr, {"C:\\ABCDEFGHIJKLM", refused}},
        {"forty characters kept whole", 7, {long_path.c_str(), key::enter}, path(2, 3, long_dir.c_str(), "X.SFT"),
         long_path, 8, 0, nullptr, {long_path.c_str()}},
        {"a path from the file longer than the input is wiped", 6, {"E:\\A.B ", key::enter}, path(1, 5, "\\", "A.B"),
         "E:\\A.B", 7, 0, path(1, 3, wide_dir.c_str(), "X.SFT"), {"E:\\A.B"}},
    };
    for (const edit_case& c : cases)
        run_case(c);
}

TEST(field_edit, swap_path_field)
{
    // Eight Dels clear the sample's C:\TEMP\, which is eight characters long.
    const std::vector<step> clear(8, key::del);
    auto after_clear = [&](std::vector<step> more) {
        std::vector<step> s = clear;
        s.insert(s.end(), more.begin(), more.end());
        return s;
    };
    const edit_case cases[] = {
        {"typed over", 15, {"D:\\SWAP", key::enter}, swap("D:\\SWAP\\"), "D:\\SWAP\\", 16, 0, nullptr, {"D:\\SWAP\\"}},
        {"D:\\ accepted", 15, after_clear({"D:\\", key::down}), swap("D:\\"), "D:\\", 16, 0, nullptr, {"D:\\"}},
        {"D:TEMP refused", 15, after_clear({"D:TEMP", key::enter}), unchanged(), "C:\\TEMP\\", 15, 1, nullptr, {"D:TEMP", refused}},
        {"no colon refused", 15, after_clear({"\\TEMP\\", key::enter}), unchanged(), "C:\\TEMP\\", 15, 1, nullptr, {"\\TEMP\\", refused}},
        {"empty refused", 15, after_clear({key::enter}), unchanged(), "C:\\TEMP\\", 15, 1, nullptr, {"", refused}},
        {"cut at the blank, then checked", 15, after_clear({"E:\\ X", key::up}), swap("E:\\"), "E:\\", 16, 0, nullptr, {"E:\\ X", refused}},
        {"Escape", 15, {"Q:\\LONGER\\PATH", key::escape}, unchanged(), "C:\\TEMP\\", 15, 0},
        {"Shift-Tab handed stores it again", 15, {key::shift_tab}, unchanged(), "C:\\TEMP\\", 16, 0, nullptr, {"C:\\TEMP\\"}},
    };
    for (const edit_case& c : cases)
        run_case(c);
}

TEST(field_edit, a_long_path_runs_into_no_other_line)
{
    fwsetup_run r;
    r.write_program(sample_fw());
    r.con.key(key::space).keys({key::down, key::down, key::down, key::down, key::down});
    r.con.type("C:\\AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\\B.C").key(key::enter).snap();
    r.con.keys({key::f10, key::enter});
    r.run();
    const screen_snapshot& s = r.con.snapshots.at(0);
    EXPECT_EQ(shown(s, 5), "C:\\AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\\B.C");
    EXPECT_EQ(shown(s, 6), "D:\\PCL\\*.SFT");
    EXPECT_EQ(shown(s, 4), "N");
    EXPECT_EQ(s.ch(6, 79), s.ch(7, 79)) << "the right border stays";
}
// What each editor tells its caller, who hears no tone: the edit runs on the
// form straight from the key that starts it, as the key loop hands it over.
TEST(field_edit, outcomes_told_to_the_caller)
{
    using outcome = edit_outcome;
    struct outcome_case {
        const char* what;
        int line;
        uint16_t first;
        std::vector<step> keys;
        outcome told;
    };
    // edit_field reports refused whenever any key along the way was refused, even if Enter then
    // stores a value; a tone on the last line alone is no refusal. The first key is handed in as
    // the one that started the edit, so the shift line, handed an a it does not take, ends refused
    // with no further keys.
    const outcome_case cases[] = {
        {"Y/N taken", 9, ascii_key('y'), {key::enter}, outcome::taken},
        {"on the last line: the marker's tone is no refusal", 19, ascii_key('y'), {key::enter}, outcome::taken},
        {"Y/N escaped", 9, ascii_key('y'), {key::escape}, outcome::escaped},
        {"Y/N: a refused key, then Enter stores the old text", 9, ascii_key('x'), {key::enter}, outcome::refused},
        {"Y/N: a refused key, then Escape", 9, ascii_key('x'), {key::escape}, outcome::refused},
        {"port: 4 refused", 3, ascii_key('4'), {key::escape}, outcome::refused},
        {"port: 2 with Up", 3, ascii_key('2'), {key::up}, outcome::taken},
        {"number taken", 11, key::del, {key::del, "5", key::enter}, outcome::taken},
        {"number out of range, then one in range", 11, ascii_key('2'), {"7", key::enter, "26", key::enter},
         outcome::refused},
        {"number: a letter in a digit position", 11, key::del, {key::del, "1a", key::enter}, outcome::refused},
        {"number escaped", 11, ascii_key('2'), {key::escape}, outcome::escaped},
        {"font path taken", 5, key::del, {"C:\\X\\*.SFT", key::enter}, outcome::taken},
        {"font path: a pattern too long, then Escape", 6, key::del, {"C:\\ABCDEFGHIJKLM", key::enter, key::escape},
         outcome::refused},
        {"swap path refused", 15, key::del, {key::del, key::del, key::del, key::del, key::del, key::del, key::del,
                                             "D:TEMP", key::enter},
         outcome::refused},
        {"swap path escaped", 15, ascii_key('e'), {key::escape}, outcome::escaped},
        {"shift line: a handed key it does not take", 0, ascii_key('a'), {}, outcome::refused},
        {"shift line taken", 0, key::space, {key::enter}, outcome::taken},
        {"shift line escaped", 0, key::space, {key::space, key::escape}, outcome::escaped},
        {"shift line: a refused key while stepping", 0, key::space, {"x", key::enter}, outcome::refused},
        {"data key taken", 1, ascii_key('k'), {key::enter}, outcome::taken},
        {"data key without a scan code", 1, key::del, {"!", key::enter}, outcome::refused},
        {"data key: a key no field takes", 1, key::del, {key::unknown, "k", key::enter}, outcome::refused},
        {"data key escaped", 1, ascii_key('z'), {key::escape}, outcome::escaped},
    };
    const std::vector<uint8_t> program = sample_fw();
    for (const outcome_case& c : cases) {
        video_reset();
        scripted_console con;
        play(con, c.keys);
        console_set(&con);
        // work_block_load reads the settings from the sample program, starting chunk_size bytes
        // in.
        work_block_load(program.data() + chunk_size, static_cast<int>(program.size()) - chunk_size);
        wn_init();
        form.form_window = wn_open(0, 0, 0, form_width, form_height, form_attribute(), form_attribute());
        ASSERT_NE(form.form_window, nullptr);
        // Field texts are made from the loaded block before the edit starts.
        make_field_texts();
        form.current_field = c.line;
        // script_exhausted is thrown when the editor waits for a key the script does not have; it
        // becomes a failure showing that screen.
        try {
            EXPECT_EQ(edit_field(c.line, c.first), c.told) << c.what;
        } catch (const script_exhausted& e) {
            ADD_FAILURE() << c.what << ": waited for a key past the script\n" << e.screen;
        }
        // The editor must use every scripted key, not stop short of the end.
        EXPECT_TRUE(con.script_done()) << c.what;
        // The window and console are released each round, and video_reset starts the next case
        // from a cleared screen.
        wn_close(form.form_window);
        form.form_window = nullptr;
        console_set(nullptr);
    }
}
}  // namespace
