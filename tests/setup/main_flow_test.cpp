// The configurator's run end to end: start-up checks, the key loop, the save
// question, and what is left on disk.
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include "fwsetup_run.h"
#include "tests/common/faulty_file_ops.h"
#include "tests/common/nobody.h"
#include "platform/keys.h"
#include "tools/sample_program.h"

namespace {
ino_t inode_of(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Leaves the opening help screen, then the script goes on.
void past_help(scripted_console& c)
{
    c.key(key::space);
}

// The form's start-up refusals; --set makes the same start (no video mode
// check, no terminal), and --list only reads fw.exe.
TEST(fwsetup_start, refusals_print_their_lines_and_leave_the_files_as_said)
{
    const char resident_lines[] =
        "Sorry, Fontwren is already loaded into memory. Unload the program\n"
        "(thus removing it from memory - {fw -r}) and THEN configure it.\n";
    const char no_program[] = "Sorry, can't find the FW.EXE program to modify.\n";
    const char no_block[] =
        "Sorry, this configuration file does not match the version of FONTWREN.\nVersion FW V2.9b.\n";
    const char no_work_file[] = "Sorry, can't create a temporary work file\n";
    const char wrong_mode[] = "Sorry, we're in the wrong video mode\n";
    struct start_case {
        const char* what;
        int program_size;        // 0: no fw.exe at all
        bool resident;
        bool work_file_blocked;  // a directory named fw.tmp
        int mode;
        const char* out;
        bool tmp_left;
        int tones;
        const char* set_out;   // of --set port=2; nullptr: it is saved
        const char* list_out;  // of --list; nullptr: the settings are listed
    };
    const start_case cases[] = {
        {"resident", 40000, true, false, 3, resident_lines, false, 0, resident_lines, nullptr},
        {"no program file", 0, false, false, 3, no_program, false, 0, no_program, no_program},
        {"work file cannot be made", 40000, false, true, 3, no_work_file, true, 0, no_work_file, nullptr},
        {"file too short for a second chunk", 32768, false, false, 3, no_block, false, 0, no_block, no_block},
        {"40-column text mode", 40000, false, false, 1, wrong_mode, true, 1, nullptr, nullptr},
        {"terminal refused", 40000, false, false, video_mode_unusable, wrong_mode, true, 1, nullptr, nullptr},
    };
    for (const start_case& c : cases) {
        for (const char* command : {"", "--set", "--list"}) {
            fwsetup_run r;
            r.con = scripted_console(c.mode);
            std::vector<uint8_t> original;
            if (c.program_size) {
                original = sample_fw(c.program_size);
                r.write_program(original);
            }
            if (c.work_file_blocked)
                mkdir(r.path("fw.tmp").c_str(), 0700);
            int lock = c.resident ? r.hold_resident_lock() : -1;
            const std::string what = std::string(c.what) + " " + command;
            if (!command[0]) {
                EXPECT_EQ(r.run(), 1) << what;
                EXPECT_EQ(r.out, c.out) << what;
                EXPECT_EQ(r.err, "") << what << ": the form keeps standard output";
                EXPECT_EQ(r.con.tones(), c.tones) << what;
                EXPECT_EQ(r.read("fw.exe"), original) << what;
                EXPECT_EQ(r.exists("fw.tmp"), c.tmp_left) << what;
                if (c.mode != 3 && c.tmp_left) {
                    std::vector<uint8_t> first(original.begin(), original.begin() + 32768);
                    EXPECT_EQ(r.read("fw.tmp"), first) << "the work file holds the first chunk";
                }
            } else {
                // Standard output carries only the listing; every message
                // goes to standard error.
                const bool list = command[2] == 'l';
                const char* err = list ? c.list_out : c.set_out;
                EXPECT_EQ(list ? r.run({"--list"}) : r.run({"--set", "port=2"}), err ? 1 : 0) << what;
                EXPECT_EQ(r.err, err ? err : "") << what;
                if (err)
                    EXPECT_EQ(r.out, "") << what;
                else
                    EXPECT_EQ(r.out.substr(0, 24), list ? "hotkey-shift=Ctrl + Alt\n" : "") << what;
                EXPECT_EQ(r.con.presents, 0) << what << ": no screen";
                EXPECT_EQ(r.read("fw.exe") == original, list || err) << what;
                EXPECT_EQ(r.exists("fw.tmp"), c.work_file_blocked) << what;
            }
            EXPECT_EQ(r.con.keys_read, 0) << what;
            if (lock >= 0)
                r.release_resident_lock(lock);
            if (c.work_file_blocked)
                rmdir(r.path("fw.tmp").c_str());
        }
    }
}

TEST(fwsetup_start, a_lock_file_nobody_holds_is_not_residency)
{
    fwsetup_run r;
    r.write_program(sample_fw());
    mkdir(r.path("run").c_str(), 0700);
    close(open(r.path("run/TSRFWREN.lock").c_str(), O_CREAT | O_RDWR, 0600));
    past_help(r.con);
    r.con.keys({key::f10, key::shift_n, key::enter});
    EXPECT_EQ(r.run(), 1);
    EXPECT_TRUE(r.con.script_done());
    unlink(r.path("run/TSRFWREN.lock").c_str());
}

TEST(fwsetup_start, wrong_mode_under_q_is_silent)
{
    fwsetup_run r;
    r.con = scripted_console(0);
    r.write_program(sample_fw());
    EXPECT_EQ(r.run({"-q"}), 1);
    EXPECT_EQ(r.out, "Sorry, we're in the wrong video mode\n");
    EXPECT_EQ(r.con.tones(), 0);
}

TEST(fwsetup_start, accepted_video_modes)
{
    for (int mode : {2, 3, 7}) {
        fwsetup_run r;
        r.con = scripted_console(mode);
        r.write_program(sample_fw());
        past_help(r.con);
        r.con.keys({key::f10, key::shift_n, key::enter});
        EXPECT_EQ(r.run(), 1) << mode;
        EXPECT_EQ(r.out, "") << mode;
        EXPECT_TRUE(r.con.script_done()) << mode;
    }
}

TEST(fwsetup_save, answers_and_what_they_leave_on_disk)
{
    struct save_case {
        const char* what;
        std::vector<uint16_t> answer;
        bool replaced;
        int tones;
    };
    const save_case cases[] = {
        {"Enter at once saves", {key::enter}, true, 0},
        {"Y then Enter", {key::shift_y, key::enter}, true, 0},
        {"y then Enter", {key::y, key::enter}, true, 0},
        {"N then Enter", {key::shift_n, key::enter}, false, 0},
        {"n then Enter", {key::n, key::enter}, false, 0},
        {"Y, N, Enter discards", {key::shift_y, key::shift_n, key::enter}, false, 0},
        {"N, Y, Enter saves", {key::shift_n, key::shift_y, key::enter}, true, 0},
        {"Esc only beeps", {key::escape, key::shift_n, key::enter}, false, 1},
        {"other keys beep", {ascii_key('x'), key::f1, key::unknown, key::shift_y, key::enter}, true, 3},
    };
    for (const save_case& c : cases) {
        fwsetup_run r;
        std::vector<uint8_t> original = sample_fw();
        r.write_program(original);
        ino_t before = inode_of(r.path("fw.exe"));
        past_help(r.con);
        r.con.key(key::f10);
        for (uint16_t k : c.answer)
            r.con.key(k);
        EXPECT_EQ(r.run(), 1) << c.what;
        EXPECT_TRUE(r.con.script_done()) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(r.con.tones(), c.tones) << c.what;
        EXPECT_EQ(r.read("fw.exe"), original) << c.what << ": " << first_difference(r.read("fw.exe"), original);
        EXPECT_EQ(inode_of(r.path("fw.exe")) != before, c.replaced) << c.what;
        EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"}) << c.what;
    }
}

TEST(fwsetup_save, keeps_a_long_file_whole_and_the_name_it_had)
{
    for (int size : {sample_block_at() + 409, 65536, 65537, 100000}) {
        fwsetup_run r;
        std::vector<uint8_t> original = sample_fw(size);
        r.write_program(original, "FW.EXE");
        chmod(r.path("FW.EXE").c_str(), 0751);
        ino_t before = inode_of(r.path("FW.EXE"));
        past_help(r.con);
        r.con.keys({key::f10, key::enter});
        EXPECT_EQ(r.run(), 1);
        EXPECT_EQ(r.out, "") << size;
        EXPECT_NE(inode_of(r.path("FW.EXE")), before) << size;
        EXPECT_EQ(r.read("FW.EXE"), original) << size << ": " << first_difference(r.read("FW.EXE"), original);
        EXPECT_EQ(r.files(), std::vector<std::string>{"FW.EXE"}) << size;
        struct stat st;
        stat(r.path("FW.EXE").c_str(), &st);
        EXPECT_EQ(st.st_mode & 07777, 0751u) << "the permission bits stay";
    }
}

TEST(fwsetup_save, a_stale_work_file_or_planted_link_is_replaced_safely)
{
    fwsetup_run r;
    std::vector<uint8_t> original = sample_fw();
    r.write_program(original);
    std::string outside = r.dir + "-outside";
    FILE* f = fopen(outside.c_str(), "w");
    fputs("not yours", f);
    fclose(f);
    ASSERT_EQ(symlink(outside.c_str(), r.path("fw.tmp").c_str()), 0);
    past_help(r.con);
    r.con.keys({key::f10, key::enter});
    EXPECT_EQ(r.run(), 1);
    EXPECT_EQ(r.read("fw.exe"), original);
    EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"});
    f = fopen(outside.c_str(), "r");
    char text[20] = "";
    ASSERT_TRUE(fgets(text, sizeof text, f));
    fclose(f);
    unlink(outside.c_str());
    EXPECT_STREQ(text, "not yours");
}

TEST(fwsetup_save, a_symbolic_link_is_refused_at_start)
{
    fwsetup_run r;
    r.write_program(sample_fw(), "real.exe");
    ASSERT_EQ(symlink("real.exe", r.path("fw.exe").c_str()), 0);
    EXPECT_EQ(r.run(), 1);
    EXPECT_EQ(r.out, "Sorry, fw.exe is a symbolic link: run FWSETUP where the program file is.\n");
    EXPECT_EQ(r.files(), (std::vector<std::string>{"fw.exe", "real.exe"}));
}

// Fails the k-th call of one file operation with an errno; "short" halves
// every write instead.
struct fault {
    const char* op;
    int k;
    int error;
};

void begin(const fault& f)
{
    fault_plan p;
    if (strcmp(f.op, "short") == 0) {
        p.op = "write";
        p.halve_writes = true;
    } else {
        p.op = f.op;
        p.k = f.k;
        p.error = f.error;
    }
    faults_begin(p);
}

TEST(fwsetup_save, every_failing_file_operation_leaves_the_program_file_whole)
{
    struct op_case {
        const char* op;
        int error;
        int max_k;
    };
    const op_case ops[] = {
        {"open", EACCES, 3}, {"read", EIO, 6}, {"write", ENOSPC, 6}, {"fsync", EIO, 2},
        {"close", EIO, 6}, {"rename", EXDEV, 1}, {"unlink", EPERM, 2}, {"fchmod", EPERM, 1},
        {"short", 0, 1}, {"fchown", EPERM, 2}, {"fstat", EIO, 3}, {"lstat", EIO, 5},
        {"flock", ENOLCK, 1}, {"dup", EMFILE, 1}, {"access", EROFS, 1}, {"lseek", EIO, 1},
    };
    int injected = 0;
    for (const op_case& o : ops) {
        for (int k = 1; k <= o.max_k; k++) {
            fwsetup_run r;
            std::vector<uint8_t> original = sample_fw(70000);
            r.write_program(original);
            ino_t before = inode_of(r.path("fw.exe"));
            past_help(r.con);
            r.con.keys({key::f10, key::enter});
            begin({o.op, k, o.error});
            r.run();
            faults_end();
            std::string what = std::string(o.op) + " #" + std::to_string(k);
            EXPECT_EQ(r.status, 1) << what;
            bool replaced = inode_of(r.path("fw.exe")) != before;
            EXPECT_EQ(r.read("fw.exe"), original) << what;
            EXPECT_FALSE(r.exists("fw.tmp")) << what;
            bool reported = r.out.rfind("Sorry, ", 0) == 0 && r.out.find('\n') == r.out.size() - 1;
            if (fault_calls >= k && strcmp(o.op, "short") != 0) {
                injected++;
                // Either the failure was told in one line, or it struck a
                // step where it does no harm (the old file kept, or the new
                // one whole).
                EXPECT_TRUE(reported || r.out.empty()) << what << ": " << r.out;
                if (!replaced && r.out.empty()) {
                    EXPECT_TRUE(strcmp(o.op, "close") == 0 || strcmp(o.op, "unlink") == 0) << what;
                }
            }
        }
    }
    EXPECT_GT(injected, 15);
    RecordProperty("faults_injected", injected);
}

TEST(fwsetup_save, failures_are_told_in_one_line)
{
    struct told_case {
        fault f;
        const char* out;
    };
    const told_case cases[] = {
        {{"write", 2, ENOSPC}, "Sorry, can't write fw.tmp: No space left on device\n"},
        {{"fsync", 1, EIO}, "Sorry, can't write fw.tmp: Input/output error\n"},
        {{"rename", 1, EXDEV}, "Sorry, can't replace fw.exe: Invalid cross-device link\n"},
        {{"fsync", 2, EIO}, "Sorry, fw.exe was replaced but may not be safe on disk: Input/output error\n"},
        {{"read", 2, EIO}, "Sorry, can't read fw.exe: Input/output error\n"},
        {{"access", 1, EACCES}, "Sorry, fw.exe is read-only: make it writable, then run FWSETUP again.\n"},
        {{"flock", 1, ENOLCK}, "Sorry, can't create a temporary work file\n"},
        {{"lstat", 5, EIO}, "Sorry, can't replace fw.exe: Input/output error\n"},
    };
    for (const told_case& c : cases) {
        fwsetup_run r;
        std::vector<uint8_t> original = sample_fw();
        r.write_program(original);
        past_help(r.con);
        r.con.keys({key::f10, key::enter});
        begin(c.f);
        r.run();
        faults_end();
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.read("fw.exe"), original);
        EXPECT_FALSE(r.exists("fw.tmp"));
    }
}
}  // namespace

