#include "fwsetup_run.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include "platform/console.h"
#include "platform/linux/file_ops.h"
#include "platform/video.h"
#include "setup/form.h"
#include "setup/settings_script.h"
#include "tools/sample_program.h"

fwsetup_run::fwsetup_run()
{
    // Runs the setup command inside the test process, in a fresh temporary folder, with the
    // scripted console con standing in for keyboard and screen, and records its exit status,
    // standard output and standard error. A test constructs a run, writes the program file, queues
    // keys and snapshots on con, calls run, then inspects files, stamps and snapshots; the
    // destructor deletes the folder's files and the folder. When FWSETUP_DOS_CASES is set, run
    // also exports each repeatable run as a case folder, and replays colour runs in mono to export
    // those too. Free helpers build the sample program and read a line's text and the marker off a
    // snapshot.
    char templ[] = "/tmp/fwsetup-test.XXXXXX";
    dir = mkdtemp(templ);
    video_reset();
}

fwsetup_run::~fwsetup_run()
{
    for (const std::string& f : files())
        remove(path(f.c_str()).c_str());  // files and the empty run folder
    rmdir(dir.c_str());
}

std::string fwsetup_run::path(const char* name) const
{
    return dir + "/" + name;
}

void fwsetup_run::write_program(const std::vector<uint8_t>& bytes, const char* name)
{
    FILE* f = fopen(path(name).c_str(), "wb");
    if (!bytes.empty())
        fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

bool fwsetup_run::exists(const char* name) const
{
    struct stat st;
    // lstat is used, so a symbolic link counts as present even when its target is missing.
    return lstat(path(name).c_str(), &st) == 0;
}

std::vector<uint8_t> fwsetup_run::read(const char* name) const
{
    std::vector<uint8_t> b;
    FILE* f = fopen(path(name).c_str(), "rb");
    if (!f)
        return b;
    int c;
    while ((c = fgetc(f)) != EOF)
        b.push_back(static_cast<uint8_t>(c));
    fclose(f);
    return b;
}

// Inode number plus modification time to the nanosecond, or "none" when the file is absent; two
// stamps differ when a file was replaced or rewritten.
std::string fwsetup_run::stamp(const char* name) const
{
    struct stat st {};
    if (stat(path(name).c_str(), &st) != 0)
        return "none";
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

// Takes an exclusive flock on TSRFWREN.lock in the run folder, the one run_here points
// XDG_RUNTIME_DIR at, so the command finds the lock held; aborts if it cannot.
int fwsetup_run::hold_resident_lock()
{
    mkdir(path("run").c_str(), 0700);
    int lock = open(path("run/TSRFWREN.lock").c_str(), O_CREAT | O_RDWR, 0600);
    if (lock < 0 || flock(lock, LOCK_EX) != 0)
        abort();
    return lock;
}

void fwsetup_run::release_resident_lock(int lock)
{
    close(lock);
    unlink(path("run/TSRFWREN.lock").c_str());
}

std::vector<std::string> fwsetup_run::files() const
{
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (!d)
        return names;
    // The entries . and .. are skipped, and sorting makes the list comparable with a literal
    // vector.
    while (struct dirent* e = readdir(d))
        if (strcmp(e->d_name, ".") && strcmp(e->d_name, ".."))
            names.push_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

namespace {
void write_bytes(const std::string& path, const void* bytes, size_t n)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        abort();
    if (n)
        fwrite(bytes, 1, n, f);
    fclose(f);
}

void write_text(const std::string& path, const std::string& text)
{
    write_bytes(path, text.data(), text.size());
}

// A run the DOS build can repeat: the form on a folder that holds only the
// program file, no faults, no acts of another program, in mode 3 or 7.
bool repeatable_on_dos(fwsetup_run& r, const std::vector<std::string>& args)
{
    struct stat st {};
    // system_file_ops in use means no file faults are injected; lstat with S_ISREG rejects a
    // program file that is a link or a folder.
    return args.empty() && file_ops_in_use == &system_file_ops &&
           r.files() == std::vector<std::string>{"fw.exe"} &&
           lstat(r.path("fw.exe").c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           (r.con.video_mode() == video_mode_colour80 || r.con.video_mode() == video_mode_mono);
}

// One folder per run under $FWSETUP_DOS_CASES/colour or /mono: the program
// file it started from, the key script for KEYFEED, and under EXPECT what
// the run left: the screens at the script's marks, the program file, the
// exit status and standard output.
void export_for_dos(const fwsetup_run& r, const std::vector<uint8_t>& program,
                    const std::vector<uint16_t>& words, int mode)
{
    // One counter per mode for the whole test process: index 0 numbers colour cases C0001, C0002
    // and on, index 1 the mono ones.
    static int counts[2];
    const bool mono = mode == video_mode_mono;
    char name[16];
    snprintf(name, sizeof name, "C%04d", ++counts[mono]);
    std::string top = getenv("FWSETUP_DOS_CASES");
    std::string folder = top + (mono ? "/mono" : "/colour");
    mkdir(top.c_str(), 0755);
    mkdir(folder.c_str(), 0755);
    folder += "/";
    folder += name;
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/EXPECT").c_str(), 0755);
    write_bytes(folder + "/FW.EXE", program.data(), program.size());
    write_bytes(folder + "/KEYS.SCR", words.data(), words.size() * sizeof words[0]);
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    write_text(folder + "/NAME", t ? std::string(t->test_suite_name()) + "." + t->name() + "\n" : "\n");
    for (size_t i = 0; i < r.con.snapshots.size(); i++) {
        // Each cell is stored as its character byte then its attribute byte, row by row from the
        // top left.
        uint8_t cells[screen_rows * screen_cols * 2];
        const video_memory& v = r.con.snapshots[i].v;
        for (int row = 0; row < screen_rows; row++)
            for (int col = 0; col < screen_cols; col++) {
                cells[(row * screen_cols + col) * 2] = v.chars[row][col];
                cells[(row * screen_cols + col) * 2 + 1] = v.attrs[row][col];
            }
        char shot[48];
        snprintf(shot, sizeof shot, "/EXPECT/SCRN%03d.BIN", static_cast<int>(i + 1));
        write_bytes(folder + shot, cells, sizeof cells);
    }
    // The expected program file is written only if the run left one.
    if (r.exists("fw.exe")) {
        std::vector<uint8_t> result = r.read("fw.exe");
        write_bytes(folder + "/EXPECT/FW.EXE", result.data(), result.size());
    }
    write_text(folder + "/EXPECT/STATUS", std::to_string(r.status) + "\n");
    write_text(folder + "/EXPECT/OUT.TXT", r.out);
}
}  // namespace

int fwsetup_run::run(std::vector<std::string> args)
{
    // replaying keeps the mono replay from taking this path; its export is done below instead.
    const bool for_dos = getenv("FWSETUP_DOS_CASES") && !replaying && repeatable_on_dos(*this, args);
    // The program is read before the run, which may rewrite it.
    const std::vector<uint8_t> program = for_dos ? read("fw.exe") : std::vector<uint8_t>{};
    const int result = run_here(args);
    std::vector<uint16_t> words;
    // A run that ran out of keys, or for which feeder_words returns false, is not exported.
    if (for_dos && !exhausted && con.feeder_words(words)) {
        export_for_dos(*this, program, words, con.video_mode());
        if (con.video_mode() == video_mode_colour80) {
            fwsetup_run mono;
            mono.replaying = true;
            mono.write_program(program);
            // The replay runs on a console from con.replay for mono mode and is exported only if
            // it too finished its script; run still returns the colour run's status.
            mono.con = con.replay(video_mode_mono);
            mono.run();
            if (!mono.exhausted)
                export_for_dos(mono, program, words, video_mode_mono);
        }
    }
    return result;
}

int fwsetup_run::run_here(std::vector<std::string> args)
{
    char old_dir[4096];
    if (!getcwd(old_dir, sizeof old_dir))
        abort();
    // The runtime folder is the same dir/run that hold_resident_lock uses, so a lock a test holds
    // is visible to the command.
    std::string runtime = dir + "/run";
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Working inside the folder makes the command's relative names, such as fw.exe, resolve there.
    if (chdir(dir.c_str()) != 0)
        abort();

    fflush(stdout);
    fflush(stderr);
    int saved = dup(1), saved_err = dup(2);
    std::string out_path = runtime + "/stdout", err_path = runtime + "/stderr";
    int fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 1);
    close(fd);
    fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    close(fd);

    std::vector<char*> argv;
    static char name[] = "fwsetup";
    argv.push_back(name);
    // args is a by-value copy that lives until the call returns, so pointers into its strings stay
    // valid; argv[0] is "fwsetup" and a null pointer ends the list.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    console_set(&con);
    try {
        // When the key script runs out, script_exhausted is caught and status keeps its earlier
        // value.
        status = fwsetup_command(static_cast<int>(args.size() + 1), argv.data());
    } catch (const script_exhausted& e) {
        exhausted = true;
        exhausted_screen = e.screen;
    }
    fflush(stdout);
    fflush(stderr);
    dup2(saved, 1);
    close(saved);
    dup2(saved_err, 2);
    close(saved_err);
    if (chdir(old_dir) != 0)
        abort();

    // Each captured file is read into out or err and deleted; a file that cannot be opened leaves
    // its string empty.
    for (auto [path, text] : {std::pair{&out_path, &out}, std::pair{&err_path, &err}}) {
        FILE* f = fopen(path->c_str(), "rb");
        text->clear();
        int c;
        while (f && (c = fgetc(f)) != EOF)
            text->push_back(static_cast<char>(c));
        if (f)
            fclose(f);
        unlink(path->c_str());
    }
    // A lock file a test made stays for the test to remove.
    rmdir(runtime.c_str());
    return status;
}

std::vector<uint8_t> sample_fw(int size)
{
    sample_options o;
    o.size = size;
    return sample_program(o);
}

int sample_block_at()
{
    return sample_options{}.block_at;
}

int16_t word_at(const std::vector<uint8_t>& file, int block_at, int offset)
{
    size_t at = static_cast<size_t>(block_at + offset);
    // Little-endian signed word: bytes 0x00 0x80 give -32768, and at throws when the word runs
    // past the file's end.
    return static_cast<int16_t>(file.at(at) | file.at(at + 1) << 8);
}

std::string first_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i])
        i++;
    // When one vector is a prefix of the other, i stops at the shorter size and the missing byte
    // prints as 00: {1,2} against {1,2,3} gives offset 2, 00 vs 03.
    if (i == n && a.size() == b.size())
        return "identical";
    char buf[160];
    snprintf(buf, sizeof buf, "sizes %zu and %zu, first difference at offset %zu: %02x vs %02x", a.size(),
             b.size(), i, i < a.size() ? a[i] : 0, i < b.size() ? b[i] : 0);
    return buf;
}

// The form window's border takes screen row 0 and column 0, so window cell
// (row, col) is screen cell (row + 1, col + 1).
std::string shown(const screen_snapshot& s, int line)
{
    std::string t;
    for (int col = value_column; col < form_width; col++)
        t.push_back(static_cast<char>(s.ch(line + 1, col + 1)));
    // Trailing blanks are trimmed, so an empty value reads as an empty string.
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

int marker_line(const screen_snapshot& s)
{
    int found = -1;
    for (int line = 0; line < field_count; line++)
        if (s.ch(line + 1, marker_column + 1) == 0x10) {
            if (found >= 0)
                return -2;
            found = line;
        }
    return found;
}
