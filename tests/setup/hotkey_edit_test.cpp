// The hot-key lines of the form: stepping through the shift combinations,
// choosing the data key, and the words saved at offsets 28, 30 and 32.
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include "fwsetup_run.h"
#include "set_check.h"
#include "platform/keys.h"
#include "setup/config_block.h"

namespace {
using step = script_step;

// One run: the block of the sample file changed by before, the keys typed
// after the opening screen (a snap step photographs the screen at that
// point), then F10 and Enter to save.
struct hotkey_run {
    fwsetup_run r;
    // The sample file as written before the run, with its block already changed by before;
    // expect_saved builds its expected bytes from it.
    std::vector<uint8_t> original;

    hotkey_run(const std::function<void(uint8_t*)>& before, const std::vector<step>& steps)
    {
        original = sample_fw();
        // before may be null, and then the sample block stays as sample_fw made it.
        if (before)
            before(original.data() + sample_block_at());
        r.write_program(original);
        r.con.key(key::space);
        play(r.con, steps);
        // This snap is taken at the key wait before F10, so last() shows the form exactly as the
        // steps left it.
        r.con.snap().keys({key::f10, key::enter});
        r.run();
        // Not fatal, so the checks that follow still run and report their own differences.
        EXPECT_FALSE(r.exhausted) << r.exhausted_screen;
    }
    const screen_snapshot& last() const { return r.con.snapshots.back(); }
    // The saved file against the original with these words changed.
    void expect_saved(std::vector<std::pair<int, int>> words, const std::string& what) const
    {
        // Starting from the original means every word not listed must come back byte for byte
        // unchanged.
        std::vector<uint8_t> expected = original;
        for (auto [offset, value] : words)
            block_set_word(expected.data() + sample_block_at(), offset, value);
        std::vector<uint8_t> saved = r.read("fw.exe");
        EXPECT_TRUE(saved == expected) << what << ": " << first_difference(saved, expected);
    }
};

// A before hook that stores m as the shift mask word of the block.
auto mask(int m)
{
    return [=](uint8_t* b) { block_set_word(b, cb::hotkey_shift_mask, m); };
}

TEST(hotkey_shift, the_cycle_from_a_stored_mask)
{
    struct cycle_case {
        int stored;
        const char* before;  // what line 0 shows at first
        int presses;
        const char* during;  // after the presses
    };
    // The table expects a mask from 1 to 15 to step to the next one and wrap from 15 to 1, while
    // any other stored value shows only its low four bits and restarts the cycle at 1: 7 after 16
    // presses goes 8 to 15, then 1 on the ninth press, and lands on 8 (Alt); 17 shows R-Shift and
    // one press gives R-Shift again.
    const cycle_case cases[] = {
        {3, "R-Shift + L-Shift", 1, "Ctrl"},
        {1, "R-Shift", 2, "R-Shift + L-Shift"},
        {12, "Ctrl + Alt", 3, "R-Shift + L-Shift + Ctrl + Alt"},
        {15, "R-Shift + L-Shift + Ctrl + Alt", 1, "R-Shift"},
        {14, "L-Shift + Ctrl + Alt", 2, "R-Shift"},
        {7, "R-Shift + L-Shift + Ctrl", 16, "Alt"},
        {0, "", 1, "R-Shift"},
        {16, "", 2, "L-Shift"},
        {17, "R-Shift", 1, "R-Shift"},
        {0x1C, "Ctrl + Alt", 12, "Ctrl + Alt"},
        {-1, "R-Shift + L-Shift + Ctrl + Alt", 1, "R-Shift"},
        {-32768, "", 4, "Ctrl"},
    };
    // Turns shown text back into its mask by trying each of 1 to 15; it gives -1 for text no mask
    // produces, such as the empty line.
    auto mask_of = [](const char* text) {
        for (int m = 1; m <= 15; m++) {
            char t[36];
            shift_mask_text(m, t);
            if (std::string(t) == text)
                return m;
        }
        return -1;
    };
    for (const cycle_case& c : cases) {
        // A snap before and after the presses plus the constructor's final one make the three
        // snapshots the ASSERT below counts.
        std::vector<step> keys = {snap};
        for (int i = 0; i < c.presses; i++)
            keys.push_back(key::space);
        keys.push_back(snap);
        keys.push_back(key::enter);
        hotkey_run h(mask(c.stored), keys);
        const std::string what = std::to_string(c.stored) + " pressed " + std::to_string(c.presses);
        ASSERT_EQ(h.r.con.snapshots.size(), 3u) << what;
        EXPECT_EQ(shown(h.r.con.snapshots[0], 0), c.before) << what;
        EXPECT_EQ(shown(h.r.con.snapshots[1], 0), c.during) << what;
        EXPECT_EQ(shown(h.last(), 0), c.during) << what << ": kept after Enter";
        // Enter ends the cycle and moves the marker down to the data key line.
        EXPECT_EQ(marker_line(h.last()), 1) << what;
        EXPECT_EQ(h.r.con.tones(), 0) << what;
        h.expect_saved({{cb::hotkey_shift_mask, mask_of(c.during)}}, what);
        // A script stepping to the same text stores the same mask, also
        // when the line shows that text already.
        expect_set(0, {c.during}, h.original, h.r.read("fw.exe"), what);
    }
}

TEST(hotkey_shift, escape_keeps_the_mask_and_the_next_cycle_goes_on_from_the_last_shown)
{
    hotkey_run h(mask(3), {key::space, key::space, key::escape, snap, key::up, key::space, snap, key::enter});
    ASSERT_EQ(h.r.con.snapshots.size(), 3u);
    const screen_snapshot& after_escape = h.r.con.snapshots[0];
    EXPECT_EQ(shown(after_escape, 0), "R-Shift + L-Shift");
    EXPECT_EQ(marker_line(after_escape), 1);
    EXPECT_EQ(shown(h.r.con.snapshots[1], 0), "L-Shift + Ctrl") << "5 was shown last, so 6 comes next";
    EXPECT_EQ(marker_line(h.last()), 1);
    EXPECT_EQ(h.r.con.tones(), 0);
    h.expect_saved({{cb::hotkey_shift_mask, 6}}, "after Escape and a new cycle");
}

TEST(hotkey_shift, escape_alone_saves_the_file_unchanged)
{
    // The sample mask shows Ctrl + Alt; three presses reach 15, and Escape brings the shown text
    // and the stored word back to the sample's.
    hotkey_run h(nullptr, {key::space, key::space, key::space, key::escape});
    EXPECT_EQ(shown(h.last(), 0), "Ctrl + Alt");
    h.expect_saved({}, "Escape");
}

TEST(hotkey_shift, refused_keys)
{
    // Handed over by the form: no edit starts, the marker stays.
    hotkey_run handed(nullptr, {"a1", key::right, key::insert, key::del, key::shift_tab});
    // "a1" is two keys, so there are six keys in all, each refused with one tone.
    EXPECT_EQ(handed.r.con.tones(), 6);
    EXPECT_EQ(marker_line(handed.last()), 0);
    EXPECT_EQ(shown(handed.last(), 0), "Ctrl + Alt");
    handed.expect_saved({}, "handed keys");
    // While cycling: the cycle goes on.
    hotkey_run cycling(nullptr, {key::space, "x", key::f1, key::down, key::tab, key::unknown, key::space, key::enter});
    // The five keys between the two spaces each beep without ending the cycle, so the two presses
    // take the sample's Ctrl + Alt to mask 14.
    EXPECT_EQ(cycling.r.con.tones(), 5);
    EXPECT_EQ(shown(cycling.last(), 0), "L-Shift + Ctrl + Alt");
    cycling.expect_saved({{cb::hotkey_shift_mask, 14}}, "cycling");
}

TEST(hotkey_data, accepted_and_refused_keys)
{
    struct data_case {
        const char* what;
        std::vector<step> keys;  // on line 1
        // Expected words use the US scan code together with the upper-case character, as in 'a'
        // giving 0x1E and 'A'.
        int scan, ch;            // stored; 0 for unchanged
        const char* shown;
        int marker;
        int tones;
        // 0x21 is shown as F, which is why refused rows expect F to remain.
        int stored_scan = 0x21;  // before the run
        script_value script = {};
    };
    const data_case cases[] = {
        {"a letter, upper-cased", {"a", key::enter}, 0x1E, 'A', "A", 2, 0, 0x21, {"a"}},
        {"an upper-case letter with Down", {"M", key::down}, 0x32, 'M', "M", 2, 0, 0x21, {"M"}},
        {"a digit with Up: the next field", {"7", key::up}, 0x08, '7', "7", 2, 0, 0x21, {"7"}},
        {"the space bar", {key::space, key::tab}, 0x39, ' ', "", 2, 0, 0x21, {" "}},
        {"an emptied position is the space bar", {key::del, key::enter}, 0x39, ' ', "", 2, 0, 0x21, {""}},
        {"the double quote", {key::del, "\"", key::enter}, 0x29, '"', "\"", 2, 0, 0x21, {"\""}},
        {"the apostrophe", {key::insert, "'", key::enter}, 0x28, '\'', "'", 2, 0, 0x21, {"'"}},
        {"the backslash", {key::right, key::del, "\\", key::enter}, 0x2B, '\\', "\\", 2, 0, 0x21, {"\\"}},
        {"the exclamation mark is refused", {key::del, "!", key::enter}, 0, 0, "F", 1, 1, 0x21, {"!", refused}},
        {"the at sign is refused", {key::del, "@", key::enter}, 0, 0, "F", 1, 1, 0x21, {"@", refused}},
        {"the grave accent is refused", {key::del, "`", key::enter}, 0, 0, "F", 1, 1, 0x21, {"`", refused}},
        {"a refused key, then another try", {key::del, "~", key::enter, "b", key::enter}, 0x30, 'B', "B", 2, 1},
        {"Escape", {"z", key::escape}, 0, 0, "F", 1, 0},
        {"Escape on an empty field blanks the typed cell", {"z", key::escape}, 0, 0, "", 1, 0, 0},
        {"Shift-Tab handed stores the shown key again", {key::shift_tab}, 0x21, 'F', "F", 2, 0, 0x21, {"F"}},
        {"Shift-Tab handed to an empty field gives the space bar", {key::shift_tab}, 0x39, ' ', "", 2, 0, 0},
        {"Shift-Tab handed to a key without an entry is refused", {key::shift_tab}, 0, 0, "\x7F", 1, 1, 0x3B},
    };
    for (const data_case& c : cases) {
        // Down moves from the shift line to the data key line before the row's own keys.
        std::vector<step> keys = {key::down};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        hotkey_run h([&](uint8_t* b) { block_set_word(b, cb::hotkey_scan_code, c.stored_scan); }, keys);
        EXPECT_EQ(shown(h.last(), 1), c.shown) << c.what;
        EXPECT_EQ(marker_line(h.last()), c.marker) << c.what;
        EXPECT_EQ(h.r.con.tones(), c.tones) << c.what;
        // A scan of 0 marks rows where the file must be saved unchanged.
        if (c.scan)
            h.expect_saved({{cb::hotkey_scan_code, c.scan}, {cb::hotkey_char, c.ch}}, c.what);
        else
            h.expect_saved({}, c.what);
        // The file compared is the saved one only when the row's value is marked taken; otherwise
        // it is the original.
        if (c.script.value)
            expect_set(1, c.script, h.original, c.script.taken ? h.r.read("fw.exe") : h.original, c.what);
    }
}

TEST(hotkey, a_whole_hot_key_set_and_saved)
{
    hotkey_run h(nullptr, {key::space, key::enter, "k", key::enter});
    EXPECT_EQ(shown(h.last(), 0), "R-Shift + Ctrl + Alt");
    EXPECT_EQ(shown(h.last(), 1), "K");
    EXPECT_EQ(marker_line(h.last()), 2);
    const std::vector<uint8_t> saved = h.r.read("fw.exe");
    // Raw offsets 28, 30 and 32 check the same words that expect_saved sets through the cb names,
    // tying those names to these positions.
    EXPECT_EQ(word_at(saved, sample_block_at(), 28), 13);
    EXPECT_EQ(word_at(saved, sample_block_at(), 30), 0x25);
    EXPECT_EQ(word_at(saved, sample_block_at(), 32), 0x4B);
    h.expect_saved({{28, 13}, {30, 0x25}, {32, 0x4B}}, "whole hot key");
}
}  // namespace