namespace {
TEST(fwsetup_start, hostile_program_files_get_a_clear_message)
{
    const char* no_match =
        "Sorry, this configuration file does not match the version of FONTWREN.\nVersion FW V2.9b.\n";
    struct hostile_case {
        const char* what;
        int size;
        int block_at;  // -1: no block
        const char* out;
    };
    const hostile_case cases[] = {
        {"empty", 0, -1, no_match},
        {"32,775 bytes", 32775, -1, no_match},
        {"block 408 bytes before the end", 40000, 40000 - 408, no_match},
        {"block 1 byte before the end", 40000, 40000 - 1, no_match},
        {"block only in the first chunk", 40000, 100, no_match},
        {"block starting 409 bytes before the end", 40000, 40000 - 409, ""},
        {"block past 64 KiB", 70000, 66000, no_match},
    };
    for (const hostile_case& c : cases) {
        fwsetup_run r;
        sample_options o;
        o.size = c.size;
        o.block_at = -1;
        std::vector<uint8_t> bytes = sample_program(o);
        if (c.block_at >= 0) {
            // Only as much of the block as fits: a signature cut off by the end.
            std::vector<uint8_t> block(409, 0);
            sample_settings(block.data());
            for (int i = 0; i < 409 && c.block_at + i < c.size; i++)
                bytes[static_cast<size_t>(c.block_at + i)] = block[static_cast<size_t>(i)];
        }
        r.write_program(bytes);
        r.con.keys({key::space, key::f10, key::shift_n, key::enter});
        EXPECT_EQ(r.run(), 1) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.read("fw.exe"), bytes) << c.what;
        EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"}) << c.what;
    }
}

