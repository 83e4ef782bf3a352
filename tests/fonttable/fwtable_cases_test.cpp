// fwtable run as the user runs it: a win.ini, the arguments, what it prints,
// its exit status and the bytes of windows.tsr.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "run_program.h"
#include "scratch.h"
#include "tests/common/nobody.h"

namespace {
// The list every fixture starts with under list_name; rows that leave .list as keep expect exactly
// these bytes afterwards.
const std::string old_list = "OLD.SFT,9\r\n";
const char* const keep = nullptr;  // the old list must be left as it was

// The LPT1 section counts 3 fonts. SoftFont2 names only one file and gets its font file from the
// later line keyed by that same path. The LPT2 section behind it must add nothing when lpt1 is
// asked for.
const std::string example = dos(R"([windows]
load=
[Laser,LPT1]
SoftFonts=3
SoftFont1=C:\FONTS\SERIF10.MET,C:\FONTS\SERIF10.SFT
SoftFont2=C:\FONTS\SANS12.MET
SoftFont5=C:\FONTS\SERIF14.MET,C:\FONTS\SERIF14.SFT
C:\FONTS\SANS12.MET=C:\FONTS\SANS12.SFT
[Laser,LPT2]
SoftFonts=0
)");
// Each line is the font file's name after the last backslash, a comma, the number after SoftFont
// and CR LF, in the order of the font lines. The ids 1, 2 and 5 come straight from the keys, so
// the gap between 2 and 5 stays.
const char* const example_list = "SERIF10.SFT,1\r\nSANS12.SFT,2\r\nSERIF14.SFT,5\r\n";

// Printed with status 1 for any argument count but two, as the no_arguments, one_argument and
// three_arguments rows expect.
const char* const usage =
    "Use --> fwtable windowspath port\n\n"
    "where windowspath is the complete path needed to find Windows 3.0\n"
    "and port is the parallel or serial port your printer is attached to.\n\n"
    "For example: fwtable c:windows lpt1\n"
    "             fwtable d:win lpt2\n"
    "             fwtable d:win com1\n";
const char* const written = "New WINDOWS.TSR file written\n";
// The reason stored in not_on_dos for rows whose 10000-character argument cannot be passed on a
// DOS command line, so export_for_dos leaves them out.
const char* const dos_line_too_short = "a DOS command line holds 126 characters";
// Message for a win.ini whose port section and count were found but whose font lines cannot be
// used; it follows the count line, even for negative counts.
const char* const unrecognizable = "Error, unrecognizable win.ini file\n";

// A printer section for LPT1 holding the given lines.
std::string lpt1(const std::string& lines)
{
    // The header carries a colon after the port. The [Other] section behind the given lines makes
    // the font lines end at a header rather than at the end of the file.
    return dos("[windows]\nload=\n[HP LaserJet,LPT1:]\n" + lines + "[Other]\nx=1\n");
}

// Yields lines SoftFont<id>=C:\F\F<i>.MET,C:\F\F<i>.SFT, where i counts from 0 whatever the id.
// For example, fonts(1, 40) gives SoftFont40=C:\F\F0.MET,C:\F\F0.SFT, so fonts(1, 40) + fonts(1,
// 2) repeats file F0 under two ids.
std::string fonts(int count, int first_id = 1)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += "SoftFont" + std::to_string(first_id + i) + "=C:\\F\\F" + std::to_string(i) + ".MET,C:\\F\\F" +
             std::to_string(i) + ".SFT\n";
    return s;
}

// The list that fonts() with the same arguments should produce: fonts_list(2) is
// "F0.SFT,1\r\nF1.SFT,2\r\n".
std::string fonts_list(int count, int first_id = 1)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += "F" + std::to_string(i) + ".SFT," + std::to_string(first_id + i) + "\r\n";
    return s;
}

// Takes a long long so rows can build the line for counts such as -40000 or -2, which are printed
// before the unrecognizable message.
std::string count_line(long long n)
{
    return std::to_string(n) + " fonts in win.ini definition\n";
}

// One table row. Designated initializers let a row state only what differs from this default: a
// run of "fwtable win lpt1" in a folder holding win/win.ini and windows.tsr, which exits with
// status 0 and keeps the old list.
struct list_case {
    const char* name;
    std::string ini;
    std::vector<std::string> args{"win", "lpt1"};
    std::string out;  // what follows the banner
    int status = 0;
    // Points at characters the row does not own, so a list built at run time must outlive the
    // table; see the statics in cases().
    const char* list = keep;
    // Relative to the run folder. Only the part before the first '/' may be a folder, and a
    // trailing '/' makes the name itself a folder instead of a file.
    std::string ini_path = "win/win.ini";
    std::string list_name = "windows.tsr";
    // Why the row cannot run on DOS, or nullptr when it runs there too.
    const char* not_on_dos = nullptr;
};

// Found by gtest when it prints a parameter, so failures show the row's name rather than the
// struct's contents, which can hold megabytes of win.ini.
void PrintTo(const list_case& c, std::ostream* os)
{
    *os << c.name;
}

