// The win.ini reader against a plain reference split: the committed fuzz
// seeds, and inputs around the line cap that a fuzzer's short inputs never
// reach.
#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include "fonttable/dos_text_reader.h"
#include "fuzz/fwtable/ini_check.h"
#include "scratch.h"

namespace {
void expect_checked(const std::string& input, const std::string& name, size_t read_size = 0)
{
    std::string why;
    EXPECT_TRUE(ini_check(reinterpret_cast<const uint8_t*>(input.data()), input.size(), why, read_size))
        << name << ": " << why;
}

TEST(reader, fuzz_seeds_replay)
{
    int seeds = 0;
    for (const std::string& name : names_in(FUZZ_SEEDS)) {
        expect_checked(read_file(std::string(FUZZ_SEEDS) + "/" + name), name);
        ++seeds;
    }
    EXPECT_GE(seeds, 8);
}

TEST(reader, lines_around_the_cap)
{
    for (size_t n : {line_cap - 1, line_cap, line_cap + 1, line_cap + 2, 2 * line_cap + 5}) {
        for (const char* end : {"\n", "\r\n", "\r\r\n", ""}) {
            std::string s = "[a,LPT1]\nSoftFonts=1\nSoftFont1=" + std::string(n, 'q') + ",x\\Z.SFT" + end +
                            "[" + std::string(n, 'b') + end + "x\n";
            expect_checked(s, std::to_string(n) + " " + std::to_string(strlen(end)));
            // Reads that end exactly at the cap, before the line end comes.
            std::string head = std::string(n, 'q') + end + "[a,LPT1]\n";
            expect_checked(head, "at the start " + std::to_string(n) + " " + std::to_string(strlen(end)), 1024);
            // Reads that end right behind the line's first line-end character.
            expect_checked(head, "read ends in the line end " + std::to_string(n) + " " + std::to_string(strlen(end)),
                           n + 1);
        }
    }
}

TEST(reader, long_lines_nul_and_ctrl_z)
{
    std::string s;
    for (int i = 0; i < 40; ++i)
        s += "[s" + std::to_string(i) + "]\n" + std::string(static_cast<size_t>(i) * 9973, 'k') + "\r\n";
    expect_checked(s, "long lines");
    expect_checked(s + std::string(1, '\0') + "[a,LPT1]\n" + std::string(300000, '\0') + "\n[b]\n", "nul");
    expect_checked(s + "\x1a[a,LPT1]\nSoftFonts=0\n", "ctrl z");
    expect_checked("[a]\n\x1a" + s + "[a,LPT1]\nSoftFonts=0\n", "ctrl z before long lines");
}
}  // namespace
