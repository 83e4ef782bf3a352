// fwsetup from scripts: --list, --set and --set-from run in-process in a
// scratch folder, without a terminal and without a key from the user.
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include "fwsetup_run.h"
#include "platform/capacity.h"
#include "platform/linux/file_ops.h"
#include "platform/keys.h"
#include "setup/config_block.h"
#include "setup/form_lines.h"

namespace {
// The exact --list output for the sample program file: one NAME=VALUE line per form line, in form
// order, each ending in a newline. It is the expected output of --list, and
// a_list_from_elsewhere_sets_every_line writes it as a settings file unchanged, which works
// because --list output and --set-from input share one format.
const char sample_list[] =
    "hotkey-shift=Ctrl + Alt\n"
    "hotkey-key=F\n"
    "port-type=P\n"
    "port=1\n"
    "ignore-port-status=N\n"
    "path1=C:\\FONTS\\*.SFP\n"
    "path2=D:\\PCL\\*.SFT\n"
    "path3=\n"
    "path4=\n"
    "beep=Y\n"
    "first-id=100\n"
    "window-column=10\n"
    "window-row=5\n"
    "printer-memory=512\n"
    "swap-type=0\n"
    "swap-path=C:\\TEMP\\\n"
    "mouse=N\n"
    "windows=N\n"
    "decompress=Y\n"
    "landscape=N\n";

void write_text(const fwsetup_run& r, const char* name, const std::string& text)
{
    // Binary mode writes "\r\n" and other bytes exactly as given, which the CRLF and NUL cases
    // below depend on.
    FILE* f = fopen(r.path(name).c_str(), "wb");
    // The length comes from text.size(), not from a terminating NUL, so a string holding embedded
    // NUL bytes, as in settings_files_refused, reaches the file whole.
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

// The sample with words and strings of its block changed.
std::vector<uint8_t> sample_with(const std::function<void(uint8_t*)>& change, int size = 40000)
{
    // The change function gets a pointer to the config block inside the sample, so the cb::
    // offsets it uses are relative to the block, not to the file.
    std::vector<uint8_t> p = sample_fw(size);
    // An empty std::function, as the nullptr entries of the case tables give, leaves the sample
    // exactly as sample_fw builds it.
    if (change)
        change(p.data() + sample_block_at());
    return p;
}

// Bytes that would act on a terminal: every control byte but the line end.
bool holds_control_bytes(const std::string& text)
{
    // The cast matters where char is signed: byte C3h would read as -61, fall below 20h and count
    // as a control byte, although the listing's UTF-8 text is allowed to hold such bytes.
    for (char c : text)
        if ((static_cast<uint8_t>(c) < 0x20 && c != '\n') || c == 0x7F)
            return true;
    return false;
}

TEST(settings_script, list_prints_the_form_texts_in_form_order)
{
    fwsetup_run r;
    r.write_program(sample_fw());
    // A stamp is taken rather than relying on the bytes alone, because a rewrite that stores
    // identical bytes would still change the stamp.
    const std::string before = r.stamp("fw.exe");
    EXPECT_EQ(r.run({"--list"}), 0);
    EXPECT_EQ(r.out, sample_list);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"}) << "only read";
    EXPECT_EQ(r.stamp("fw.exe"), before);
    EXPECT_EQ(r.con.keys_read, 0);
    EXPECT_EQ(r.con.presents, 0) << "no screen";
    // Ties the listing to the form_lines table: each of its field_count names must be present,
    // followed by "=".
    for (int line = 0; line < field_count; line++)
        EXPECT_NE(r.out.find(std::string(form_lines[line].name) + "="), std::string::npos);
}

// --list fed back to --set-from succeeds on every block. On a block the form
// could have written it changes nothing and does not rewrite fw.exe; on
// another, each line the form's editor takes gets the form's bytes, and a
// line whose shown value the editor refuses stays as stored.
TEST(settings_script, a_listing_fed_back)
{
    // word and swap each return a closure that changes one thing in a block, so a case can
    // describe its block and its form result in one short entry.
    auto word = [](int offset, int v) { return [=](uint8_t* b) { block_set_word(b, offset, v); }; };
    auto swap = [](const char* text) {
        return [=](uint8_t* b) { block_set_string(b, cb::swap_path, cb::swap_path_size, text); };
    };
    // block builds the listed file from the sample; form is applied on top of block to get the
    // bytes --set-from must leave; listed holds whole lines the listing must contain; size is the
    // program file size handed to sample_with.
    struct round_trip_case {
        const char* what;
        std::function<void(uint8_t*)> block;  // the sample's block changed so
        std::function<void(uint8_t*)> form;   // what the form's editors store; nullptr: nothing
        std::vector<std::string> listed = {};  // lines of the listing
        int size = 40000;
    };
    // Worked example for the mask cases: 1Ch = 16 + 8 + 4. Elsewhere Ctrl + Alt is stored as 12
    // and R-Shift as 1, so bit 16 has no name. That mask is listed as Ctrl + Alt, and feeding it
    // back stores 12. Likewise 17 lists as R-Shift and stores 1. Drive words count from A as 1 (C:
    // stores 3, D: 4, E: 5 below), so 200 gives 'A' + 199 = 264, whose low byte 08h is listed as
    // <08>.
    const round_trip_case cases[] = {
        {"the sample", nullptr, nullptr, {"path1=C:\\FONTS\\*.SFP"}},
        {"a program file longer than two chunks", nullptr, nullptr, {}, 70000},
        {"a path the form stored without a drive: not used, its folder and pattern kept",
         word(cb::font_drive + 2, 0), nullptr, {"path2="}},
        {"a mask without a named bit", word(cb::hotkey_shift_mask, 0), nullptr, {"hotkey-shift="}},
        {"a swap path with blanks at its end", swap("C:\\TEMP\\  "), nullptr, {"swap-path=C:\\TEMP\\<20><20>"}},
        {"a blank inside a path",
         [](uint8_t* b) { block_set_string(b, cb::font_dir, cb::font_dir_size, "\\MY FONTS\\"); }, nullptr,
         {"path1=C:\\MY FONTS\\*.SFP"}},
        {"control bytes and bytes of 80h-FFh in strings",
         [](uint8_t* b) {
             // Raw escape sequences inside a stored string must come out as <XX> text in the
             // listing, never as bytes a terminal would act on.
             block_set_string(b, cb::font_dir, cb::font_dir_size, "\\\x1b[2J\x1b]2;x\x07\\");
             block_set_string(b, cb::font_pattern, cb::font_pattern_size, "\x82T\xe9.SF\x7f");
             block_set_string(b, cb::swap_path, cb::swap_path_size, "C:\\\x9b" "2J\\\t");
         },
         nullptr, {"path1=C:\\<1B>[2J<1B>]2;x<07>\\\xc3\xa9T\xce\x98.SF<7F>", "swap-path=C:\\\xc2\xa2" "2J\\<09>"}},
        {"a < in a path",
         [](uint8_t* b) { block_set_string(b, cb::font_dir + cb::font_dir_size, cb::font_dir_size, "\\A<1B>\\"); },
         nullptr, {"path2=D:\\A<3C>1B>\\*.SFT"}},
        {"a drive word that gives a control byte", word(cb::font_drive, 200), nullptr, {"path1=<08>:\\FONTS\\*.SFP"}},
        {"values out of the form's range",
         [](uint8_t* b) {
             // These words are outside what the form's editors accept. Port index 7 is listed as
             // 8, since the listing shows the index plus one (port=2 stores 1 elsewhere). The
             // listed values must still be taken back unchanged.
             block_set_word(b, cb::first_font_id, -5);
             block_set_word(b, cb::port_index, 7);
             block_set_word(b, cb::swap_type, 12);
             block_set_word(b, cb::window_column, 99);
             block_set_word(b, cb::printer_memory_kb, 12345);
             block_set_word(b, cb::hotkey_scan_code, 0x3B);
             block_set_string(b, cb::swap_path, cb::swap_path_size, "NOWHERE");
         },
         nullptr, {"first-id=-5", "port=8", "swap-type=12", "window-column=99", "hotkey-key=<7F>", "swap-path=NOWHERE"}},
        {"a flag of 2, which the form's Y stores as 1", word(cb::beep_on_error, 2), word(cb::beep_on_error, 1),
         {"beep=Y"}},
        {"a mask of 1Ch, shown as Ctrl + Alt", word(cb::hotkey_shift_mask, 0x1C), word(cb::hotkey_shift_mask, 12),
         {"hotkey-shift=Ctrl + Alt"}},
        {"a mask of 17, shown as R-Shift", word(cb::hotkey_shift_mask, 17), word(cb::hotkey_shift_mask, 1)},
        {"a data key with a character of its own: hotkey-key==",
         [](uint8_t* b) {
             block_set_word(b, cb::hotkey_scan_code, 0x0D);
             block_set_word(b, cb::hotkey_char, '=');
         },
         nullptr, {"hotkey-key=="}},
    };
    // Each case gets a fresh scratch folder and program file, so nothing carries over from one
    // case to the next.
    for (const round_trip_case& c : cases) {
        const std::vector<uint8_t> program = sample_with(c.block, c.size);
        fwsetup_run r;
        r.write_program(program);
        // ASSERT rather than EXPECT: without a listing, every later step of this case would be
        // meaningless, so a failure here stops the whole test.
        ASSERT_EQ(r.run({"--list"}), 0) << c.what;
        const std::string listed = r.out;
        for (const std::string& line : c.listed)
            EXPECT_NE(("\n" + listed).find("\n" + line + "\n"), std::string::npos) << c.what << ": " << line << "\n"
                                                                                  << listed;
        EXPECT_FALSE(holds_control_bytes(listed)) << c.what;
        write_text(r, "site.txt", listed);
        const std::string before = r.stamp("fw.exe");
        EXPECT_EQ(r.run({"--set-from", "site.txt"}), 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(r.err, "") << c.what;
        // Order matters: form runs after block because it overwrites words block set, as in the
        // flag case where block stores 2 and the form's Y stores 1.
        const std::vector<uint8_t> expected = sample_with(
            [&](uint8_t* b) {
                if (c.block)
                    c.block(b);
                if (c.form)
                    c.form(b);
            },
            c.size);
        EXPECT_TRUE(r.read("fw.exe") == expected) << c.what << ": " << first_difference(r.read("fw.exe"), expected);
        // The stamp check applies only when the form would store nothing new; otherwise a rewrite
        // is expected.
        if (!c.form) {
            EXPECT_EQ(r.stamp("fw.exe"), before) << c.what << ": rewritten, though the form would change nothing";
        }
        const std::string after = r.stamp("fw.exe");
        // Every line set back on its own, by --set, changes nothing more.
        std::vector<std::string> args;
        // Each listed line becomes a "--set" argument without its newline, and all of them go into
        // a single run.
        for (size_t at = 0; at < listed.size();) {
            size_t end = listed.find('\n', at);
            args.push_back("--set");
            args.push_back(listed.substr(at, end - at));
            at = end + 1;
        }
        EXPECT_EQ(r.run(args), 0) << c.what << ": " << r.err;
        // Setting every line a second time must not rewrite fw.exe, because each value now equals
        // what is stored.
        EXPECT_EQ(r.stamp("fw.exe"), after) << c.what;
        // The listing after both runs is byte-identical to the first, so no value drifted on the
        // way through.
        ASSERT_EQ(r.run({"--list"}), 0);
        EXPECT_EQ(r.out, listed) << c.what;
        // Only the program and the settings file remain: no fw.tmp is left behind by either run.
        EXPECT_EQ(r.files(), (std::vector<std::string>{"fw.exe", "site.txt"})) << c.what;
    }
}

TEST(settings_script, a_list_from_elsewhere_sets_every_line)
{
    // Each line of the sample set on a file whose block holds other values:
    // the same bytes as the sample's block afterwards.
    const std::vector<uint8_t> elsewhere = sample_with([](uint8_t* b) {
        // These words differ from the sample on many lines at once, so any line --set-from skipped
        // would leave a byte that differs from sample_fw().
        block_set_word(b, cb::hotkey_shift_mask, 3);
        block_set_word(b, cb::hotkey_scan_code, 0x1E);
        block_set_word(b, cb::hotkey_char, 'A');
        block_set_word(b, cb::port_is_parallel, 0);
        block_set_word(b, cb::port_index, 2);
        block_set_word(b, cb::ignore_port_status, 1);
        block_set_word(b, cb::beep_on_error, 0);
        block_set_word(b, cb::first_font_id, 7);
        block_set_word(b, cb::window_column, 0);
        block_set_word(b, cb::printer_memory_kb, 1024);
        block_set_word(b, cb::swap_type, 4);
        block_set_string(b, cb::swap_path, cb::swap_path_size, "E:\\SWAP\\");
        block_set_word(b, cb::mouse_enabled, 1);
        block_set_word(b, cb::decompress_fonts, 0);
    });
    fwsetup_run r;
    r.write_program(elsewhere);
    write_text(r, "site.txt", sample_list);
    EXPECT_EQ(r.run({"--set-from", "site.txt"}), 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // Comparing with the whole sample file checks both the block and every byte around it.
    EXPECT_TRUE(r.read("fw.exe") == sample_fw()) << first_difference(r.read("fw.exe"), sample_fw());
    EXPECT_EQ(r.files(), (std::vector<std::string>{"fw.exe", "site.txt"}));
}

// Values the form's editors take, and what they store.
TEST(settings_script, values_taken_as_the_form_takes_them)
{
    // Builds one change function that writes several (offset, value) word pairs in the order
    // given.
    auto words = [](std::vector<std::pair<int, int>> w) {
        return [=](uint8_t* b) {
            for (auto [offset, v] : w)
                block_set_word(b, offset, v);
        };
    };
    // args is the complete command line of one run; stored changes the sample into the bytes
    // expected afterwards, and nullptr means no change.
    struct taken_case {
        std::vector<std::string> args;
        std::function<void(uint8_t*)> stored;
    };
    const taken_case cases[] = {
        // The README's example, names in any case, the last value counting.
        {{"--set", "PORT=2", "--set", "Path1=D:\\FONTS\\*.SFT", "--set", "swap-TYPE=3", "--set", "port=3"},
         [](uint8_t* b) {
             // port=3 was the last port value given, and stores index 2. Path1=D:\FONTS\*.SFT is
             // split into drive word 4, folder "\FONTS\" and pattern "*.SFT".
             block_set_word(b, cb::port_index, 2);
             block_set_word(b, cb::font_drive, 4);
             block_set_string(b, cb::font_dir, cb::font_dir_size, "\\FONTS\\");
             block_set_string(b, cb::font_pattern, cb::font_pattern_size, "*.SFT");
             block_set_word(b, cb::swap_type, 3);
         }},
        // The shift names in any case, as the other lines take their letters.
        {{"--set", "hotkey-shift=l-SHIFT + alt", "--set", "port-type=s", "--set", "beep=n"},
         words({{cb::hotkey_shift_mask, 10}, {cb::port_is_parallel, 0}, {cb::beep_on_error, 0}})},
        {{"--set", "hotkey-shift=ctrl + alt"}, nullptr},
        // Split at the first "=": the value may be one.
        {{"--set", "hotkey-key=="}, words({{cb::hotkey_scan_code, 0x0D}, {cb::hotkey_char, '='}})},
        {{"--set", "hotkey-key=<5c>"}, words({{cb::hotkey_scan_code, 0x2B}, {cb::hotkey_char, '\\'}})},
        // A "<" that begins no "<XX>" is itself.
        {{"--set", "swap-path=C:\\<A\\"}, [](uint8_t* b) { block_set_string(b, cb::swap_path, cb::swap_path_size, "C:\\<A\\"); }},
        {{"--set", "swap-path=C:\\<3c>\\"}, [](uint8_t* b) { block_set_string(b, cb::swap_path, cb::swap_path_size, "C:\\<\\"); }},
        {{"--set", "first-id=007", "--set", "printer-memory=0"}, words({{cb::first_font_id, 7}, {cb::printer_memory_kb, 0}})},
        {{"--set", "path3=c:"},
         [](uint8_t* b) {
             // A drive alone on the empty third path stores drive 3 and the pattern "*.*". The
             // folder is left as it was.
             block_set_word(b, cb::font_drive + 4, 3);
             block_set_string(b, cb::font_pattern + 2 * cb::font_pattern_size, cb::font_pattern_size, "*.*");
         }},
        {{"--set", "path1="},
         [](uint8_t* b) {
             // An empty value clears all three parts of the path: drive word 0 and two empty
             // strings.
             block_set_word(b, cb::font_drive, 0);
             block_set_string(b, cb::font_dir, cb::font_dir_size, "");
             block_set_string(b, cb::font_pattern, cb::font_pattern_size, "");
         }},
    };
    for (const taken_case& c : cases) {
        fwsetup_run r;
        r.write_program(sample_fw());
        // The first setting names the case in failure messages.
        const std::string what = c.args[1];
        EXPECT_EQ(r.run(c.args), 0) << what << ": " << r.err;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_EQ(r.err, "") << what;
        // sample_with defaults to 40000 bytes, the size these expectations are built at, while the
        // run above wrote sample_fw() with no size given.
        const std::vector<uint8_t> expected = sample_with(c.stored);
        EXPECT_TRUE(r.read("fw.exe") == expected) << what << ": " << first_difference(r.read("fw.exe"), expected);
        EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"}) << what;
    }
}

TEST(settings_script, refused_values_refuse_the_whole_run)
{
    struct refused_case {
        std::vector<std::string> args;
        const char* err;  // the whole message; nullptr: its start is checked
    };
    // 3 + 34 + 6 = 43 characters, more than the 40 the refusal message allows.
    const std::string forty_one = "C:\\" + std::string(34, 'A') + "\\B.SFT";
    // no_drive and cut are message tails; the reasons table below completes them with each setting
    // and label.
    const char no_drive[] = "\" stores a path without a drive (such as C:) as not used, and shows it empty at "
                            "the next start.\n";
    const char cut[] = "\" ends a path at its first blank, and would keep only what comes before it.\n";
    const refused_case cases[] = {
        {{"--set", "port=2", "--set", "beep=x"},
         "Sorry, beep=x was refused: \"Beep On Error? (Y/N):\" takes Y or N.\n"},
        {{"--set", "beep=YN"}, "Sorry, beep=YN was refused: \"Beep On Error? (Y/N):\" takes Y or N.\n"},
        {{"--set", "beep="}, "Sorry, beep= was refused: \"Beep On Error? (Y/N):\" takes Y or N.\n"},
        {{"--set", "port-type=p", "--set", "hotkey-shift=ctrl+alt"},
         "Sorry, hotkey-shift=ctrl+alt was refused: \"Hot-Key Control/Shift/Alt:\" takes one or more of "
         "R-Shift, L-Shift, Ctrl, Alt in that order, joined by \" + \" (such as \"Ctrl + Alt\").\n"},
        {{"--set", "hotkey-shift=Alt + Ctrl"}, nullptr},
        {{"--set", "hotkey-shift="}, nullptr},
        {{"--set", "hotkey-key=FF"},
         "Sorry, hotkey-key=FF was refused: \"Hot-Key Data Key:\" takes one letter, digit or blank, or "
         "one of \"',-./;=[\\].\n"},
        {{"--set", "hotkey-key=<"}, "Sorry, hotkey-key=<3C> was refused: \"Hot-Key Data Key:\" takes one letter, "
                                    "digit or blank, or one of \"',-./;=[\\].\n"},
        {{"--set", "first-id=-1"},
         "Sorry, first-id=-1 was refused: \"First Soft Font ID Number:\" takes a number from 0 to 32767.\n"},
        {{"--set", "first-id=123456"}, nullptr},
        {{"--set", "window-row=1x"}, nullptr},
        // The sample shows 10 here: 99 is no value of this line.
        {{"--set", "window-column=99"}, nullptr},
        {{"--set", "path1=" + forty_one},
         "Sorry, path1=C:\\AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\\B.SFT was refused: \"Main disk drive path & "
         "wild card:\" takes a drive, folder and file pattern such as C:\\FONTS\\*.SFT, at most 40 "
         "characters, the pattern at most 12; empty for none.\n"},
        // No key of the PC types them; none acts on the terminal when told.
        {{"--set", "path3=C:\\F\xc3\xa9\\*.SFT"},
         "Sorry, path3=C:\\F\xc3\xa9\\*.SFT was refused: \"3rd disk drive path & wild card:\" takes a drive, "
         "folder and file pattern such as C:\\FONTS\\*.SFT, at most 40 characters, the pattern at most 12; "
         "empty for none.\n"},
        {{"--set", "path3=C:\\F\t\\*.SFT"}, nullptr},
        {{"--set", "path3=C:\\\x1b]2;owned\x07\\"}, nullptr},
        {{"--set", "path3=C:\\<1b>[2J"}, nullptr},
        {{"--set", "swap-path=C:\\\x9b" "2J\\"}, nullptr},
        // Taken by the form, but not kept whole: a script is told.
        {{"--set", "path2=\\PCL\\*.SFT"}, nullptr},
        {{"--set", "path4=FONTS"}, nullptr},
        {{"--set", "path1=C:\\MY FONTS\\*.SFT"}, nullptr},
        {{"--set", "path1=C:\\FONTS\\ "}, nullptr},
        {{"--set", "swap-path=E:\\ X"}, nullptr},
        {{"--set", "swap-path=C:TEMP"},
         "Sorry, swap-path=C:TEMP was refused: \"Memory Swap Path:\" takes a drive and a folder such as "
         "C:\\TEMP\\, at most 40 characters.\n"},
        {{"--set", "port=0"}, "Sorry, port=0 was refused: \"Printer Port # (1-3):\" takes one digit from 1 to 3.\n"},
        {{"--set", "swap-type=9"}, "Sorry, swap-type=9 was refused: \"Memory Swap Type:\" takes one digit from 0 to 4.\n"},
    };
    // The expected start of the message for cases whose err is nullptr, wherever the default
    // "Sorry, <setting> was refused: " does not fit: longer fixed reasons, or settings whose
    // control or high bytes the message shows escaped.
    const std::vector<std::pair<std::string, std::string>> reasons = {
        {"path2=\\PCL\\*.SFT", std::string("Sorry, path2=\\PCL\\*.SFT was refused: \"2nd disk drive path & wild card:") + no_drive},
        {"path4=FONTS", std::string("Sorry, path4=FONTS was refused: \"4th disk drive path & wild card:") + no_drive},
        {"path1=C:\\MY FONTS\\*.SFT",
         std::string("Sorry, path1=C:\\MY FONTS\\*.SFT was refused: \"Main disk drive path & wild card:") + cut},
        {"path1=C:\\FONTS\\ ", std::string("Sorry, path1=C:\\FONTS\\<20> was refused: \"Main disk drive path & wild card:") + cut},
        {"swap-path=E:\\ X", std::string("Sorry, swap-path=E:\\ X was refused: \"Memory Swap Path:") + cut},
        {"path3=C:\\F\t\\*.SFT", "Sorry, path3=C:\\F<09>\\*.SFT was refused: "},
        {"path3=C:\\\x1b]2;owned\x07\\", "Sorry, path3=C:\\<1B>]2;owned<07>\\ was refused: "},
        {"path3=C:\\<1b>[2J", "Sorry, path3=C:\\<1B>[2J was refused: "},
        {"swap-path=C:\\\x9b" "2J\\", "Sorry, swap-path=C:\\\xc2\xa2" "2J\\ was refused: "},
    };
    for (const refused_case& c : cases) {
        fwsetup_run r;
        r.write_program(sample_fw());
        const std::string before = r.stamp("fw.exe");
        // The last argument is the refused one in every case, including those that set another
        // value first.
        const std::string what = c.args.back();
        EXPECT_EQ(r.run(c.args), 2) << what;
        EXPECT_EQ(r.out, "") << what;
        if (c.err)
            EXPECT_EQ(r.err, c.err) << what;
        else
            EXPECT_EQ(r.err.rfind("Sorry, ", 0), 0u) << what << ": " << r.err;
        std::string start = "Sorry, " + what + " was refused: ";
        // When the same setting appears more than once, a later entry of reasons wins; the default
        // start stays in use when none matches.
        for (const auto& [setting, reason] : reasons)
            if (setting == what)
                start = reason;
        if (!c.err) {
            EXPECT_EQ(r.err.rfind(start, 0), 0u) << what << ": " << r.err;
        }
        EXPECT_FALSE(holds_control_bytes(r.err)) << what;
        // Exactly one newline: the refusal is a single line, whatever bytes the value held.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << what << ": " << r.err;
        EXPECT_TRUE(r.read("fw.exe") == sample_fw()) << what;
        EXPECT_EQ(r.stamp("fw.exe"), before) << what;
        EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"}) << what;
    }
}

TEST(settings_script, quiet_from_an_earlier_form_run_hides_no_refusal)
{
    fwsetup_run form;
    form.write_program(sample_fw());
    // The form run is scripted by queued keys and ends with status 1. Because runs happen
    // in-process, any quiet state it leaves behind must not silence the refusal in the next run.
    form.con.keys({key::space, key::f10, key::n, key::enter});
    ASSERT_EQ(form.run({"-q"}), 1);
    EXPECT_EQ(form.con.tones(), 0) << "quiet";
    fwsetup_run r;
    r.write_program(sample_fw());
    // A new folder and program file, so only in-process state could link this run to the form run.
    EXPECT_EQ(r.run({"--set", "mouse=x"}), 2);
    EXPECT_TRUE(r.read("fw.exe") == sample_fw());
}

// The scripting interface is an argument list whose first argument begins
// with "--"; what it does not know gets the usage text on standard error.
TEST(settings_script, bad_arguments_touch_nothing)
{
    const char usage[] = "Usage: fwsetup [-q]";
    struct argument_case {
        std::vector<std::string> args;
        int status;
        const char* err;  // the whole message, or the start of the usage text
    };
    const argument_case cases[] = {
        {{"--set", "port"}, 2, "Sorry, \"port\" is not NAME=VALUE.\n"},
        {{"--set", "po\x1b[2Jrt"}, 2, "Sorry, \"po<1B>[2Jrt\" is not NAME=VALUE.\n"},
        {{"--set", "printer=1"}, 2, "Sorry, there is no setting named \"printer\": fwsetup --list shows the names.\n"},
        {{"--set", "pr\x1b]2;x\x07=1"}, 2,
         "Sorry, there is no setting named \"pr<1B>]2;x<07>\": fwsetup --list shows the names.\n"},
        {{"--set", "=1"}, 2, "Sorry, there is no setting named \"\": fwsetup --list shows the names.\n"},
        {{"--set", "port=2", "--set", "path=C:\\"}, 2,
         "Sorry, there is no setting named \"path\": fwsetup --list shows the names.\n"},
        {{"--set", "port =2"}, 2, "Sorry, there is no setting named \"port<20>\": fwsetup --list shows the names.\n"},
        {{"--set-from", "missing.txt"}, 2, "Sorry, can't read missing.txt: No such file or directory\n"},
        {{"--set-from", "mis\x1b[2Jsing"}, 2, "Sorry, can't read mis<1B>[2Jsing: No such file or directory\n"},
        {{"--set"}, 2, usage},
        {{"--set", "port=2", "--list"}, 2, usage},
        {{"--set", "port=2", "-q"}, 2, usage},
        {{"--list", "--set", "port=2"}, 2, usage},
        {{"--list", "-q"}, 2, usage},
        {{"--LIST"}, 2, usage},
        {{"--bogus"}, 2, usage},
        {{"--"}, 2, usage},
        {{"--help", "--list"}, 2, usage},
    };
    for (const argument_case& c : cases) {
        fwsetup_run r;
        r.write_program(sample_fw());
        const std::string before = r.stamp("fw.exe");
        // The first two arguments name the case in failure messages.
        const std::string what = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_EQ(r.run(c.args), c.status) << what;
        EXPECT_EQ(r.out, "") << what << ": standard output carries only --list data";
        // rfind(text, 0) == 0 is a "starts with" test.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << what << ": " << r.err;
        // This compares pointers. It works because every usage entry in the table points to the
        // same array.
        if (c.err == usage)
            EXPECT_NE(r.err.find("--set-from FILE"), std::string::npos) << what;
        else
            EXPECT_EQ(r.err, c.err) << what;
        EXPECT_EQ(r.stamp("fw.exe"), before) << what;
        EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"}) << what;
        EXPECT_EQ(r.con.presents, 0) << what;
    }
    // Asked for: the usage text is the output.
    fwsetup_run r;
    r.write_program(sample_fw());
    // --help alone is the only case shown where the usage text goes to standard output, with
    // status 0.
    EXPECT_EQ(r.run({"--help"}), 0);
    EXPECT_EQ(r.out.rfind(usage, 0), 0u);
    EXPECT_EQ(r.err, "");
}

TEST(settings_script, set_from_skips_comments_and_blanks_and_goes_in_order)
{
    fwsetup_run r;
    r.write_program(sample_fw());
    // Covers CRLF ends, blank and whitespace-only lines, indented comments, a commented-out value
    // that would be refused, surrounding blanks and tabs, a capitalised name, and a last line with
    // no newline.
    write_text(r, "a.txt",
               "# the port\r\n"
               "\r\n"
               "port=2\r\n"
               "   \n"
               "  \t# indented: a comment too\n"
               "#beep=x\n"
               "  Mouse=Y   \n"
               "\tpath3=E:\\PCL\\*.SFT\t\n"
               "window-row=7");
    write_text(r, "b.txt", "\n# nothing but a comment\n");
    // Sources apply left to right: port=3 is overridden by port=2 from a.txt, so the port index
    // ends up 1. b.txt holds only a comment and changes nothing.
    EXPECT_EQ(r.run({"--set", "port=3", "--set-from", "a.txt", "--set-from", "b.txt", "--set", "first-id=200"}), 0)
        << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<uint8_t> expected = sample_fw();
    uint8_t* b = expected.data() + sample_block_at();
    block_set_word(b, cb::port_index, 1);
    block_set_word(b, cb::mouse_enabled, 1);
    // Paths are arrays indexed by line, so the third path uses the third drive word (two-byte
    // words, hence +4) and the third folder and pattern slots. E: stores 5.
    block_set_word(b, cb::font_drive + 4, 5);
    block_set_string(b, cb::font_dir + 2 * cb::font_dir_size, cb::font_dir_size, "\\PCL\\");
    block_set_string(b, cb::font_pattern + 2 * cb::font_pattern_size, cb::font_pattern_size, "*.SFT");
    block_set_word(b, cb::window_row, 7);
    block_set_word(b, cb::first_font_id, 200);
    EXPECT_TRUE(r.read("fw.exe") == expected) << first_difference(r.read("fw.exe"), expected);

    // A bad line in a file: nothing is set, not even what came before it.
    write_text(r, "c.txt", "port=1\nwindows Y\n");
    // Snapshot of the result above; the refused run must leave exactly these bytes.
    const std::vector<uint8_t> saved = r.read("fw.exe");
    EXPECT_EQ(r.run({"--set-from", "c.txt"}), 2);
    // port=1 on the line before is not applied, because the whole file is checked before anything
    // is set.
    EXPECT_EQ(r.err, "Sorry, \"windows Y\" is not NAME=VALUE.\n");
    EXPECT_TRUE(r.read("fw.exe") == saved);
}

// Settings files refused whole, before fw.exe is opened.
TEST(settings_script, settings_files_refused)
{
    // A file exactly as long as the room is already refused.
    const std::string too_long(settings_text_capacity, '#');
    const char nul_on_line_3[] = "port=2\r\n# fine\r\nbeep=\0Y\r\nnobody=1\r\n";
    struct file_case {
        const char* what;
        // An empty text would mean no file, so it is used to mean "make a.txt a folder" instead.
        std::string text;  // a.txt; empty: a folder named a.txt
        const char* err;
    };
    const file_case cases[] = {
        // The rest of the file, an unknown name here, is never taken.
        {"a NUL byte", std::string(nul_on_line_3, sizeof nul_on_line_3 - 1),
         "Sorry, line 3 of a.txt holds a NUL byte, which no setting takes.\n"},
        {"a NUL byte on the first line", std::string("\0", 1),
         "Sorry, line 1 of a.txt holds a NUL byte, which no setting takes.\n"},
        {"a folder", "", "Sorry, can't read a.txt: Is a directory\n"},
        {"as long as the room", too_long, "Sorry, the settings files of one run must be shorter than 32768 bytes.\n"},
    };
    for (const file_case& c : cases) {
        fwsetup_run r;
        r.write_program(sample_fw());
        if (c.text.empty())
            mkdir(r.path("a.txt").c_str(), 0700);
        else
            write_text(r, "a.txt", c.text);
        const std::string before = r.stamp("fw.exe");
        EXPECT_EQ(r.run({"--set-from", "a.txt"}), 2) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        // Neither the stamp nor the bytes of fw.exe change: these files are refused before fw.exe
        // is opened.
        EXPECT_EQ(r.stamp("fw.exe"), before) << c.what;
        EXPECT_TRUE(r.read("fw.exe") == sample_fw()) << c.what;
        EXPECT_EQ(r.files(), (std::vector<std::string>{"a.txt", "fw.exe"})) << c.what;
        // Removes the folder case's a.txt. On a regular file rmdir fails and leaves it in place.
        rmdir(r.path("a.txt").c_str());
    }
}

// A pipe, as the shell's <(...) gives one: read like any file.
TEST(settings_script, set_from_a_pipe)
{
    fwsetup_run r;
    r.write_program(sample_fw());
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const char text[] = "port=3\nbeep=N\n";
    // The whole text is written and the write end closed before the run, so the in-process reader
    // gets all of it and then end-of-file without blocking.
    ASSERT_EQ(write(ends[1], text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
    close(ends[1]);
    // /dev/fd/N names this process's read end, which works because fwsetup runs in this same
    // process.
    const std::string name = "/dev/fd/" + std::to_string(ends[0]);
    EXPECT_EQ(r.run({"--set-from", name}), 0) << r.err;
    close(ends[0]);
    EXPECT_EQ(r.err, "");
    const std::vector<uint8_t> expected = sample_with([](uint8_t* b) {
        // port=3 stores index 2; beep=N stores 0.
        block_set_word(b, cb::port_index, 2);
        block_set_word(b, cb::beep_on_error, 0);
    });
    EXPECT_TRUE(r.read("fw.exe") == expected) << first_difference(r.read("fw.exe"), expected);
}

// As many settings as one run holds, then one more.
TEST(settings_script, the_settings_of_one_run)
{
    for (int count : {settings_capacity, settings_capacity + 1}) {
        fwsetup_run r;
        r.write_program(sample_fw());
        std::string text;
        for (int i = 0; i < count; i++)
            text += i == count - 1 ? "port=3\n" : "port=2\n";
        write_text(r, "a.txt", text);
        const std::string before = r.stamp("fw.exe");
        const int status = r.run({"--set-from", "a.txt"});
        if (count == settings_capacity) {
            EXPECT_EQ(status, 0) << count << ": " << r.err;
            EXPECT_EQ(r.err, "") << count;
            // word_at reads the port word inside the block of the saved file.
            EXPECT_EQ(word_at(r.read("fw.exe"), sample_block_at(), cb::port_index), 2) << count;
        } else {
            EXPECT_EQ(status, 2) << count;
            // The limit counts settings, not lines of text; one extra setting refuses the whole
            // run.
            EXPECT_EQ(r.err, "Sorry, more than " + std::to_string(settings_capacity) + " settings in one run.\n");
            EXPECT_EQ(r.stamp("fw.exe"), before) << count;
            EXPECT_TRUE(r.read("fw.exe") == sample_fw()) << count;
        }
        EXPECT_EQ(r.files(), (std::vector<std::string>{"a.txt", "fw.exe"})) << count;
    }
}

TEST(settings_script, a_long_program_file_is_saved_whole)
{
    fwsetup_run r;
    std::vector<uint8_t> program = sample_fw(100000);
    // Bytes past 64 KiB get a pattern (low byte of i * 7) instead of the sample's contents, so
    // losing or misplacing any later chunk would show as a difference.
    for (size_t i = 65536; i < program.size(); i++)
        program[i] = static_cast<uint8_t>(i * 7);
    r.write_program(program);
    EXPECT_EQ(r.run({"--set", "landscape=Y"}), 0) << r.err;
    // Only the landscape word may differ from what was written.
    block_set_word(program.data() + sample_block_at(), cb::landscape_fonts, 1);
    EXPECT_TRUE(r.read("fw.exe") == program) << first_difference(r.read("fw.exe"), program);
}

// Two runs at once follow the form's rules: a work file another run holds
// ends --set at once and is left alone; --list only reads and goes on.
TEST(settings_script, a_work_file_another_run_holds)
{
    for (bool list : {false, true}) {
        fwsetup_run r;
        r.write_program(sample_fw());
        const std::string before = r.stamp("fw.exe");
        // Stands in for the form's work file, held open by another run.
        write_text(r, "fw.tmp", "the form's half-made copy");
        int other = open(r.path("fw.tmp").c_str(), O_RDONLY);
        ASSERT_GE(other, 0);
        // An exclusive lock taken through a separate open of fw.tmp. flock with LOCK_NB makes a
        // second exclusive lock on the file fail at once instead of waiting.
        ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
        const int status = list ? r.run({"--list"}) : r.run({"--set", "port=2"});
        // Closing the descriptor releases the lock only after the run has finished.
        close(other);
        EXPECT_EQ(status, list ? 0 : 1);
        EXPECT_EQ(r.out, list ? sample_list : "");
        EXPECT_EQ(r.err, list ? "" : "Sorry, can't create a temporary work file\n");
        EXPECT_EQ(r.stamp("fw.exe"), before);
        EXPECT_TRUE(r.read("fw.exe") == sample_fw());
        const std::vector<uint8_t> tmp = r.read("fw.tmp");
        // The held work file is neither truncated nor removed.
        EXPECT_EQ(std::string(tmp.begin(), tmp.end()), "the form's half-made copy");
    }
}

// Another program's change to fw.exe between the read and the rename, made
// when the work file is flushed; or fw.exe the user may not write (another
// user's file), which --list still reads.
std::string other_program_dir;
// The file_ops fsync hook: before doing the real fsync, it replaces fw.exe by renaming a new file
// over it. This puts the change after fwsetup read fw.exe and before its own rename. The folder
// comes from a global because the hook is a plain function with no context.
int fsync_replacing_program(int fd)
{
    const std::string fresh = other_program_dir + "/new.exe";
    FILE* f = fopen(fresh.c_str(), "wb");
    fputs("a new version", f);
    fclose(f);
    rename(fresh.c_str(), (other_program_dir + "/fw.exe").c_str());
    return system_file_ops.fsync(fd);
}
// Every access call fails with EACCES, so fw.exe looks unwritable. The real file stays readable,
// which lets --list work.
int access_read_only(const char*, int)
{
    errno = EACCES;
    return -1;
}

TEST(settings_script, the_save_keeps_the_form_checks)
{
    // Copies of the real operations with one member swapped out, so everything else still goes to
    // the system.
    file_ops replacing = system_file_ops;
    replacing.fsync = fsync_replacing_program;
    file_ops read_only = system_file_ops;
    read_only.access = access_read_only;
    struct check_case {
        const char* what;
        const file_ops* ops;
        std::vector<std::string> args;
        int status;
        const char* out;
        const char* err;
        const char* program;  // fw.exe afterwards; nullptr for the sample
    };
    // After the change is detected, fw.exe keeps the other program's bytes, and no fw.tmp is left.
    const check_case cases[] = {
        {"changed meanwhile", &replacing, {"--set", "port=2"}, 1, "",
         "Sorry, fw.exe was changed by another program while FWSETUP ran; your changes were not saved.\n",
         "a new version"},
        {"read-only", &read_only, {"--set", "port=2"}, 1, "",
         "Sorry, fw.exe is read-only: make it writable, then run FWSETUP again.\n", nullptr},
        {"read-only, listed", &read_only, {"--list"}, 0, sample_list, "", nullptr},
    };
    for (const check_case& c : cases) {
        fwsetup_run r;
        r.write_program(sample_fw());
        // Set before the run, because the fsync hook reads it during the save.
        other_program_dir = r.dir;
        file_ops_in_use = c.ops;
        const int status = r.run(c.args);
        // Restored immediately after the run, before any EXPECT, so the runs that follow use the
        // real operations.
        file_ops_in_use = &system_file_ops;
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        const std::vector<uint8_t> now = r.read("fw.exe");
        if (c.program)
            EXPECT_EQ(std::string(now.begin(), now.end()), c.program) << c.what;
        else
            EXPECT_TRUE(now == sample_fw()) << c.what;
        EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"}) << c.what;
    }
}
}  // namespace