// Pseudo-random bytes with no LF or "[": whatever else they hold, no header.
std::string garbage(size_t n)
{
    std::string s;
    // A fixed seed, so every run and every exported row see the same bytes.
    unsigned x = 12345;
    while (s.size() < n) {
        x = x * 1103515245u + 12345u;
        // Takes bits 16 to 23 of the state as the byte, since the low bits of a power-of-two
        // linear congruential generator cycle quickly.
        char c = static_cast<char>(x >> 16);
        // Ctrl-Z is dropped too: as ctrl_z_ends_file shows, it ends the file, and one inside the
        // garbage would hide the header that binary_garbage puts behind it.
        if (c != '\n' && c != '[' && c != '\x1a')
            s += c;
    }
    return s;
}

// About a megabyte of short DOS lines, more than the reader takes in one read.
std::string megabyte_of_lines()
{
    std::string s;
    // Appends lines of 7 + 57 + 2 = 66 bytes until the string reaches 1 MiB: 15888 lines, 1048608
    // bytes.
    while (s.size() < (1u << 20))
        s += "filler=" + std::string(57, 'f') + "\r\n";
    return s;
}

std::vector<list_case> cases()
{
    // One under and one over the accepted length: file_name_255 is written, and file_name_256 is
    // unrecognizable.
    const std::string long_name(255, 'N');
    const std::string too_long_name(256, 'N');
    const std::string long_list = long_name + ",1\r\n";
    // Static because .list keeps only the pointer, which must stay valid after cases() returns and
    // while the instantiated tests run; list300 is static for the same reason.
    static std::string long_list_keep;
    long_list_keep = long_list;
    static std::string list300 = fonts_list(300);
    static std::string arg10k = "LPT3" + std::string(10000, 'x');
    static std::string dir10k(10000, 'd');
    // The rows pin down these rules. The count after SoftFonts= may carry blanks, a sign and
    // leading zeros, and ends at the first non-digit. With no digits, as when empty or none, it is
    // 0. Beyond the 64-bit range it becomes the nearest 64-bit number. Above 300 it is too many,
    // and a negative count is printed and then found unrecognizable. Font ids up to 32767 pass. A
    // header matches when the four characters after its first comma equal the port's first four,
    // ignoring case.
    std::vector<list_case> c = {
        // The main path and its line ends.
        {.name = "example", .ini = example, .out = "3 fonts in win.ini definition\n" + std::string(written),
         .list = example_list},
        {.name = "example_lf_only", .ini = example.substr(0), .args = {"win/", "LPT1"},
         .out = count_line(3) + written, .list = example_list},
        {.name = "no_arguments", .ini = example, .args = {}, .out = usage, .status = 1},
        {.name = "one_argument", .ini = example, .args = {"win"}, .out = usage, .status = 1},
        {.name = "three_arguments", .ini = example, .args = {"win", "lpt1", "x"}, .out = usage, .status = 1},
        // Ports.
        {.name = "port_lower_case", .ini = lpt1("SoftFonts=0\n"), .args = {"win", "lpt1"},
         .out = count_line(0) + written, .list = ""},
        {.name = "port_com2", .ini = dos("[a,COM2]\nSoftFonts=1\nSoftFont4=x\\A.SFT,x\\B.SFT\n"),
         .args = {"win", "Com2"}, .out = count_line(1) + written, .list = "B.SFT,4\r\n"},
        {.name = "port_lpt3", .ini = dos("[a,lpt3]\nSoftFonts=0\n"), .args = {"win", "LPT3"},
         .out = count_line(0) + written, .list = ""},
        {.name = "port_with_colon", .ini = lpt1("SoftFonts=0\n"), .args = {"win", "LPT1:"},
         .out = count_line(0) + written, .list = ""},
        {.name = "port_lpt4", .ini = example, .args = {"win", "LPT4"},
         .out = "Invalid printer port selected, [LPT4]\n", .status = 1},
        {.name = "port_lpt", .ini = example, .args = {"win", "LPT"},
         .out = "Invalid printer port selected, [LPT]\n", .status = 1},
        {.name = "port_prn", .ini = example, .args = {"win", "prn"},
         .out = "Invalid printer port selected, [prn]\n", .status = 1},
        {.name = "port_lpx1", .ini = example, .args = {"win", "LPX1"},
         .out = "Invalid printer port selected, [LPX1]\n", .status = 1},
        // A message longer than a DOS screen's line.
        {.name = "port_with_a_long_tail", .ini = dos("[Laser,LPT2]\nSoftFonts=0\n"),
         .args = {"win", "LPT1:" + std::string(90, 'x')},
         .out = "Error, can't find port definition in win.ini, [LPT1:" + std::string(90, 'x') + "]\n", .status = 1},
        {.name = "port_10000_characters", .ini = example, .args = {"win", arg10k},
         .out = "Error, can't find port definition in win.ini, [" + arg10k + "]\n", .status = 1,
         .not_on_dos = dos_line_too_short},
        // Finding win.ini.
        {.name = "win_ini_missing", .ini = example, .args = {"nowhere", "lpt1"},
         .out = "Error, can't find win.ini file, [nowhere/win.ini]\n", .status = 1},
        {.name = "win_ini_upper_case", .ini = example, .out = count_line(3) + written, .list = example_list,
         .ini_path = "win/WIN.INI"},
        {.name = "win_ini_mixed_case", .ini = example, .out = count_line(3) + written, .list = example_list,
         .ini_path = "win/Win.Ini"},
        {.name = "backslash_ends_path", .ini = example, .args = {"c:\\", "lpt1"},
         .out = count_line(3) + written, .list = example_list, .ini_path = "c:\\win.ini"},
        {.name = "empty_path_is_current_folder", .ini = example, .args = {"", "lpt1"},
         .out = count_line(3) + written, .list = example_list, .ini_path = "WIN.INI",
         .not_on_dos = "a DOS command line has no empty argument"},
        {.name = "path_10000_characters", .ini = example, .args = {dir10k, "lpt1"},
         .out = "Error, can't find win.ini file, [" + dir10k + "/win.ini]\n", .status = 1,
         .not_on_dos = dos_line_too_short},
        {.name = "win_ini_is_a_folder", .ini = "", .out = "Error, can't find win.ini file, [win/win.ini]\n",
         .status = 1, .ini_path = "win/win.ini/"},
        // Headers.
        {.name = "header_port_with_more_behind", .ini = dos("[Laser,LPT12]\nSoftFonts=0\n"),
         .out = count_line(0) + written, .list = ""},
        {.name = "header_only_first_comma_counts", .ini = dos("[A,B,LPT1]\nSoftFonts=0\n"),
         .out = "Error, can't find port definition in win.ini, [lpt1]\n", .status = 1},
        {.name = "header_blank_in_front", .ini = dos(" [Laser,LPT1]\nSoftFonts=0\n"),
         .out = "Error, can't find port definition in win.ini, [lpt1]\n", .status = 1},
        {.name = "header_port_cut_short", .ini = dos("[Laser,LPT\nSoftFonts=0\n"),
         .out = "Error, can't find port definition in win.ini, [lpt1]\n", .status = 1},
        {.name = "first_section_of_port_wins",
         .ini = dos("[A,LPT1]\nSoftFonts=1\nSoftFont1=a\\X.SFT,b\\Y.SFT\n[B,LPT1]\nSoftFonts=0\n"),
         .out = count_line(1) + written, .list = "Y.SFT,1\r\n"},
        // The count.
        {.name = "count_only_in_later_section", .ini = dos("[A,LPT1]\nSoftFont1=a,b\n[B]\nSoftFonts=1\n"),
         .out = "Error, can't find soft fonts count in win.ini\n", .status = 1},
        {.name = "count_empty", .ini = lpt1("SoftFonts=\n"), .out = count_line(0) + written, .list = ""},
        {.name = "count_none", .ini = lpt1("softfonts=none\n"), .out = count_line(0) + written, .list = ""},
        {.name = "count_blanks_and_sign", .ini = lpt1("SoftFonts= \t+2x\n" + fonts(2)),
         .out = count_line(2) + written, .list = "F0.SFT,1\r\nF1.SFT,2\r\n"},
        {.name = "count_300", .ini = lpt1("SoftFonts=300\n" + fonts(300)), .out = count_line(300) + written,
         .list = list300.c_str()},
        {.name = "count_301", .ini = lpt1("SoftFonts=301\n" + fonts(301)),
         .out = "Error, too many fonts in win.ini file\n", .status = 1},
        {.name = "count_far_beyond_16_bits", .ini = lpt1("SoftFonts=99999999999999999999999\n"),
         .out = "Error, too many fonts in win.ini file\n", .status = 1},
        {.name = "count_negative", .ini = lpt1("SoftFonts=-2\n" + fonts(2)),
         .out = count_line(-2) + unrecognizable, .status = 1},
        {.name = "count_below_16_bits", .ini = lpt1("SoftFonts=-40000\n"),
         .out = count_line(-40000) + unrecognizable, .status = 1},
        // Every digit counts; beyond the 64-bit range the count is the
        // nearest 64-bit number.
        {.name = "count_64_bit_max", .ini = lpt1("SoftFonts=9223372036854775807\n"),
         .out = "Error, too many fonts in win.ini file\n", .status = 1},
        {.name = "count_above_64_bits", .ini = lpt1("SoftFonts=9223372036854775808\n"),
         .out = "Error, too many fonts in win.ini file\n", .status = 1},
        {.name = "count_64_bit_min_plus_1", .ini = lpt1("SoftFonts=-9223372036854775807\n"),
         .out = "-9223372036854775807 fonts in win.ini definition\n" + std::string(unrecognizable), .status = 1},
        {.name = "count_64_bit_min", .ini = lpt1("SoftFonts=-9223372036854775808\n"),
         .out = "-9223372036854775808 fonts in win.ini definition\n" + std::string(unrecognizable), .status = 1},
        {.name = "count_below_64_bits", .ini = lpt1("SoftFonts=-9223372036854775809\n"),
         .out = "-9223372036854775808 fonts in win.ini definition\n" + std::string(unrecognizable), .status = 1},
        {.name = "count_leading_zeros", .ini = lpt1("SoftFonts=000000000000000000000000001\n" + fonts(1)),
         .out = count_line(1) + written, .list = "F0.SFT,1\r\n"},
        {.name = "count_negative_leading_zeros", .ini = lpt1("SoftFonts=-000000000000000000000000002\n"),
         .out = count_line(-2) + unrecognizable, .status = 1},
        {.name = "count_far_below_64_bits", .ini = lpt1("SoftFonts=-99999999999999999999\n"),
         .out = "-9223372036854775808 fonts in win.ini definition\n" + std::string(unrecognizable), .status = 1},
        {.name = "count_between_fonts", .ini = lpt1(fonts(1) + "SoftFonts=2\n" + fonts(1, 2)),
         .out = count_line(2) + written, .list = "F0.SFT,1\r\nF0.SFT,2\r\n"},
        {.name = "more_fonts_than_counted", .ini = lpt1("SoftFonts=2\n" + fonts(5)),
         .out = count_line(2) + written, .list = "F0.SFT,1\r\nF1.SFT,2\r\n"},
        {.name = "fewer_fonts_than_counted", .ini = lpt1("SoftFonts=3\n" + fonts(2)),
         .out = count_line(3) + unrecognizable, .status = 1},
        // Font lines.
        {.name = "key_cases_and_other_keys",
         .ini = lpt1("SoftFonts=2\nSoftFontA=a\\NO.SFT,a\\NO.SFT\nsoftfont7=a\\A.MET,a\\A.SFT\nSOFTFONT3=b\\B.SFT,b\\B.SFT\n"),
         .out = count_line(2) + written, .list = "A.SFT,7\r\nB.SFT,3\r\n"},
        {.name = "ids_in_line_order", .ini = lpt1("SoftFonts=3\n" + fonts(1, 40) + fonts(1, 2) + fonts(1, 17)),
         .out = count_line(3) + written, .list = "F0.SFT,40\r\nF0.SFT,2\r\nF0.SFT,17\r\n"},
        {.name = "id_32767", .ini = lpt1("SoftFonts=1\nSoftFont32767=a\\B.SFT,a\\B.SFT\n"),
         .out = count_line(1) + written, .list = "B.SFT,32767\r\n"},
        {.name = "id_32768", .ini = lpt1("SoftFonts=1\nSoftFont32768=a\\B.SFT,a\\B.SFT\n"),
         .out = count_line(1) + unrecognizable, .status = 1},
        {.name = "font_line_without_equals", .ini = lpt1("SoftFonts=1\nSoftFont1 a\\B.SFT,a\\B.SFT\n"),
         .out = count_line(1) + unrecognizable, .status = 1},
        {.name = "no_backslash_takes_font_file_name", .ini = lpt1("SoftFonts=2\nSoftFont1=A.MET,A.SFT\nSoftFont2=C:B.MET,C:B.SFT\n"),
         .out = count_line(2) + written, .list = "A.SFT,1\r\nB.SFT,2\r\n"},
        {.name = "file_name_255", .ini = lpt1("SoftFonts=1\nSoftFont1=a\\b.met,c:\\" + long_name + "\n"),
         .out = count_line(1) + written, .list = long_list_keep.c_str(),
         .not_on_dos = "a DOS file name has at most 13 characters here"},
        {.name = "file_name_256", .ini = lpt1("SoftFonts=1\nSoftFont1=a\\b.met,c:\\" + too_long_name + "\n"),
         .out = count_line(1) + unrecognizable, .status = 1},
        // One-path fonts.
        {.name = "path_line_below_run",
         .ini = lpt1("SoftFonts=2\nSoftFont1=C:\\F\\A.MET\nSoftFont2=C:\\F\\B.MET\nSoftFonts=2\nc:\\f\\b.met=C:\\F\\B.SFT\nC:\\F\\A.MET=C:\\F\\A.SFT\n"),
         .out = count_line(2) + written, .list = "A.SFT,1\r\nB.SFT,2\r\n"},
        {.name = "path_line_among_later_font_lines",
         .ini = lpt1("SoftFonts=2\nSoftFont1=C:\\F\\A.MET\nx=1\nSoftFont2=C:\\F\\B.MET,C:\\F\\B.SFT\nC:\\F\\A.MET=C:\\F\\A.SFT\n"),
         .out = count_line(2) + written, .list = "A.SFT,1\r\nB.SFT,2\r\n"},
        {.name = "path_line_missing", .ini = lpt1("SoftFonts=1\nSoftFont1=C:\\F\\A.MET\n"),
         .out = count_line(1) + unrecognizable, .status = 1},
        {.name = "path_line_above", .ini = lpt1("C:\\F\\A.MET=C:\\F\\A.SFT\nSoftFonts=1\nSoftFont1=C:\\F\\A.MET\n"),
         .out = count_line(1) + unrecognizable, .status = 1},
        {.name = "path_line_in_next_section",
         .ini = dos("[a,LPT1]\nSoftFonts=1\nSoftFont1=C:\\F\\A.MET\n[b]\nC:\\F\\A.MET=C:\\F\\A.SFT\n"),
         .out = count_line(1) + unrecognizable, .status = 1},
        {.name = "path_line_without_line_end",
         .ini = dos("[a,LPT1]\nSoftFonts=1\nSoftFont1=C:\\F\\A.MET\n") + "C:\\F\\A.MET=C:\\F\\A.SFT",
         .out = count_line(1) + written, .list = "A.SFT,1\r\n"},
        // DOS text.
        {.name = "ctrl_z_ends_file",
         .ini = dos("[a,LPT1]\nSoftFonts=2\nSoftFont1=a\\A.SFT,a\\A.SFT\n") + "\x1a" + dos("SoftFont2=b\\B.SFT,b\\B.SFT\n"),
         .out = count_line(2) + unrecognizable, .status = 1},
        {.name = "ctrl_z_then_more_than_a_read",
         .ini = dos("[a,LPT1]\nSoftFonts=1\n") + "\x1a" + megabyte_of_lines() + dos("SoftFont1=a\\A.SFT,a\\A.SFT\n"),
         .out = count_line(1) + unrecognizable, .status = 1},
        {.name = "ctrl_z_then_header_behind_more_than_a_read",
         .ini = dos("[windows]\n") + "\x1a" + megabyte_of_lines() + dos("[a,LPT1]\nSoftFonts=0\n"),
         .out = "Error, can't find port definition in win.ini, [lpt1]\n", .status = 1},
        {.name = "ctrl_z_inside_line",
         .ini = dos("[a,LPT1]\nSoftFonts=1\nSoftFont1=a\\A.SFT,a\\A.SFT\x1a,b\\B.SFT\n"),
         .out = count_line(1) + written, .list = "A.SFT,1\r\n"},
        // One header line, whose port matches, and no line behind it.
        {.name = "cr_only_line_ends_make_one_line", .ini = "[a]\rx=1\r[b,LPT1]\rSoftFonts=0\r",
         .out = "Error, can't find soft fonts count in win.ini\n", .status = 1},
        {.name = "long_port_argument_compares_four", .ini = example, .args = {"win", "LPT2" + std::string(10000, 'x')},
         .out = count_line(0) + written, .list = "", .not_on_dos = dos_line_too_short},
        {.name = "nul_hides_rest_of_line", .ini = std::string("[Laser", 6) + std::string(1, '\0') + dos(",LPT1]\nSoftFonts=0\n"),
         .out = "Error, can't find port definition in win.ini, [lpt1]\n", .status = 1},
        {.name = "line_of_100000_characters",
         .ini = dos("[a]\nx=" + std::string(100000, 'y') + "\n[b,LPT1]\nSoftFonts=1\nSoftFont1=" + std::string(90000, 'q') + ",c:\\f\\Z.SFT\n"),
         .out = count_line(1) + written, .list = "Z.SFT,1\r\n",
         .not_on_dos = "a DOS program holds 4 KiB of a line"},
        {.name = "line_beyond_cap_is_cut",
         .ini = dos("[a,LPT1]\nSoftFonts=1\nSoftFont1=" + std::string(200000, 'q') + ",c:\\f\\Z.SFT\n"),
         .out = count_line(1) + unrecognizable, .status = 1},
        {.name = "header_behind_long_line",
         .ini = dos("[a]\nx=" + std::string(300000, 'y') + "\n[b,LPT1]\nSoftFonts=0\n"),
         .out = count_line(0) + written, .list = ""},
        {.name = "binary_garbage", .ini = garbage(65536) + dos("\n[a,LPT1]\nSoftFonts=0\n"),
         .out = count_line(0) + written, .list = ""},
        {.name = "binary_garbage_only", .ini = garbage(65536),
         .out = "Error, can't find port definition in win.ini, [lpt1]\n", .status = 1},
        {.name = "empty_win_ini", .ini = "",
         .out = "Error, can't find port definition in win.ini, [lpt1]\n", .status = 1},
        // The list's own name.
        {.name = "upper_case_list_replaced", .ini = example, .out = count_line(3) + written, .list = example_list,
         .list_name = "WINDOWS.TSR"},
    };
    // Called twice, once for the instantiation and once for the export; the statics above are
    // reassigned with the same values each time.
    return c;
}

