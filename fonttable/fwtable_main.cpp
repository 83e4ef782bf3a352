/*
 * Runs fwtable: it checks the two arguments, opens win.ini under the given directory, finds the
 * port's printer section and its SoftFonts count, collects that many fonts into font_table and
 * writes them to windows.tsr. One reader serves all three search steps, and each step seeks to its
 * own start. A read failure met in any step is reported as a win.ini that can't be found. Messages
 * are gathered by say and flushed before every return.
 */
#include "fwtable_main.h"
#include <cstring>
#include "dos_text_reader.h"
#include "list_writer.h"
#include "messages.h"
#include "platform/capacity.h"
#include "platform/files.h"
#include "win_ini_fonts.h"

namespace {
// Status after the usage text and every error.
constexpr int status_error = 1;
// Status when the new list could not be completed.
constexpr int status_write_failed = 255;

dos_text_reader reader;
char win_ini_path[path_capacity];

void show_usage()
{
    say("Use --> fwtable windowspath port\n\n");
    say("where windowspath is the complete path needed to find Windows 3.0\n");
    say("and port is the parallel or serial port your printer is attached to.\n\n");
    say("For example: fwtable c:windows lpt1\n");
    say("             fwtable d:win lpt2\n");
    say("             fwtable d:win com1\n");
}

int fail(const char* message)
{
    say(message);
    say_flush();
    return status_error;
}

// LPT or COM as name_compare judges them, then a digit from 1 to 3; nothing after the fourth
// character is checked, so "LPT1X" passes.
bool port_valid(const char* port)
{
    bool lpt = name_compare(port, "LPT", 3) == 0;
    bool com = name_compare(port, "COM", 3) == 0;
    return (lpt || com) && port[3] >= '1' && port[3] <= '3';
}

// The directory, the machine's separator unless it ends in "/" or "\",
// then "win.ini". An empty directory is the current one.
const char* separator_for(const char* dir)
{
    size_t n = strlen(dir);
    // "c:windows" gets path_separator, while "c:\win\" and "" get nothing.
    return n == 0 || dir[n - 1] == '/' || dir[n - 1] == '\\' ? "" : path_separator;
}

// Opens the built path, or the entry of its directory that differs from it
// only in case; no_handle unless it is a plain file.
file_ref open_win_ini(const char* dir)
{
    // Pieces put together by hand: formatted output would double the DOS
    // program's size.
    const char* separator = separator_for(dir);
    size_t d = strlen(dir), s = strlen(separator);
    static const char name[] = "win.ini";
    // sizeof name counts the closing NUL, so the whole path must fit with it; a longer path is
    // treated like a missing file.
    if (d + s + sizeof name > sizeof win_ini_path)
        return no_handle;
    memcpy(win_ini_path, dir, d);
    memcpy(win_ini_path + d, separator, s);
    memcpy(win_ini_path + d + s, name, sizeof name);
    char found[path_capacity];
    file_ref h;
    file_stamp stamp;
    if (file_open_existing(win_ini_path, false, found, sizeof found, h, stamp) != file_ok)
        return no_handle;
    return h;
}

int cant_read_win_ini(const char* dir)
{
    say("Error, can't find win.ini file, [");
    say(dir);
    say(separator_for(dir));
    say("win.ini]\n");
    say_flush();
    return status_error;
}
}  // namespace

int fwtable_main(int argc, char** argv)
{
    say("FWTABLE 1.0 - Windows 3.0 soft font list installer for FONTWREN\n");
    say("Writes WINDOWS.TSR from the printer section of WIN.INI\n");
    if (argc != 3) {
        show_usage();
        say_flush();
        return status_error;
    }
    const char* dir = argv[1];
    const char* port_name = argv[2];
    if (!port_valid(port_name)) {
        say("Invalid printer port selected, [");
        say(port_name);
        say("]\n");
        say_flush();
        return status_error;
    }
    file_ref fd = open_win_ini(dir);
    if (fd == no_handle)
        return cant_read_win_ini(dir);
    reader_open(reader, fd);
    file_pos section_start = 0;
    // A read failure is tested apart from found, so that it is reported as an unreadable win.ini
    // rather than as a missing section.
    bool found = find_printer_section(reader, port_name, section_start);
    if (!reader.failed && !found) {
        file_close(fd);
        say("Error, can't find port definition in win.ini, [");
        say(port_name);
        say("]\n");
        say_flush();
        return status_error;
    }
    long long font_count = 0;
    // The second reader.failed test keeps a read error that ended the search from being reported
    // as a missing count.
    if (!reader.failed && !find_font_count(reader, section_start, font_count) && !reader.failed) {
        file_close(fd);
        return fail("Error, can't find soft fonts count in win.ini\n");
    }
    // A negative count passes here, but it then differs from the 0 fonts collected and gives the
    // unrecognizable-file error.
    if (!reader.failed && font_count > max_fonts) {
        file_close(fd);
        return fail("Error, too many fonts in win.ini file\n");
    }
    if (reader.failed) {
        file_close(fd);
        return cant_read_win_ini(dir);
    }
    say_number(font_count);
    say(" fonts in win.ini definition\n");
    say_flush();
    int collected = collect_fonts(reader, section_start, font_count);
    // Only read from: a failed close loses nothing.
    file_close(fd);
    if (reader.failed)
        return cant_read_win_ini(dir);
    // Fewer fonts than the count means that a font line or its path line was missing or could not
    // be used.
    if (collected != font_count)
        return fail("Error, unrecognizable win.ini file\n");
    // Only a failed write ends with status 255; every other error gives 1.
    switch (write_font_list(font_table, collected)) {
    case list_not_opened:
        return fail("Error, can't open output file windows.tsr\n");
    case list_not_written:
        say("Error, can't write output file windows.tsr\n");
        say_flush();
        return status_write_failed;
    case list_written:
        break;
    }
    say("New WINDOWS.TSR file written\n");
    say_flush();
    return 0;
}
