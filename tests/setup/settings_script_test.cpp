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
#include "platform/linux/file_ops.h"
#include "platform/keys.h"
#include "setup/config_block.h"
#include "setup/form_lines.h"

namespace {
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
    FILE* f = fopen(r.path(name).c_str(), "wb");
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

// The sample with words and strings of its block changed.
std::vector<uint8_t> sample_with(const std::function<void(uint8_t*)>& change)
{
    std::vector<uint8_t> p = sample_fw();
    change(p.data() + sample_block_at());
    return p;
}

TEST(settings_script, list_prints_the_form_texts_in_form_order)
{
    fwsetup_run r;
    r.write_program(sample_fw());
    const std::string before = r.stamp("fw.exe");
    EXPECT_EQ(r.run({"--list"}), 0);
    EXPECT_EQ(r.out, sample_list);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"}) << "only read";
    EXPECT_EQ(r.stamp("fw.exe"), before);
    EXPECT_EQ(r.con.keys_read, 0);
    EXPECT_EQ(r.con.presents, 0) << "no screen";
    for (int line = 0; line < field_count; line++)
        EXPECT_NE(r.out.find(std::string(form_lines[line].name) + "="), std::string::npos);
}

TEST(settings_script, round_trip_leaves_text_and_bytes_and_does_not_rewrite)
{
    // The sample, and a block with values the form shows but could not have
    // typed: a flag of 2, a negative number, masks and keys without a name.
    const std::vector<uint8_t> programs[] = {
        sample_fw(),
        sample_fw(70000),
        sample_with([](uint8_t* b) {
            block_set_word(b, cb::beep_on_error, 2);
            block_set_word(b, cb::first_font_id, -5);
            block_set_word(b, cb::hotkey_shift_mask, 17);
            block_set_word(b, cb::hotkey_scan_code, 0x3B);
            block_set_word(b, cb::port_index, 7);
            block_set_word(b, cb::swap_type, 12);
            block_set_string(b, cb::swap_path, cb::swap_path_size, "NOWHERE");
            block_set_word(b, cb::font_drive + 2, 0);
        }),
        sample_with([](uint8_t* b) { block_set_word(b, cb::hotkey_shift_mask, 0); }),
    };
    for (const std::vector<uint8_t>& program : programs) {
        fwsetup_run r;
        r.write_program(program);
        ASSERT_EQ(r.run({"--list"}), 0);
        const std::string listed = r.out;
        write_text(r, "site.txt", listed);
        const std::string before = r.stamp("fw.exe");
        EXPECT_EQ(r.run({"--set-from", "site.txt"}), 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.stamp("fw.exe"), before) << "rewritten, though nothing changed";
        EXPECT_TRUE(r.read("fw.exe") == program);
        // Every line set back on its own, by --set, changes nothing either.
        std::vector<std::string> args;
        for (size_t at = 0; at < listed.size();) {
            size_t end = listed.find('\n', at);
            args.push_back("--set");
            args.push_back(listed.substr(at, end - at));
            at = end + 1;
        }
        EXPECT_EQ(r.run(args), 0) << r.err;
        EXPECT_EQ(r.stamp("fw.exe"), before);
        ASSERT_EQ(r.run({"--list"}), 0);
        EXPECT_EQ(r.out, listed);
        EXPECT_EQ(r.files(), (std::vector<std::string>{"fw.exe", "site.txt"}));
    }
}

TEST(settings_script, a_list_from_elsewhere_sets_every_line)
{
    // Each line of the sample set on a file whose block holds other values:
    // the same bytes as the sample's block afterwards.
    const std::vector<uint8_t> elsewhere = sample_with([](uint8_t* b) {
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
    EXPECT_TRUE(r.read("fw.exe") == sample_fw()) << first_difference(r.read("fw.exe"), sample_fw());
    EXPECT_EQ(r.files(), (std::vector<std::string>{"fw.exe", "site.txt"}));
}

TEST(settings_script, the_readme_example_and_names_in_any_case)
{
    fwsetup_run r;
    r.write_program(sample_fw());
    EXPECT_EQ(r.run({"--set", "PORT=2", "--set", "Path1=D:\\FONTS\\*.SFT", "--set", "swap-TYPE=3",
                     "--set", "port=3"}),
              0)
        << r.err;
    std::vector<uint8_t> expected = sample_fw();
    uint8_t* b = expected.data() + sample_block_at();
    block_set_word(b, cb::port_index, 2);
    block_set_word(b, cb::font_drive, 4);
    block_set_string(b, cb::font_dir, cb::font_dir_size, "\\FONTS\\");
    block_set_string(b, cb::font_pattern, cb::font_pattern_size, "*.SFT");
    block_set_word(b, cb::swap_type, 3);
    EXPECT_TRUE(r.read("fw.exe") == expected) << first_difference(r.read("fw.exe"), expected);
    EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"});
}

TEST(settings_script, refused_values_refuse_the_whole_run)
{
    struct refused_case {
        std::vector<std::string> args;
        const char* err;
    };
    const std::string forty_one = "C:\\" + std::string(34, 'A') + "\\B.SFT";
    const refused_case cases[] = {
        {{"--set", "port=2", "--set", "beep=x"},
         "Sorry, beep=x was refused: \"Beep On Error? (Y/N):\" takes Y or N.\n"},
        {{"--set", "beep=YN"}, "Sorry, beep=YN was refused: \"Beep On Error? (Y/N):\" takes Y or N.\n"},
        {{"--set", "beep="}, "Sorry, beep= was refused: \"Beep On Error? (Y/N):\" takes Y or N.\n"},
        {{"--set", "port-type=p", "--set", "hotkey-shift=ctrl + alt"},
         "Sorry, hotkey-shift=ctrl + alt was refused: \"Hot-Key Control/Shift/Alt:\" takes one or more of "
         "R-Shift, L-Shift, Ctrl, Alt in that order, joined by \" + \" (such as \"Ctrl + Alt\").\n"},
        {{"--set", "hotkey-shift=Alt + Ctrl"}, nullptr},
        {{"--set", "hotkey-shift=Ctrl+Alt"}, nullptr},
        {{"--set", "hotkey-shift="}, nullptr},
        {{"--set", "hotkey-key=FF"},
         "Sorry, hotkey-key=FF was refused: \"Hot-Key Data Key:\" takes one letter, digit or blank, or "
         "one of \"',-./;=[\\].\n"},
        {{"--set", "first-id=-1"},
         "Sorry, first-id=-1 was refused: \"First Soft Font ID Number:\" takes a number from 0 to 32767.\n"},
        {{"--set", "first-id=123456"}, nullptr},
        {{"--set", "window-row=1x"}, nullptr},
        {{"--set", "path1=" + forty_one},
         "Sorry, path1=C:\\AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\\B.SFT was refused: \"Main disk drive path & "
         "wild card:\" takes a drive, folder and file pattern such as C:\\FONTS\\*.SFT, at most 40 "
         "characters, the pattern at most 12; empty for none.\n"},
        {{"--set", "path3=C:\\F\xc3\xa9\\*.SFT"}, nullptr},
        {{"--set", "path3=C:\\F\t\\*.SFT"}, nullptr},
        {{"--set", "swap-path=C:TEMP"},
         "Sorry, swap-path=C:TEMP was refused: \"Memory Swap Path:\" takes a drive and a folder such as "
         "C:\\TEMP\\, at most 40 characters.\n"},
        {{"--set", "port=0"}, "Sorry, port=0 was refused: \"Printer Port # (1-3):\" takes one digit from 1 to 3.\n"},
        {{"--set", "swap-type=9"}, "Sorry, swap-type=9 was refused: \"Memory Swap Type:\" takes one digit from 0 to 4.\n"},
    };
    for (const refused_case& c : cases) {
        fwsetup_run r;
        r.write_program(sample_fw());
        const std::string before = r.stamp("fw.exe");
        const std::string what = c.args.back();
        EXPECT_EQ(r.run(c.args), 2) << what;
        EXPECT_EQ(r.out, "") << what;
        if (c.err)
            EXPECT_EQ(r.err, c.err) << what;
        else
            EXPECT_EQ(r.err.rfind("Sorry, " + what + " was refused: ", 0), 0u) << what << ": " << r.err;
        EXPECT_TRUE(r.read("fw.exe") == sample_fw()) << what;
        EXPECT_EQ(r.stamp("fw.exe"), before) << what;
        EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"}) << what;
    }
}

TEST(settings_script, quiet_from_an_earlier_form_run_hides_no_refusal)
{
    fwsetup_run form;
    form.write_program(sample_fw());
    form.con.keys({key::space, key::f10, key::n, key::enter});
    ASSERT_EQ(form.run({"-q"}), 1);
    EXPECT_EQ(form.con.tones(), 0) << "quiet";
    fwsetup_run r;
    r.write_program(sample_fw());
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
        {{"--set", "printer=1"}, 2, "Sorry, there is no setting named \"printer\": fwsetup --list shows the names.\n"},
        {{"--set", "=1"}, 2, "Sorry, there is no setting named \"\": fwsetup --list shows the names.\n"},
        {{"--set", "port=2", "--set", "path=C:\\"}, 2,
         "Sorry, there is no setting named \"path\": fwsetup --list shows the names.\n"},
        {{"--set-from", "missing.txt"}, 2, "Sorry, can't read missing.txt: No such file or directory\n"},
        {{"--set"}, 2, usage},
        {{"--set", "port=2", "--list"}, 2, usage},
        {{"--list", "--set", "port=2"}, 2, usage},
        {{"--set", "port=2", "-q"}, 2, usage},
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
        const std::string what = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_EQ(r.run(c.args), c.status) << what;
        EXPECT_EQ(r.out, "") << what << ": standard output carries only --list data";
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << what << ": " << r.err;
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
    EXPECT_EQ(r.run({"--help"}), 0);
    EXPECT_EQ(r.out.rfind(usage, 0), 0u);
    EXPECT_EQ(r.err, "");
}

TEST(settings_script, set_from_skips_comments_and_blanks_and_goes_in_order)
{
    fwsetup_run r;
    r.write_program(sample_fw());
    write_text(r, "a.txt",
               "# the port\r\n"
               "\r\n"
               "port=2\r\n"
               "   \n"
               "#beep=x\n"
               "Mouse=Y   \n"
               "path3=E:\\PCL\\*.SFT\t\n"
               "window-row=7");
    write_text(r, "b.txt", "\n# nothing but a comment\n");
    EXPECT_EQ(r.run({"--set", "port=3", "--set-from", "a.txt", "--set-from", "b.txt", "--set", "first-id=200"}), 0)
        << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<uint8_t> expected = sample_fw();
    uint8_t* b = expected.data() + sample_block_at();
    block_set_word(b, cb::port_index, 1);
    block_set_word(b, cb::mouse_enabled, 1);
    block_set_word(b, cb::font_drive + 4, 5);
    block_set_string(b, cb::font_dir + 2 * cb::font_dir_size, cb::font_dir_size, "\\PCL\\");
    block_set_string(b, cb::font_pattern + 2 * cb::font_pattern_size, cb::font_pattern_size, "*.SFT");
    block_set_word(b, cb::window_row, 7);
    block_set_word(b, cb::first_font_id, 200);
    EXPECT_TRUE(r.read("fw.exe") == expected) << first_difference(r.read("fw.exe"), expected);

    // A bad line in a file: nothing is set, not even what came before it.
    write_text(r, "c.txt", "port=1\nwindows Y\n");
    const std::vector<uint8_t> saved = r.read("fw.exe");
    EXPECT_EQ(r.run({"--set-from", "c.txt"}), 2);
    EXPECT_EQ(r.err, "Sorry, \"windows Y\" is not NAME=VALUE.\n");
    EXPECT_TRUE(r.read("fw.exe") == saved);
}

TEST(settings_script, a_long_program_file_is_saved_whole)
{
    fwsetup_run r;
    std::vector<uint8_t> program = sample_fw(100000);
    for (size_t i = 65536; i < program.size(); i++)
        program[i] = static_cast<uint8_t>(i * 7);
    r.write_program(program);
    EXPECT_EQ(r.run({"--set", "landscape=Y"}), 0) << r.err;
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
        write_text(r, "fw.tmp", "the form's half-made copy");
        int other = open(r.path("fw.tmp").c_str(), O_RDONLY);
        ASSERT_GE(other, 0);
        ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
        const int status = list ? r.run({"--list"}) : r.run({"--set", "port=2"});
        close(other);
        EXPECT_EQ(status, list ? 0 : 1);
        EXPECT_EQ(r.out, list ? sample_list : "");
        EXPECT_EQ(r.err, list ? "" : "Sorry, can't create a temporary work file\n");
        EXPECT_EQ(r.stamp("fw.exe"), before);
        EXPECT_TRUE(r.read("fw.exe") == sample_fw());
        const std::vector<uint8_t> tmp = r.read("fw.tmp");
        EXPECT_EQ(std::string(tmp.begin(), tmp.end()), "the form's half-made copy");
    }
}

// Another program's change to fw.exe between the read and the rename, made
// when the work file is flushed; or fw.exe the user may not write.
std::string other_program_dir;
int fsync_replacing_program(int fd)
{
    const std::string fresh = other_program_dir + "/new.exe";
    FILE* f = fopen(fresh.c_str(), "wb");
    fputs("a new version", f);
    fclose(f);
    rename(fresh.c_str(), (other_program_dir + "/fw.exe").c_str());
    return system_file_ops.fsync(fd);
}
int access_read_only(const char*, int)
{
    errno = EROFS;
    return -1;
}

TEST(settings_script, the_save_keeps_the_form_checks)
{
    file_ops replacing = system_file_ops;
    replacing.fsync = fsync_replacing_program;
    file_ops read_only = system_file_ops;
    read_only.access = access_read_only;
    struct check_case {
        const char* what;
        const file_ops* ops;
        const char* out;
        const char* program;  // fw.exe afterwards; nullptr for the sample
    };
    const check_case cases[] = {
        {"changed meanwhile", &replacing,
         "Sorry, fw.exe was changed by another program while FWSETUP ran; your changes were not saved.\n",
         "a new version"},
        {"read-only", &read_only, "Sorry, fw.exe is read-only: make it writable, then run FWSETUP again.\n", nullptr},
    };
    for (const check_case& c : cases) {
        fwsetup_run r;
        r.write_program(sample_fw());
        other_program_dir = r.dir;
        dos_ops = c.ops;
        const int status = r.run({"--set", "port=2"});
        dos_ops = &system_file_ops;
        EXPECT_EQ(status, 1) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(r.err, c.out) << c.what;
        const std::vector<uint8_t> now = r.read("fw.exe");
        if (c.program)
            EXPECT_EQ(std::string(now.begin(), now.end()), c.program) << c.what;
        else
            EXPECT_TRUE(now == sample_fw()) << c.what;
        EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"}) << c.what;
    }
}
}  // namespace