// The folder a row runs in: its win.ini and the old list.
void make_fixture(const std::string& dir, const list_case& c)
{
    // For "win/win.ini", the folder win is made, then the file inside it. "WIN.INI" and
    // "c:\\win.ini" hold no '/', so the file lands in the run folder itself, where
    // backslash_ends_path expects "c:\" joined with win.ini to find it.
    const std::string& ini_path = c.ini_path;
    if (ini_path.find('/') != std::string::npos) {
        // An ASSERT in a void helper returns only from the helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_EQ(mkdir((dir + "/" + ini_path.substr(0, ini_path.find('/'))).c_str(), 0755), 0);
    }
    // "win/win.ini/" makes win/win.ini a folder, so win_ini_is_a_folder finds a folder where the
    // file should be.
    if (ini_path.back() == '/') {
        ASSERT_EQ(mkdir((dir + "/" + ini_path).c_str(), 0755), 0);
    } else {
        write_file(dir + "/" + ini_path, c.ini);
    }
    // Written under the row's list_name, so upper_case_list_replaced starts with WINDOWS.TSR in
    // place.
    write_file(dir + "/" + c.list_name, old_list);
}

class fwtable_case : public ::testing::TestWithParam<list_case> {};

TEST_P(fwtable_case, prints_exits_and_writes)
{
    const list_case& c = GetParam();
    scratch_dir d;
    const std::string& ini_path = c.ini_path;
    ASSERT_NO_FATAL_FAILURE(make_fixture(d.path, c));
    program_run r = run_fwtable(d.path, c.args);
    EXPECT_EQ(r.out, banner + c.out);
    EXPECT_EQ(r.status, c.status);
    // A nullptr in .list means the old list must be untouched.
    EXPECT_TRUE(same_bytes(read_file(d.at(c.list_name)), c.list ? c.list : old_list));
    // The only names the folder may hold are the first part of ini_path (the whole name when it
    // holds no '/') and the list. For upper_case_list_replaced, WINDOWS.TSR must be replaced in
    // place, with no windows.tsr beside it, and fwtable.tmp must be gone.
    std::vector<std::string> want = {ini_path.substr(0, ini_path.find('/')), c.list_name};
    // Byte order puts "WINDOWS.TSR" before "win", because upper case sorts first.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(names_in(d.path), want) << "no work file, no second list";
}

