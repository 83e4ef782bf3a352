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
#include "platform/console.h"
#include "platform/video.h"
#include "setup/form.h"
#include "setup/settings_script.h"
#include "tools/sample_program.h"

fwsetup_run::fwsetup_run()
{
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

std::string fwsetup_run::stamp(const char* name) const
{
    struct stat st {};
    if (stat(path(name).c_str(), &st) != 0)
        return "none";
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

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
    while (struct dirent* e = readdir(d))
        if (strcmp(e->d_name, ".") && strcmp(e->d_name, ".."))
            names.push_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

int fwsetup_run::run(std::vector<std::string> args)
{
    char old_dir[4096];
    if (!getcwd(old_dir, sizeof old_dir))
        abort();
    std::string runtime = dir + "/run";
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    if (chdir(dir.c_str()) != 0)
        abort();

    fflush(stdout);
    int saved = dup(1);
    std::string out_path = runtime + "/stdout";
    int fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 1);
    close(fd);

    std::vector<char*> argv;
    static char name[] = "fwsetup";
    argv.push_back(name);
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    console_set(&con);
    try {
        status = fwsetup_command(static_cast<int>(args.size() + 1), argv.data());
    } catch (const script_exhausted& e) {
        exhausted = true;
        exhausted_screen = e.screen;
    }
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    if (chdir(old_dir) != 0)
        abort();

    FILE* f = fopen(out_path.c_str(), "rb");
    out.clear();
    int c;
    while (f && (c = fgetc(f)) != EOF)
        out.push_back(static_cast<char>(c));
    if (f)
        fclose(f);
    unlink(out_path.c_str());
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
    return static_cast<int16_t>(file.at(at) | file.at(at + 1) << 8);
}

std::string first_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i])
        i++;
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
