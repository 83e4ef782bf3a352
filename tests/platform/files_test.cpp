// The file layer on this machine: names found in any case, the name a new
// file gets, what opening an existing file refuses, and reads and seeks of
// plain positions, each against real files in a scratch folder.
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/files.h"

namespace {
// Makes a fresh folder under /tmp for one case and deletes it, with everything in it, when it goes
// out of scope, so every case starts from an empty folder.
struct scratch {
    std::string dir;
    scratch()
    {
        char t[] = "/tmp/files_test.XXXXXX";
        // mkdtemp replaces the XXXXXX in t with a unique name and creates the folder; dir keeps
        // the name because t ends with the constructor.
        dir = mkdtemp(t);
    }
    ~scratch() { std::system(("rm -rf " + dir).c_str()); }
    std::string at(const std::string& name) const { return dir + "/" + name; }
    // Writes bytes into a file of exactly that name, replacing any file already there; the ASSERT
    // macros inside need this to return void.
    void file(const std::string& name, const std::string& bytes) const
    {
        int fd = open(at(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
    }
};

TEST(files, a_name_is_found_in_any_case_and_a_new_one_is_kept_as_asked)
{
    const struct {
        const char* on_disk;  // nullptr: nothing there
        const char* asked;
        const char* found;
    } cases[] = {
        {"WIN.INI", "win.ini", "WIN.INI"},
        {"Win.Ini", "win.ini", "Win.Ini"},
        {"win.ini", "win.ini", "win.ini"},
        {nullptr, "windows.tsr", "windows.tsr"},
        {"other.tsr", "windows.tsr", "windows.tsr"},
    };
    for (const auto& c : cases) {
        scratch s;
        if (c.on_disk)
            s.file(c.on_disk, "x");
        char out[512];
        // find_name writes the full path of the spelling found on disk, or of the asked name when
        // no spelling of it exists, as other.tsr shows.
        ASSERT_TRUE(find_name(s.at(c.asked).c_str(), out, sizeof out)) << c.asked;
        EXPECT_EQ(std::string(out), s.at(c.found)) << c.asked;
    }
    char tiny[4];
    // The answer for windows.tsr needs 12 bytes with its NUL, so a 4-byte buffer makes find_name
    // fail.
    EXPECT_FALSE(find_name("windows.tsr", tiny, sizeof tiny));
}

TEST(files, the_exact_name_wins_over_every_other_spelling)
{
    // All 32 spellings, the exact one made first: whatever order the folder
    // lists them in, some other spelling comes before it.
    scratch s;
    s.file("fw.exe", "x");
    const std::string name = "fw.exe";
    // Each bit of mask upper-cases one of the five letters, skipping the dot: mask 5 turns fw.exe
    // into Fw.Exe. Masks 1 to 31 give the 31 spellings other than the exact one.
    for (int mask = 1; mask < 32; mask++) {
        std::string other = name;
        int letter = 0;
        for (char& ch : other) {
            if (ch == '.')
                continue;
            if (mask & (1 << letter++))
                ch = static_cast<char>(ch - 'a' + 'A');
        }
        s.file(other, "x");
    }
    char out[512];
    ASSERT_TRUE(find_name(s.at(name).c_str(), out, sizeof out));
    EXPECT_EQ(std::string(out), s.at(name));
}

TEST(files, names_compare_without_case)
{
    const struct {
        const char* a;
        const char* b;
        size_t n;
        bool equal;
    } cases[] = {
        {"lpt1", "LPT", 3, true}, {"Com2", "COM", 3, true}, {"lp", "LPT", 3, false}, {"prn", "LPT", 3, false},
    };
    // name_compare looks at no more than n characters and ignores case: lp ends before the third
    // character, so it differs from LPT.
    for (const auto& c : cases)
        EXPECT_EQ(name_compare(c.a, c.b, c.n) == 0, c.equal) << c.a;
}

TEST(files, opening_an_existing_file_refuses_what_is_not_a_plain_file)
{
    enum kind { plain, folder, link, missing };
    const struct {
        const char* what;
        kind k;
        bool refuse_links;
        file_error want;
    } cases[] = {
        {"plain file", plain, true, file_ok},
        {"folder", folder, true, file_error_not_plain},
        {"link refused", link, true, file_error_link},
        {"link followed", link, false, file_ok},
        {"missing", missing, true, ENOENT},
    };
    for (const auto& c : cases) {
        scratch s;
        s.file("real.exe", "0123456789");
        // Only the plain case spells the file in capitals, so the open must find FW.EXE from the
        // lower-case name.
        if (c.k == plain)
            s.file("FW.EXE", "0123456789");
        if (c.k == folder) {
            ASSERT_EQ(mkdir(s.at("fw.exe").c_str(), 0700), 0);
        }
        if (c.k == link) {
            // The link is relative, pointing at real.exe in the same folder, whose ten bytes give
            // the size when the link is followed.
            ASSERT_EQ(symlink("real.exe", s.at("fw.exe").c_str()), 0);
        }
        char found[512];
        file_ref h;
        file_stamp st{};
        file_error e = file_open_existing(s.at("fw.exe").c_str(), c.refuse_links, found, sizeof found, h, st);
        EXPECT_EQ(e, c.want) << c.what;
        // A failed open leaves h as no_handle, and a successful one never does.
        EXPECT_EQ(h == no_handle, e != file_ok) << c.what;
        if (e == file_ok) {
            EXPECT_EQ(st.size, 10) << c.what;
            file_close(h);
        }
        // Every outcome, success included, must have text to show.
        EXPECT_NE(std::strlen(file_error_text(e)), 0u) << c.what;
    }
}

TEST(files, reads_and_seeks_take_plain_positions)
{
    scratch s;
    s.file("data", "abcdefghij");
    char found[512];
    file_ref h;
    file_stamp st{};
    ASSERT_EQ(file_open_existing(s.at("data").c_str(), true, found, sizeof found, h, st), file_ok);
    const struct {
        file_pos at;
        size_t n;
        const char* got;
    } cases[] = {{0, 4, "abcd"}, {7, 10, "hij"}, {10, 4, ""}, {3, 2, "de"}};
    for (const auto& c : cases) {
        ASSERT_EQ(file_seek(h, c.at), file_ok);
        char buf[16] = {};
        // got starts at 99 so that a read which never sets the count shows up.
        size_t got = 99;
        ASSERT_EQ(file_read_full(h, buf, c.n, got), file_ok);
        EXPECT_EQ(std::string(buf, got), c.got) << c.at;
    }
    // A negative position is refused.
    EXPECT_NE(file_seek(h, -1), file_ok);
    file_close(h);
}
}  // namespace