// Names each test after its row; gtest test names allow only letters, digits and underscores, and
// the row names keep to these.
INSTANTIATE_TEST_SUITE_P(table, fwtable_case, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<list_case>& i) { return std::string(i.param.name); });

// The rows for the DOS program, written to the folder $FWTABLE_DOS_ROWS
// names: a folder for each row that runs on DOS, holding tree/ (the folder
// fwtable runs in), args (one a line), out (all it must print), status, list
// (what the list must hold afterwards) and list_name. tests/dos runs them.
TEST(fwtable_rows, export_for_dos)
{
    const char* to = getenv("FWTABLE_DOS_ROWS");
    // Without a named folder the export is skipped, so plain runs of the suite write nothing.
    if (!to || !*to)
        GTEST_SKIP() << "FWTABLE_DOS_ROWS names no folder";
    for (const list_case& c : cases()) {
        // Rows with a not_on_dos reason, such as those with 10000-character arguments, are left
        // out.
        if (c.not_on_dos)
            continue;
        std::string row = std::string(to) + "/" + c.name;
        // mkdir fails on an existing row folder, so the export needs a folder with no rows of the
        // same names.
        ASSERT_EQ(mkdir(row.c_str(), 0755), 0) << row;
        ASSERT_EQ(mkdir((row + "/tree").c_str(), 0755), 0);
        ASSERT_NO_FATAL_FAILURE(make_fixture(row + "/tree", c));
        std::string args;
        for (const std::string& a : c.args)
            args += a + "\n";
        write_file(row + "/args", args);
        // DOS joins the folder and win.ini with its own separator.
        std::string out = banner + c.out;
        // Only the first "/win.ini]" is changed: "[nowhere/win.ini]" becomes "[nowhere\win.ini]".
        // Messages without it stay as they are.
        if (size_t at = out.find("/win.ini]"); at != std::string::npos)
            out[at] = '\\';
        write_file(row + "/out", out);
        write_file(row + "/status", std::to_string(c.status) + "\n");
        // Rows left at keep export the old list, which the DOS run must leave intact.
        write_file(row + "/list", c.list ? c.list : old_list);
        write_file(row + "/list_name", c.list_name + "\n");
    }
}