// rename(2) replaces fw.exe in one step, so no save leaves the program
// under another name: nothing beside a missing fw.exe is named as the way
// back, least of all a user's own fw.old, and nothing is touched.
TEST(fwsetup_start, no_other_file_is_named_for_a_missing_program)
{
    const struct {
        const char* name;
        bool folder;
    } cases[] = {{"fw.old", false}, {"FW.OLD", false}, {"fw.old", true}, {"fw.tmp", false}};
    for (const auto& c : cases) {
        fwsetup_run r;
        if (c.folder)
            mkdir(r.path(c.name).c_str(), 0700);
        else
            r.write_program(sample_fw(), c.name);
        EXPECT_EQ(r.run(), 1) << c.name;
        EXPECT_EQ(r.out, "Sorry, can't find the FW.EXE program to modify.\n") << c.name;
        if (!c.folder) {
            EXPECT_EQ(r.read(c.name), sample_fw()) << c.name;
        }
        EXPECT_EQ(r.files(), std::vector<std::string>{c.name}) << c.name;
        if (c.folder)
            rmdir(r.path(c.name).c_str());
    }
}

TEST(fwsetup_start, a_folder_named_fw_exe_is_not_a_program_file)
{
    fwsetup_run r;
    mkdir(r.path("fw.exe").c_str(), 0700);
    EXPECT_EQ(r.run(), 1);
    EXPECT_EQ(r.out, "Sorry, can't find the FW.EXE program to modify.\n");
    EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"});
    rmdir(r.path("fw.exe").c_str());
}
}  // namespace

