// Every file operation of a run failed in turn, in-process through the shared faulty table:
// the old windows.tsr stays byte for byte or the new one is whole, no work
// file is left, and the user reads one line saying what failed.
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "fonttable/dos_text_reader.h"
#include "fonttable/fwtable_main.h"
#include "fonttable/messages.h"
#include "platform/output.h"
#include "tests/common/faulty_file_ops.h"
#include "tests/fonttable/scratch.h"

namespace {
const std::string old_list = "OLD.SFT,9\r\n";

std::string big_win_ini()
{
    std::string s = "[windows]\r\nload=\r\n[Laser,LPT1]\r\nSoftFonts=300\r\n";
    for (int i = 0; i < 300; ++i)
        s += "SoftFont" + std::to_string(i + 1) + "=C:\\PCLFONTS\\METRICS\\F" + std::to_string(i) +
             ".PFM,C:\\PCLFONTS\\SOFTFONT\\LONGNAMEFONT" + std::to_string(i) + ".SFP\r\n";
    return s;
}

std::string new_list()
{
    std::string s;
    for (int i = 0; i < 300; ++i)
        s += "LONGNAMEFONT" + std::to_string(i) + ".SFP," + std::to_string(i + 1) + "\r\n";
    return s;
}

struct outcome {
    int status;
    std::string out;
};

// One run of fwtable in a fresh folder holding win/win.ini and the old list.
outcome run_in(const scratch_dir& d, fault_plan p)
{
    write_file(d.at("windows.tsr"), old_list);
    int pipe_fd[2];
    if (pipe(pipe_fd) != 0)
        abort();
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd) || chdir(d.path.c_str()) != 0)
        abort();
    output_handle = pipe_fd[1];
    faults_begin(p);
    char a0[] = "fwtable", a1[] = "win", a2[] = "lpt1";
    char* argv[] = {a0, a1, a2, nullptr};
    outcome o;
    o.status = fwtable_main(3, argv);
    faults_end();
    output_handle = 1;
    if (chdir(cwd) != 0)
        abort();
    close(pipe_fd[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(pipe_fd[0], buf, sizeof buf)) > 0)
        o.out.append(buf, static_cast<size_t>(n));
    close(pipe_fd[0]);
    return o;
}

const std::string counted = std::string(banner) + "300 fonts in win.ini definition\n";

class fwtable_faults : public ::testing::Test {
protected:
    scratch_dir d;
    void SetUp() override
    {
        ASSERT_EQ(mkdir(d.at("win").c_str(), 0755), 0);
        write_file(d.at("win/win.ini"), big_win_ini());
    }
};

TEST_F(fwtable_faults, clean_run_makes_these_operations)
{
    outcome o = run_in(d, {});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, counted + "New WINDOWS.TSR file written\n");
    EXPECT_TRUE(same_bytes(read_file(d.at("windows.tsr")), new_list()));
    std::string ops;
    for (const std::string& s : fault_trace)
        ops += s + " ";
    // win.ini is opened, looked at and read in one piece; the old list is looked at; the work
    // file is made and locked (a second descriptor holds the lock); the list
    // goes out in 4 KiB blocks; the owner and mode are given; before the
    // rename the work file and the old list are looked at again.
    EXPECT_EQ(ops, "open fstat read close lstat access lstat open flock dup fstat lstat write write fchown fchmod "
                   "fsync close fstat lstat lstat rename close open fsync close ");
}