TEST(fwtable_list, new_list_takes_permissions_of_the_old)
{
    scratch_dir d;
    ASSERT_EQ(mkdir(d.at("win").c_str(), 0755), 0);
    write_file(d.at("win/win.ini"), example);
    write_file(d.at("windows.tsr"), old_list);
    ASSERT_EQ(chmod(d.at("windows.tsr").c_str(), 0640), 0);
    program_run r = run_fwtable(d.path, {"win", "lpt1"});
    EXPECT_EQ(r.status, 0);
    struct stat st;
    ASSERT_EQ(stat(d.at("windows.tsr").c_str(), &st), 0);
    // Masking with 07777 also compares the set-id and sticky bits, so the new list must carry
    // exactly 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(same_bytes(read_file(d.at("windows.tsr")), example_list));
}

TEST(fwtable_list, first_list_is_made_with_lower_case_name)
{
    scratch_dir d;
    ASSERT_EQ(mkdir(d.at("win").c_str(), 0755), 0);
    write_file(d.at("win/win.ini"), example);
    program_run r = run_fwtable(d.path, {"win", "lpt1"});
    EXPECT_EQ(r.out, banner + count_line(3) + written);
    // Without an old list, the new one is made under the lower-case name, and only it and win
    // remain.
    EXPECT_EQ(names_in(d.path), (std::vector<std::string>{"win", "windows.tsr"}));
    EXPECT_TRUE(same_bytes(read_file(d.at("windows.tsr")), example_list));
}

