// The form as the user sees it: screens against golden copies, texts made
// from the block, moves of the marker, the help screen.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include "fwsetup_run.h"
#include "platform/keys.h"
#include "setup/config_block.h"

namespace {
// Reads the whole file as bytes; a missing file gives an empty string, so an absent golden copy
// fails the comparison instead of stopping the test.
std::string slurp(const std::string& path)
{
    std::string s;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return s;
    int c;
    while ((c = fgetc(f)) != EOF)
        s.push_back(static_cast<char>(c));
    fclose(f);
    return s;
}

// Compares a screen with tests/setup/golden/NAME.txt; FWSETUP_UPDATE_GOLDEN=1
// writes the file instead.
void expect_golden(const screen_snapshot& s, const char* name)
{
    std::string path = std::string(GOLDEN_DIR) + "/" + name + ".txt";
    // The newline ends each golden file, so files written here compare equal when read back.
    std::string text = s.text() + "\n";
    // Any value of the variable, even an empty one, turns on writing; the comparison that follows
    // then reads back what was just written.
    if (getenv("FWSETUP_UPDATE_GOLDEN")) {
        FILE* f = fopen(path.c_str(), "wb");
        fputs(text.c_str(), f);
        fclose(f);
    }
    EXPECT_EQ(text, slurp(path)) << name;
}

TEST(form_screens, opening_form_help_and_question)
{
    fwsetup_run r;
    r.write_program(sample_fw());
    // snap records the screen before the next key: the opening screen, the form after Space, help
    // after F1; Space then closes help, F10 asks the question, and Shift-N answers it before
    // Enter.
    r.con.snap().key(key::space).snap().key(key::f1).snap().key(key::space);
    r.con.key(key::f10).snap().key(key::shift_n).snap().key(key::enter);
    EXPECT_EQ(r.run(), 1);
    ASSERT_EQ(r.con.snapshots.size(), 5u);
    expect_golden(r.con.snapshots[0], "opening");
    expect_golden(r.con.snapshots[1], "form");
    expect_golden(r.con.snapshots[2], "form_help");
    expect_golden(r.con.snapshots[3], "question");
    // Screen row 22, column 47 is where the answer is echoed, and the cursor waits there.
    EXPECT_EQ(r.con.snapshots[3].ch(22, 5 + 42), ' ') << "the answer is not shown before a key";
    EXPECT_EQ(r.con.snapshots[4].ch(22, 5 + 42), 'N');
    EXPECT_EQ(r.con.snapshots[4].v.cursor_col, 5 + 42);
}

TEST(form_screens, attributes_of_the_form)
{
    fwsetup_run r;
    r.write_program(sample_fw());
    r.con.key(key::space).snap().keys({key::f10, key::shift_n, key::enter});
    r.run();
    const screen_snapshot& s = r.con.snapshots.at(0);
    // The first attribute covers border, labels, values and blanks; the second covers help text.
    const uint8_t form = 0x17, prompt = 0x1E;
    EXPECT_EQ(s.attr(0, 0), form) << "border";
    EXPECT_EQ(s.attr(1, 2), form) << "label";
    EXPECT_EQ(s.attr(1, 36), form) << "value";
    // The marker sits in screen column 35, one left of the value at column 36, and only on the
    // current line.
    EXPECT_EQ(s.ch(1, 35), 0x10) << "marker on line 0";
    EXPECT_EQ(s.ch(2, 35), ' ');
    // Help line 0 of line 0 starts at window column 5: screen column 6.
    EXPECT_EQ(s.attr(21, 5), form) << "blank before a help text";
    EXPECT_EQ(s.attr(21, 6), prompt) << "help text";
    // Column 6 + 62 is the 63rd character of that help text, and the column after it falls back to
    // the form attribute.
    EXPECT_EQ(s.attr(21, 6 + 62), prompt) << "last character of a 63-character help text";
    EXPECT_EQ(s.attr(21, 6 + 63), form) << "blank after a help text";
    // The characters 0xDD and 0xDE in the bottom border bracket the hint at columns 21 and 58.
    EXPECT_EQ(s.ch(24, 21), 0xDD);
    EXPECT_EQ(s.ch(24, 58), 0xDE);
    EXPECT_EQ(s.attr(24, 30), form) << "the hint takes the border attribute";
    EXPECT_TRUE(s.v.cursor_visible);
    EXPECT_EQ(s.v.cursor_row, 1);
    EXPECT_EQ(s.v.cursor_col, 36);
}

TEST(form_screens, help_screen_gives_back_exactly_what_it_covered)
{
    fwsetup_run r;
    r.write_program(sample_fw());
    r.con.key(key::space).keys({key::down, key::down, key::down}).snap().key(key::f1).snap();
    r.con.key(key::escape).snap().keys({key::f10, key::shift_n, key::enter});
    r.run();
    ASSERT_EQ(r.con.snapshots.size(), 3u);
    const screen_snapshot &before = r.con.snapshots[0], &help = r.con.snapshots[1], &after = r.con.snapshots[2];
    EXPECT_EQ(after.text(), before.text());
    EXPECT_EQ(memcmp(after.v.attrs, before.v.attrs, sizeof before.v.attrs), 0);
    EXPECT_FALSE(help.v.cursor_visible) << "no cursor while the help window is up";
    EXPECT_TRUE(after.v.cursor_visible);
    EXPECT_EQ(after.v.cursor_row, 4);
    // Escape on the form is refused with a tone (see the move cases below); here it only closes
    // the help window.
    EXPECT_EQ(r.con.tones(), 0) << "the key that closes the help screen does nothing else";
}

TEST(form_keys, moves_and_refusals)
{
    // Each case lists the keys pressed after Space leaves the opening screen, the line the marker
    // must end on, and how many tones the refused keys sound.
    struct move_case {
        const char* what;
        std::vector<uint16_t> keys;
        int line;
        int tones;
    };
    const move_case cases[] = {
        {"Down", {key::down}, 1, 0},
        {"Enter", {key::enter, key::enter}, 2, 0},
        {"Up on line 0", {key::up}, 0, 1},
        {"Down then Up", {key::down, key::down, key::up}, 1, 0},
        {"End", {key::end}, 19, 0},
        {"End, End", {key::end, key::end}, 19, 0},
        {"Home on line 0", {key::home}, 0, 0},
        {"End then Home", {key::end, key::home}, 0, 0},
        {"Down on line 19", {key::end, key::down}, 19, 1},
        {"Enter on line 19", {key::end, key::enter}, 19, 1},
        {"Left, Esc, Tab, Backspace refused", {key::left, key::escape, key::tab, key::backspace}, 0, 4},
        {"F2, F11, PgUp, Ctrl-C refused", {key::f2, key::f11, key::page_up, key::ctrl_c}, 0, 4},
        {"punctuation refused", {ascii_key('!'), ascii_key('.'), ascii_key('\\')}, 0, 3},
        {"a key the PC lacks refused", {key::down, key::unknown}, 1, 1},
    };
    for (const move_case& c : cases) {
        fwsetup_run r;
        r.write_program(sample_fw());
        r.con.key(key::space);
        for (uint16_t k : c.keys)
            r.con.key(k);
        r.con.snap().keys({key::f10, key::shift_n, key::enter});
        r.run();
        ASSERT_EQ(r.con.snapshots.size(), 1u) << c.what;
        EXPECT_EQ(marker_line(r.con.snapshots[0]), c.line) << c.what;
        EXPECT_EQ(r.con.tones(), c.tones) << c.what;
        // In each case the cursor follows the marker to the value column, screen column 36, of its
        // line.
        EXPECT_EQ(r.con.snapshots[0].v.cursor_row, c.line + 1) << c.what;
        EXPECT_EQ(r.con.snapshots[0].v.cursor_col, 36) << c.what;
    }
}

TEST(form_keys, a_refused_key_throws_away_what_was_typed_ahead)
{
    const std::pair<uint16_t, bool> cases[] = {
        {key::left, false}, {key::left, true}, {key::unknown, false}, {key::unknown, true},
    };
    for (const auto& [refused, q] : cases) {
        SCOPED_TRACE(refused);
        fwsetup_run r;
        r.write_program(sample_fw());
        r.con.key(key::space).key(refused).ahead(key::down).ahead(key::down).snap();
        r.con.keys({key::f10, key::shift_n, key::enter});
        // -q only silences the tone; the typed-ahead keys are lost either way.
        r.run(q ? std::vector<std::string>{"-q"} : std::vector<std::string>{});
        EXPECT_EQ(marker_line(r.con.snapshots.at(0)), 0) << "the Downs typed ahead are lost";
        EXPECT_EQ(r.con.tones(), q ? 0 : 1);
        if (!q) {
            EXPECT_EQ(r.con.sounds.at(0).hz, 230);
            EXPECT_EQ(r.con.sounds.at(0).ticks, 3);
        }
    }
}

TEST(form_keys, only_a_lone_lower_case_q_is_quiet)
{
    // Every argument list but the scripting interface's (its first argument
    // begins with "--") runs the form, as batch files written for the DOS
    // program may expect; only exactly "-q" silences the tone.
    struct quiet_case {
        std::vector<std::string> args;
        int tones;
    };
    const quiet_case cases[] = {
        {{"-q"}, 0},      {{}, 1},         {{"-Q"}, 1},          {{"-q", "x"}, 1},      {{"x", "-q"}, 1},
        {{"q"}, 1},       {{"-q", "-q"}, 1}, {{"foo"}, 1},       {{"/q"}, 1},           {{"/?"}, 1},
        {{"port=2"}, 1},  {{""}, 1},       {{"-"}, 1},           {{"-list"}, 1},        {{"-q", "--list"}, 1},
        {{"-", "--set", "port=2"}, 1},
    };
    for (const quiet_case& c : cases) {
        fwsetup_run r;
        r.write_program(sample_fw());
        r.con.keys({key::space, key::up, key::f10, key::shift_n, key::enter});
        std::string what = "fwsetup";
        for (const std::string& a : c.args)
            what += " [" + a + "]";
        EXPECT_EQ(r.run(c.args), 1) << what;
        EXPECT_EQ(r.con.tones(), c.tones) << what;
        // The whole key script is consumed, the screen was presented, nothing is printed to either
        // stream, and after answering N the folder still holds only the unchanged program file.
        EXPECT_TRUE(r.con.script_done()) << what;
        EXPECT_GT(r.con.presents, 0) << what;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_EQ(r.err, "") << what;
        EXPECT_TRUE(r.read("fw.exe") == sample_fw()) << what << ": answered N";
        EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"}) << what;
    }
}

// The text a line shows for a block changed by set, in a program file of
// file_size bytes.
std::string value_shown(int line, const std::function<void(uint8_t*)>& set, int file_size = 40000)
{
    fwsetup_run r;
    // The block is edited in the program bytes at sample_block_at before the file is written, so
    // the form reads the change from disk.
    std::vector<uint8_t> fw = sample_fw(file_size);
    set(fw.data() + sample_block_at());
    r.write_program(fw);
    r.con.key(key::space).snap().keys({key::f10, key::shift_n, key::enter});
    r.run();
    // Snapshot 0 is taken just after Space, so it shows the form built from the edited block.
    return shown(r.con.snapshots.at(0), line);
}

TEST(form_texts, made_from_the_block)
{
    struct text_case {
        const char* what;
        int line;
        std::function<void(uint8_t*)> set;
        std::string shown;
    };
    auto word = [](int offset, int v) { return [=](uint8_t* b) { block_set_word(b, offset, v); }; };
    auto str = [](int offset, int size, const char* t) { return [=](uint8_t* b) { block_set_string(b, offset, size, t); }; };
    // The port index shows one more than stored (0 as 1, -2 as -1), a scan code without a table
    // entry shows 0x7F, and the fourth path is read from drive word + 6 and pattern field + 39,
    // entry 3 of 13-byte fields; rows with an empty setter show the sample block's own texts.
    const text_case cases[] = {
        {"mask 12", 0, word(cb::hotkey_shift_mask, 12), "Ctrl + Alt"},
        {"mask 0 shows nothing", 0, word(cb::hotkey_shift_mask, 0), ""},
        {"scan 1E", 1, word(cb::hotkey_scan_code, 0x1E), "A"},
        {"scan 29 is the double quote", 1, word(cb::hotkey_scan_code, 0x29), "\""},
        {"scan without an entry", 1, word(cb::hotkey_scan_code, 0x3B), "\x7F"},
        {"scan 0", 1, word(cb::hotkey_scan_code, 0), ""},
        {"flag 2 is P", 2, word(cb::port_is_parallel, 2), "P"},
        {"flag 0 is S", 2, word(cb::port_is_parallel, 0), "S"},
        {"port index 0", 3, word(cb::port_index, 0), "1"},
        {"port index -2", 3, word(cb::port_index, -2), "-1"},
        {"flag -1 is Y", 4, word(cb::ignore_port_status, -1), "Y"},
        {"path", 5, [](uint8_t*) {}, "C:\\FONTS\\*.SFP"},
        {"drive 0 hides dir and pattern", 5, word(cb::font_drive, 0), ""},
        {"fourth path", 8, [](uint8_t* b) { block_set_word(b, cb::font_drive + 6, 26); block_set_string(b, cb::font_pattern + 39, 13, "X.Y"); }, "Z:X.Y"},
        {"negative id", 10, word(cb::first_font_id, -32768), "-32768"},
        {"zero memory", 13, word(cb::printer_memory_kb, 0), "0"},
        {"swap path", 15, [](uint8_t*) {}, "C:\\TEMP\\"},
        {"empty swap path", 15, str(cb::swap_path, cb::swap_path_size, ""), ""},
        {"flag 0 is N", 19, word(cb::landscape_fonts, 0), "N"},
    };
    for (const text_case& c : cases)
        EXPECT_EQ(value_shown(c.line, c.set), c.shown) << c.what;
}

TEST(form_texts, long_texts_are_clipped_at_the_window_edge)
{
    std::string dir = "\\" + std::string(62, 'D') + "\\";
    std::string shown = value_shown(6, [&](uint8_t* b) {
        block_set_string(b, cb::font_dir + 65, 65, dir.c_str());
        block_set_string(b, cb::font_pattern + 13, 13, "PPPPPPPP.PPP");
    });
    EXPECT_EQ(shown, ("D:" + dir + "PPPPPPPP.PPP").substr(0, 43));
    // A swap path without a NUL in its field runs on to the next NUL.
    std::string swap = value_shown(15, [](uint8_t* b) { memset(b + cb::swap_path, 'S', 60); b[cb::swap_path + 60] = 0; });
    EXPECT_EQ(swap, std::string(43, 'S'));
}

// The swap path is read up to its NUL or to the end of the bytes read,
// whichever comes first; all of it fits the line.
TEST(form_texts, swap_path_at_the_end_of_the_file)
{
    // At a file size of block_end, the block is the last thing in the file.
    const int block_end = sample_block_at() + cb::extent;
    const struct {
        const char* what;
        int length;  // non-NUL bytes from the field's start
        int file_size;
        std::string shown;
    } cases[] = {
        {"41 bytes end the file", 41, block_end, std::string(41, 'S')},
        {"40 bytes and the NUL end the file", 40, block_end, std::string(40, 'S')},
        {"41 bytes then a NUL", 41, block_end + 1, std::string(41, 'S')},
    };
    // The rows take the swap field to run 41 bytes to the block's end: a NUL after 41 bytes falls
    // outside a file of block_end bytes, while after 40 bytes it is the file's last byte.
    for (const auto& c : cases) {
        std::string swap = value_shown(15, [&](uint8_t* b) {
            memset(b + cb::swap_path, 'S', static_cast<size_t>(c.length));
            // The NUL is written only where it lands inside a file of c.file_size bytes.
            if (cb::swap_path + c.length < c.file_size - sample_block_at())
                b[cb::swap_path + c.length] = 0;
        }, c.file_size);
        EXPECT_EQ(swap, c.shown) << c.what;
    }
}
}  // namespace