// Fails operation k for every k, with each errno; what the user is told and
// what is left on disk follow from which operation failed.
TEST_F(fwtable_faults, every_operation_failed_in_turn)
{
    outcome clean = run_in(d, {});
    ASSERT_EQ(clean.status, 0);
    const std::vector<std::string> ops = fault_trace;
    int renamed_at = 0, writing_from = 0, first_write = 0;
    for (size_t i = 0; i < ops.size(); ++i) {
        if (ops[i] == "rename")
            renamed_at = static_cast<int>(i) + 1;
        if (ops[i] == "lstat" && !writing_from)
            writing_from = static_cast<int>(i) + 1;
        if (ops[i] == "write" && !first_write)
            first_write = static_cast<int>(i) + 1;
    }
    int faults = 0;
    for (int error : {EIO, ENOSPC, EACCES}) {
        for (int k = 1; k <= static_cast<int>(ops.size()); ++k) {
            outcome o = run_in(d, {.k = k, .error = error});
            ++faults;
            const std::string& op = ops[k - 1];
            std::string list = read_file(d.at("windows.tsr"));
            SCOPED_TRACE("operation " + std::to_string(k) + " " + op + " errno " + std::to_string(error));
            EXPECT_FALSE(exists(d.at("fwtable.tmp")));
            bool reading = k < writing_from;
            if ((op == "close" && (reading || k > renamed_at)) || op == "fchown") {
                // Closing win.ini, the lock or the folder: nothing is lost.
                // An owner that may not be given is no error.
                EXPECT_EQ(o.status, 0);
                EXPECT_EQ(o.out, counted + "New WINDOWS.TSR file written\n");
                EXPECT_TRUE(same_bytes(list, new_list()));
            } else if (reading) {
                EXPECT_EQ(o.status, 1);
                EXPECT_EQ(o.out, std::string(banner) + "Error, can't find win.ini file, [win/win.ini]\n");
                EXPECT_TRUE(same_bytes(list, old_list));
            } else if (k < first_write) {
                // Looking at the old list, making or locking the work file.
                EXPECT_EQ(o.status, 1);
                EXPECT_EQ(o.out, counted + "Error, can't open output file windows.tsr\n");
                EXPECT_TRUE(same_bytes(list, old_list));
            } else if (k <= renamed_at) {
                EXPECT_EQ(o.status, 255);
                EXPECT_EQ(o.out, counted + "Error, can't write output file windows.tsr\n");
                EXPECT_TRUE(same_bytes(list, old_list));
            } else {
                // The folder could not be flushed: the new list is in place
                // but may not survive a power loss, so no success is claimed.
                EXPECT_EQ(o.status, 255);
                EXPECT_EQ(o.out, counted + "Error, can't write output file windows.tsr\n");
                EXPECT_TRUE(same_bytes(list, new_list()));
            }
        }
    }
    EXPECT_EQ(faults, 3 * 26);
    RecordProperty("faults_injected", faults);
}

// Short writes and interrupted calls are carried on: the list comes out whole.
TEST_F(fwtable_faults, short_and_interrupted_writes_are_completed)
{
    outcome clean = run_in(d, {});
    const std::vector<std::string> ops = fault_trace;
    for (int k = 1; k <= static_cast<int>(ops.size()); ++k) {
        if (ops[k - 1] != "write" && ops[k - 1] != "read")
            continue;
        for (bool short_write : {false, true}) {
            if (short_write && ops[k - 1] != "write")
                continue;
            outcome o = run_in(d, {.k = k, .error = EINTR, .short_write = short_write});
            SCOPED_TRACE("operation " + std::to_string(k) + (short_write ? " short" : " EINTR"));
            EXPECT_EQ(o.status, 0);
            EXPECT_EQ(o.out, counted + "New WINDOWS.TSR file written\n");
            EXPECT_TRUE(same_bytes(read_file(d.at("windows.tsr")), new_list()));
            EXPECT_FALSE(exists(d.at("fwtable.tmp")));
        }
    }
}

// A font line of exactly the examined length is read whole wherever a read
// ends around its line end; one character more and it is cut, so the font
// cannot be read.
TEST(fwtable_reads, font_line_of_the_examined_length)
{
    const std::string head = "[Laser,LPT1]\r\nSoftFonts=1\r\n", tail = ",C:\\F\\Z.SFT";
    const struct {
        const char* what;
        size_t length;      // of the font line without its line end
        const char* end;
        size_t read_ends;   // where a read ends, counted from the line's start
    } cases[] = {
        {"read ends after the CR", line_cap, "\r\n", line_cap + 1},
        {"read ends before the CR", line_cap, "\r\n", line_cap},
        {"read ends after the LF", line_cap, "\r\n", line_cap + 2},
        {"LF alone, read ends before it", line_cap, "\n", line_cap},
        {"LF alone, read ends after it", line_cap, "\n", line_cap + 1},
        {"one longer, read ends after the CR", line_cap + 1, "\r\n", line_cap + 2},
        {"one longer, read ends before the CR", line_cap + 1, "\r\n", line_cap + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scratch_dir d;
        ASSERT_EQ(mkdir(d.at("win").c_str(), 0755), 0);
        std::string line = "SoftFont1=" + std::string(c.length - 10 - tail.size(), 'q') + tail;
        ASSERT_EQ(line.size(), c.length);
        write_file(d.at("win/win.ini"), head + line + c.end + "[Other]\r\n");
        fault_plan p;
        p.read_ends_at = static_cast<off_t>(head.size() + c.read_ends);
        outcome o = run_in(d, p);
        const std::string counted_one = std::string(banner) + "1 fonts in win.ini definition\n";
        if (c.length == line_cap) {
            EXPECT_EQ(o.status, 0);
            EXPECT_EQ(o.out, counted_one + "New WINDOWS.TSR file written\n");
            EXPECT_TRUE(same_bytes(read_file(d.at("windows.tsr")), "Z.SFT,1\r\n"));
        } else {
            EXPECT_EQ(o.status, 1);
            EXPECT_EQ(o.out, counted_one + "Error, unrecognizable win.ini file\n");
            EXPECT_TRUE(same_bytes(read_file(d.at("windows.tsr")), old_list));
        }
    }
}
}  // namespace