// The list is replaced only when it is a plain file; a link or a folder of
// that name is left alone with the open message.
TEST(fwtable_list, list_that_is_no_plain_file_is_refused)
{
    for (const char* kind : {"link", "folder"}) {
        scratch_dir d;
        ASSERT_EQ(mkdir(d.at("win").c_str(), 0755), 0);
        write_file(d.at("win/win.ini"), example);
        write_file(d.at("outside"), old_list);
        // The link's target is relative, so it resolves to d/outside, whose bytes must survive the
        // refused run.
        if (std::string(kind) == "link")
            ASSERT_EQ(symlink("outside", d.at("windows.tsr").c_str()), 0);
        else
            ASSERT_EQ(mkdir(d.at("windows.tsr").c_str(), 0755), 0);
        program_run r = run_fwtable(d.path, {"win", "lpt1"});
        EXPECT_EQ(r.out, banner + count_line(3) + "Error, can't open output file windows.tsr\n") << kind;
        EXPECT_EQ(r.status, 1) << kind;
        EXPECT_TRUE(same_bytes(read_file(d.at("outside")), old_list)) << kind;
        // A refusal must not leave a work file behind, for the link as for the folder.
        EXPECT_FALSE(exists(d.at("fwtable.tmp"))) << kind;
    }
}