namespace {
// Root writes into folders whatever their mode bits: an immutable folder is
// the read-only folder that holds for everyone.
TEST(fwsetup_start, a_folder_nobody_may_write_to)
{
    fwsetup_run r;
    std::vector<uint8_t> original = sample_fw();
    r.write_program(original);
    mkdir(r.path("run").c_str(), 0700);
    std::string lock_dir = "chattr +i " + r.dir + " 2>/dev/null";
    if (getuid() == 0 ? system(lock_dir.c_str()) != 0 : chmod(r.dir.c_str(), 0555) != 0)
        GTEST_SKIP() << "the folder cannot be made read-only here";
    r.run();
    if (getuid() == 0)
        system(("chattr -i " + r.dir).c_str());
    else
        chmod(r.dir.c_str(), 0755);
    EXPECT_EQ(r.out, "Sorry, can't create a temporary work file\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.read("fw.exe"), original);
    EXPECT_EQ(r.files(), (std::vector<std::string>{"fw.exe", "run"}));
    rmdir(r.path("run").c_str());
}
}  // namespace

namespace {
void write_bytes(const std::string& path, const std::string& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

std::string text_of(const std::vector<uint8_t>& b)
{
    return std::string(b.begin(), b.end());
}

// Runs with the k-th call of one file operation failing, when f is given.
void run_failing(fwsetup_run& r, const fault* f)
{
    if (f)
        begin(*f);
    r.run();
    faults_end();
}

// A work file another run still holds is that run's: a second run ends at
// once and leaves it; one nobody holds was left by a kill and is replaced.
TEST(fwsetup_start, a_work_file_a_live_run_holds_is_left_alone)
{
    struct held_case {
        const char* what;
        bool held;
        const char* out;
        bool saved;
    };
    const held_case cases[] = {
        {"held by a live run", true, "Sorry, can't create a temporary work file\n", false},
        {"left by a killed run", false, "", true},
    };
    for (const held_case& c : cases) {
        fwsetup_run r;
        std::vector<uint8_t> original = sample_fw(65536);
        r.write_program(original);
        ino_t before = inode_of(r.path("fw.exe"));
        write_bytes(r.path("fw.tmp"), "the other run's half-made copy");
        int other = open(r.path("fw.tmp").c_str(), O_RDONLY);
        ASSERT_GE(other, 0);
        if (c.held) {
            ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
        }
        past_help(r.con);
        r.con.keys({key::f10, key::enter});
        EXPECT_EQ(r.run(), 1) << c.what;
        close(other);
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.read("fw.exe"), original) << c.what;
        EXPECT_EQ(inode_of(r.path("fw.exe")) != before, c.saved) << c.what;
        if (c.held) {
            EXPECT_EQ(r.con.keys_read, 0) << c.what;
            EXPECT_EQ(text_of(r.read("fw.tmp")), "the other run's half-made copy") << c.what;
        } else {
            EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"}) << c.what;
        }
    }
}

// While the work file is open, the run holds its lock: a second run started
// meanwhile ends at once, and the first one's save is whole.
TEST(fwsetup_start, the_work_file_is_held_for_the_whole_run)
{
    fwsetup_run r;
    std::vector<uint8_t> original = sample_fw(65536);
    r.write_program(original);
    bool held_at_form = false, held_at_question = false;
    auto held = [&r] {
        int fd = open(r.path("fw.tmp").c_str(), O_RDONLY);
        bool taken = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (fd >= 0)
            close(fd);
        return taken;
    };
    past_help(r.con);
    r.con.meanwhile([&] { held_at_form = held(); });
    r.con.key(key::f10);
    r.con.meanwhile([&] { held_at_question = held(); });
    r.con.key(key::enter);
    EXPECT_EQ(r.run(), 1);
    EXPECT_TRUE(held_at_form);
    EXPECT_TRUE(held_at_question);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.read("fw.exe"), original);
    EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"});
}

// Whether a descriptor of this process is open on the file path names.
bool held_open(const std::string& path)
{
    struct stat want;
    if (stat(path.c_str(), &want) != 0)
        return false;
    DIR* d = opendir("/proc/self/fd");
    bool held = false;
    while (dirent* e = d ? readdir(d) : nullptr) {
        struct stat st;
        int fd = atoi(e->d_name);
        if (e->d_name[0] != '.' && fd != dirfd(d) && fstat(fd, &st) == 0 && st.st_dev == want.st_dev &&
            st.st_ino == want.st_ino)
            held = true;
    }
    if (d)
        closedir(d);
    return held;
}

std::string program_path_watched;
bool program_held_at_rename = false;
int rename_noting_program(const char* from, const char* to)
{
    program_held_at_rename = program_held_at_rename || held_open(program_path_watched);
    return system_file_ops.rename(from, to);
}

// fw.exe is open only while its two chunks are read and, for a longer file,
// while a save copies the rest: not while the form is up, nor when the work
// file is put in its place (DOS refuses to delete or rename an open file
// under SHARE and on network drives), by the form and by --set alike.
TEST(fwsetup_save, the_program_file_is_open_only_while_it_is_read)
{
    file_ops noting = system_file_ops;
    noting.rename = rename_noting_program;
    for (int size : {40000, 100000}) {
        for (bool form : {true, false}) {
            const std::string what = std::to_string(size) + (form ? " bytes, the form" : " bytes, --set");
            fwsetup_run r;
            std::vector<uint8_t> original = sample_fw(size);
            r.write_program(original);
            program_path_watched = r.path("fw.exe");
            program_held_at_rename = false;
            bool held_at_form = true;
            past_help(r.con);
            r.con.meanwhile([&] { held_at_form = held_open(r.path("fw.exe")); });
            r.con.keys({key::f10, key::enter});
            file_ops_in_use = &noting;
            int status = form ? r.run() : r.run({"--set", "port=2"});
            file_ops_in_use = &system_file_ops;
            EXPECT_EQ(status, form ? 1 : 0) << what;
            EXPECT_EQ(r.out, "") << what;
            EXPECT_FALSE(program_held_at_rename) << what;
            EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"}) << what;
            if (form) {
                EXPECT_FALSE(held_at_form) << what;
                EXPECT_EQ(r.read("fw.exe"), original) << what << ": " << first_difference(r.read("fw.exe"), original);
            }
        }
    }
}

// A save of a file longer than two chunks opens fw.exe again for the rest,
// and reads nothing of it unless it is still the file that was read: one
// put in its place meanwhile gives no byte to the work file.
ino_t inode_not_to_read = 0;
bool read_the_other_file = false;
ssize_t read_noting_other_file(int fd, void* buf, size_t n)
{
    struct stat st;
    if (fstat(fd, &st) == 0 && st.st_ino == inode_not_to_read)
        read_the_other_file = true;
    return system_file_ops.read(fd, buf, n);
}

// What cp -p does to fw.exe with a file of the same size that differs in one
// byte: copies it over fw.exe in place, or beside it to be renamed over it
// ("mv"); either way the copy gets fw.exe's time.
void replace_keeping_time(fwsetup_run& r, const char* how)
{
    std::vector<uint8_t> b = r.read("fw.exe");
    b[0] ^= 0xFF;
    write_bytes(r.path("other.exe"), text_of(b));
    ASSERT_EQ(system(("touch -r '" + r.path("fw.exe") + "' '" + r.path("other.exe") + "'").c_str()), 0);
    bool in_place = strcmp(how, "in place") == 0;
    std::string to = r.path(in_place ? "fw.exe" : "copy.exe");
    ASSERT_EQ(system(("cp -p '" + r.path("other.exe") + "' '" + to + "'").c_str()), 0);
    unlink(r.path("other.exe").c_str());
    if (!in_place) {
        ASSERT_EQ(rename(to.c_str(), r.path("fw.exe").c_str()), 0);
    }
}

// A file system that keeps no change time for its files.
int fstat_without_change_time(int fd, struct stat* st)
{
    int e = fstat(fd, st);
    st->st_ctim = {0, 0};
    return e;
}
int lstat_without_change_time(const char* path, struct stat* st)
{
    int e = lstat(path, st);
    st->st_ctim = {0, 0};
    return e;
}

// Another program changes fw.exe while the form is up: the save leaves what
// that program made, removes the work file and says so in one line. A file
// longer than two chunks is opened again for its rest: a file put in its
// place gives the work file no byte.
TEST(fwsetup_save, a_program_file_changed_meanwhile_is_not_overwritten)
{
    const char* changed =
        "Sorry, fw.exe was changed by another program while FWSETUP ran; your changes were not saved.\n";
    struct change_case {
        const char* what;
        std::function<void(fwsetup_run&)> act;
        const char* out;
        const char* left;  // fw.exe afterwards; nullptr: the run's own save
        bool needs_change_time = false;  // only the entry's change time tells
    };
    const change_case cases[] = {
        {"replaced by a new file",
         [](fwsetup_run& r) {
             write_bytes(r.path("new.exe"), "a new version");
             rename(r.path("new.exe").c_str(), r.path("fw.exe").c_str());
         },
         changed, "a new version"},
        {"grown in place",
         [](fwsetup_run& r) {
             FILE* f = fopen(r.path("fw.exe").c_str(), "ab");
             fputs("more", f);
             fclose(f);
         },
         changed, nullptr},
        {"rewritten in place to the same size, at a later time",
         [](fwsetup_run& r) {
             std::vector<uint8_t> b = r.read("fw.exe");
             b[0] ^= 0xFF;
             int fd = open(r.path("fw.exe").c_str(), O_WRONLY);
             ASSERT_EQ(pwrite(fd, b.data(), 1, 0), 1);
             struct stat st;
             fstat(fd, &st);
             struct timespec t[2] = {st.st_atim, st.st_mtim};
             t[1].tv_sec += 2;
             futimens(fd, t);
             close(fd);
         },
         changed, nullptr},
        // cp -p keeps the size and restores the time: only the file's
        // identity tells a new file put in its place.
        {"replaced by a same-size file with the old time (cp -p, then mv)",
         [](fwsetup_run& r) { replace_keeping_time(r, "mv"); }, changed, nullptr},
        // Copied over in place the inode stays: the change time tells.
        {"overwritten in place with the old time (cp -p)", [](fwsetup_run& r) { replace_keeping_time(r, "in place"); },
         changed, nullptr, true},
        {"removed", [](fwsetup_run& r) { unlink(r.path("fw.exe").c_str()); }, changed, nullptr},
        {"replaced by a symbolic link",
         [](fwsetup_run& r) {
             write_bytes(r.path("other.exe"), "the link's target");
             unlink(r.path("fw.exe").c_str());
             ASSERT_EQ(symlink("other.exe", r.path("fw.exe").c_str()), 0);
         },
         changed, "the link's target"},
        {"only read", [](fwsetup_run& r) { r.read("fw.exe"); }, "", nullptr},
    };
    // Where the file system keeps no change time, the rest must still tell.
    file_ops no_change_time = system_file_ops;
    no_change_time.fstat = fstat_without_change_time;
    no_change_time.lstat = lstat_without_change_time;
    for (int size : {40000, 100000}) {
        for (bool change_time_kept : {true, false}) {
            for (const change_case& c : cases) {
                if (c.needs_change_time && !change_time_kept)
                    continue;
                const std::string what = std::string(c.what) + (change_time_kept ? "" : ", no change time kept") +
                                         ", " + std::to_string(size) + " bytes";
                fwsetup_run r;
                std::vector<uint8_t> original = sample_fw(size);
                r.write_program(original);
                const ino_t first = inode_of(r.path("fw.exe"));
                inode_not_to_read = 0;
                read_the_other_file = false;
                std::vector<uint8_t> left;
                past_help(r.con);
                r.con.meanwhile([&] {
                    c.act(r);
                    left = r.read("fw.exe");
                    if (inode_of(r.path("fw.exe")) != first)
                        inode_not_to_read = inode_of(r.path("fw.exe"));
                });
                r.con.keys({key::f10, key::enter});
                file_ops ops = change_time_kept ? system_file_ops : no_change_time;
                ops.read = read_noting_other_file;
                file_ops_in_use = &ops;
                int status = r.run();
                file_ops_in_use = &system_file_ops;
                EXPECT_FALSE(read_the_other_file) << what;
                EXPECT_EQ(status, 1) << what;
                EXPECT_TRUE(r.con.script_done()) << what;
                EXPECT_EQ(r.out, c.out) << what;
                EXPECT_FALSE(r.exists("fw.tmp")) << what;
                EXPECT_EQ(r.read("fw.exe"), c.out[0] ? left : original) << what;
                if (c.left) {
                    EXPECT_EQ(text_of(r.read("fw.exe")), c.left) << what;
                }
                if (strcmp(c.what, "replaced by a symbolic link") == 0) {
                    char target[32] = "";
                    EXPECT_GT(readlink(r.path("fw.exe").c_str(), target, sizeof target - 1), 0);
                    EXPECT_STREQ(target, "other.exe");
                    EXPECT_EQ(text_of(r.read("other.exe")), "the link's target");
                }
                if (strcmp(c.what, "removed") == 0) {
                    EXPECT_FALSE(r.exists("fw.exe"));
                }
            }
        }
    }
}

// A program file the user could not open for writing is refused before the
// form and before the work file: an earlier work file stays as it was.
TEST(fwsetup_start, a_read_only_program_file_is_refused_before_the_form)
{
    const char* read_only = "Sorry, fw.exe is read-only: make it writable, then run FWSETUP again.\n";
    bool root = geteuid() == 0;
    struct read_only_case {
        const char* what;
        const char* make;  // a command run on the file, or nullptr
        mode_t mode;
        bool injected;  // the write check itself fails with EACCES
        bool refused;
    };
    const read_only_case cases[] = {
        // Root may write whatever the mode bits say.
        {"mode 444", nullptr, 0444, false, !root},
        {"mode 644", nullptr, 0644, false, false},
        {"immutable", "chattr +i", 0644, false, true},
        {"write refused", nullptr, 0644, true, true},
    };
    for (const read_only_case& c : cases) {
        fwsetup_run r;
        std::vector<uint8_t> original = sample_fw();
        r.write_program(original);
        write_bytes(r.path("fw.tmp"), "left by a kill");
        chmod(r.path("fw.exe").c_str(), c.mode);
        if (c.make && system((std::string(c.make) + " " + r.path("fw.exe") + " 2>/dev/null").c_str()) != 0) {
            std::cout << "skipped: " << c.what << ": not possible here\n";
            continue;
        }
        past_help(r.con);
        r.con.keys({key::f10, key::shift_n, key::enter});
        const fault refused = {"access", 1, EACCES};
        run_failing(r, c.injected ? &refused : nullptr);
        if (c.make)
            system(("chattr -i " + r.path("fw.exe")).c_str());
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.out, c.refused ? read_only : "") << c.what;
        EXPECT_EQ(r.con.keys_read, c.refused ? 0 : 4) << c.what;
        EXPECT_EQ(r.read("fw.exe"), original) << c.what;
        if (c.refused) {
            EXPECT_EQ(text_of(r.read("fw.tmp")), "left by a kill") << c.what;
        } else {
            EXPECT_FALSE(r.exists("fw.tmp")) << c.what;
        }
    }
}