// A work file left by a killed run, or a link planted in its place, is
// replaced; what the link points at stays as it was.
TEST(fwtable_list, stale_or_planted_work_file_is_replaced)
{
    for (bool link : {false, true}) {
        scratch_dir d;
        ASSERT_EQ(mkdir(d.at("win").c_str(), 0755), 0);
        write_file(d.at("win/win.ini"), example);
        // The file a planted link points at; the run must not write through the link, so it keeps
        // "precious".
        write_file(d.at("victim"), "precious");
        if (link)
            ASSERT_EQ(symlink(d.at("victim").c_str(), d.at("fwtable.tmp").c_str()), 0);
        else
            write_file(d.at("fwtable.tmp"), "SERIF10.SFT,1\r\nSAN");
        program_run r = run_fwtable(d.path, {"win", "lpt1"});
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(same_bytes(read_file(d.at("windows.tsr")), example_list));
        EXPECT_TRUE(same_bytes(read_file(d.at("victim")), "precious"));
        EXPECT_FALSE(exists(d.at("fwtable.tmp")));
    }
}

// A list the user could not open for writing, or a work file another live
// run holds, is left alone with the open message: both lists stay whole.
// Root may write a list whatever its mode bits say.
TEST(fwtable_list, list_or_work_file_that_is_not_ours_is_left_alone)
{
    const std::string refused = banner + count_line(3) + "Error, can't open output file windows.tsr\n";
    // Root ignores mode bits, so the list of mode 444 is refused only for other users.
    bool root = geteuid() == 0;
    struct left_case {
        const char* what;
        mode_t mode;
        const char* make;  // a command run on the old list, or nullptr
        bool work_held;
        bool refused;
    };
    const left_case cases[] = {
        {"list of mode 444", 0444, nullptr, false, !root},
        {"list of mode 644", 0644, nullptr, false, false},
        {"immutable list", 0644, "chattr +i", false, true},
        {"work file held by a live run", 0644, nullptr, true, true},
        {"work file left by a killed run", 0644, nullptr, false, false},
    };
    for (const left_case& c : cases) {
        scratch_dir d;
        ASSERT_EQ(mkdir(d.at("win").c_str(), 0755), 0);
        write_file(d.at("win/win.ini"), example);
        write_file(d.at("windows.tsr"), old_list);
        // Every case starts with a stale work file. Only in the work_held case does a lock make it
        // belong to a live run.
        write_file(d.at("fwtable.tmp"), "SERIF10.SFT,1\r\nSAN");
        ASSERT_EQ(chmod(d.at("windows.tsr").c_str(), c.mode), 0);
        // chattr needs the privilege and a file system that supports the flag. When the command
        // fails, the case is reported and skipped with continue, so the other cases still run.
        if (c.make && system((std::string(c.make) + " " + d.at("windows.tsr") + " 2>/dev/null").c_str()) != 0) {
            std::cout << "skipped: " << c.what << ": not possible here\n";
            continue;
        }
        // Opened read-only, because flock locks whatever the open mode. Without work_held the
        // descriptor holds no lock, so the file counts as left by a killed run.
        int other = open(d.at("fwtable.tmp").c_str(), O_RDONLY);
        ASSERT_GE(other, 0);
        if (c.work_held) {
            // LOCK_NB makes the assert fail at once, rather than wait, if another lock is already
            // held.
            ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
        }
        program_run r = run_fwtable(d.path, {"win", "lpt1"});
        // The lock is released only after the run has finished.
        close(other);
        // Cleared before any check, so a failing expectation cannot leave an immutable file
        // behind; a failed clear is reported.
        if (c.make && system(("chattr -i " + d.at("windows.tsr")).c_str()) != 0)
            ADD_FAILURE() << "the list stays immutable";
        EXPECT_EQ(r.out, c.refused ? refused : banner + count_line(3) + written) << c.what;
        EXPECT_EQ(r.status, c.refused ? 1 : 0) << c.what;
        EXPECT_TRUE(same_bytes(read_file(d.at("windows.tsr")), c.refused ? old_list : example_list)) << c.what;
        // A held work file must keep its stale bytes. A refused run with a free work file is not
        // checked for it.
        if (c.work_held) {
            EXPECT_TRUE(same_bytes(read_file(d.at("fwtable.tmp")), "SERIF10.SFT,1\r\nSAN")) << c.what;
        } else if (!c.refused) {
            EXPECT_FALSE(exists(d.at("fwtable.tmp"))) << c.what;
        }
    }
}

// Replaced by root, the list keeps its owner, group and mode bits.
TEST(fwtable_list, new_list_keeps_the_owner_and_group_of_the_old)
{
    const nobody_ids nobody = find_nobody();
    // missing holds the reason no usable ids were found, and the test is skipped with it.
    if (nobody.missing)
        GTEST_SKIP() << nobody.missing;
    scratch_dir d;
    ASSERT_EQ(mkdir(d.at("win").c_str(), 0755), 0);
    write_file(d.at("win/win.ini"), example);
    write_file(d.at("windows.tsr"), old_list);
    ASSERT_EQ(chown(d.at("windows.tsr").c_str(), nobody.owner, nobody.group), 0);
    ASSERT_EQ(chmod(d.at("windows.tsr").c_str(), 0640), 0);
    program_run r = run_fwtable(d.path, {"win", "lpt1"});
    EXPECT_EQ(r.status, 0);
    struct stat st;
    ASSERT_EQ(stat(d.at("windows.tsr").c_str(), &st), 0);
    // After the replacement, the owner, the group and the 0640 mode all match the old list.
    EXPECT_EQ(st.st_uid, nobody.owner);
    EXPECT_EQ(st.st_gid, nobody.group);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(same_bytes(read_file(d.at("windows.tsr")), example_list));
}

TEST(fwtable_list, read_only_folder_gives_open_message)
{
    scratch_dir d;
    ASSERT_EQ(mkdir(d.at("win").c_str(), 0755), 0);
    write_file(d.at("win/win.ini"), example);
    write_file(d.at("windows.tsr"), old_list);
    // Root writes into folders whatever their mode bits; an immutable folder
    // is read-only for everyone.
    bool root = geteuid() == 0;
    // For root, the folder is made immutable; for others, it gets mode 0555. If either step fails,
    // the test is skipped, not failed.
    if (root ? system(("chattr +i " + d.path + " 2>/dev/null").c_str()) != 0 : chmod(d.path.c_str(), 0555) != 0)
        GTEST_SKIP() << "the folder cannot be made read-only here";
    program_run r = run_fwtable(d.path, {"win", "lpt1"});
    // Cleared right after the run, before the checks, so the folder does not stay immutable.
    if (root && system(("chattr -i " + d.path).c_str()) != 0)
        ADD_FAILURE() << "the folder stays immutable";
    EXPECT_EQ(r.out, banner + count_line(3) + "Error, can't open output file windows.tsr\n");
    EXPECT_EQ(r.status, 1);
    // The old list stays byte for byte.
    EXPECT_TRUE(same_bytes(read_file(d.at("windows.tsr")), old_list));
}
}  // namespace

namespace {
// A win.ini of a gigabyte (sparse: NUL bytes that cost no disk) with the
// printer section behind it, read to the end with data and heap held under
// 2 MiB.
TEST(fwtable_list, a_gigabyte_of_win_ini_in_bounded_memory)
{
    scratch_dir d;
    ASSERT_EQ(mkdir(d.at("win").c_str(), 0755), 0);
    std::string ini = d.at("win/win.ini");
    write_file(ini, "");
    // Extends the empty file to 1 << 30 = 1073741824 bytes, which read as NUL.
    ASSERT_EQ(truncate(ini.c_str(), 1LL << 30), 0);
    // Opened for append, so the text lands after the NUL bytes.
    FILE* f = fopen(ini.c_str(), "ab");
    ASSERT_NE(f, nullptr);
    // The leading CR LF ends the gigabyte-long first line, so the header starts a line of its own.
    // Id 1 and file BIG.SFT give the expected list "BIG.SFT,1\r\n".
    fputs("\r\n[Laser,LPT1]\r\nSoftFonts=1\r\nSoftFont1=C:\\A.PFM,C:\\FONTS\\BIG.SFT\r\n", f);
    fclose(f);
#ifdef FWTABLE_SANITIZED
    const long limit = 0;  // the sanitizers' shadow memory is data too
#else
    // 2L << 20 = 2097152 bytes, the 2 MiB bound on data and heap.
    const long limit = 2L << 20;
#endif
    program_run r = run_fwtable(d.path, {"win", "lpt1"}, limit);
    EXPECT_EQ(r.out, banner + count_line(1) + "New WINDOWS.TSR file written\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(same_bytes(read_file(d.at("windows.tsr")), "BIG.SFT,1\r\n"));
}
}  // namespace