// Saved by root, the program file keeps its owner and group; where only the
// group may be given, the group.
TEST(fwsetup_save, owner_and_group_are_kept)
{
    const nobody_ids nobody = find_nobody();
    if (nobody.missing)
        GTEST_SKIP() << nobody.missing;
    struct owner_case {
        const char* what;
        bool owner_refused;  // the first fchown, with the owner, fails
        uid_t owner;
        gid_t group;
    };
    const owner_case cases[] = {
        {"owner and group", false, nobody.owner, nobody.group},
        {"group alone", true, 0, nobody.group},
    };
    for (const owner_case& c : cases) {
        fwsetup_run r;
        std::vector<uint8_t> original = sample_fw();
        r.write_program(original);
        ASSERT_EQ(chown(r.path("fw.exe").c_str(), nobody.owner, nobody.group), 0);
        ASSERT_EQ(chmod(r.path("fw.exe").c_str(), 0640), 0);
        ino_t before = inode_of(r.path("fw.exe"));
        past_help(r.con);
        r.con.keys({key::f10, key::enter});
        const fault refused = {"fchown", 1, EPERM};
        run_failing(r, c.owner_refused ? &refused : nullptr);
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_NE(inode_of(r.path("fw.exe")), before) << c.what;
        struct stat st;
        ASSERT_EQ(stat(r.path("fw.exe").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.owner) << c.what;
        EXPECT_EQ(st.st_gid, c.group) << c.what;
        EXPECT_EQ(st.st_mode & 07777, 0640u) << c.what;
        EXPECT_EQ(r.read("fw.exe"), original) << c.what;
    }
}
}  // namespace
