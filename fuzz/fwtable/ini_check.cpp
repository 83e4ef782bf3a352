/*
 * Checks the win.ini reader against a plain reference split of the same bytes: the lines, their
 * cut flags, seeks back to recorded starts and the header search must all agree, and the LPT1
 * fonts collected must keep their limits. ini_check writes the input to a memory file and runs
 * both checks twice. The second time file_ops_in_use points at a table whose read returns at most
 * trickle bytes, so lines straddle refills. reader and trickle are file-level state shared by both
 * passes.
 */
#include "ini_check.h"
#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>
#include "fonttable/dos_text_reader.h"
#include "fonttable/win_ini_fonts.h"
#include "platform/linux/file_ops.h"

namespace {
struct ref_line {
    std::string text;
    bool cut;
    bool starts_bracket;
};

// Text stops at the first 1Ah. Lines end at LF, with one CR before it dropped, and a final line
// without LF still counts while a trailing LF adds no empty line. A line longer than line_cap is
// marked cut and kept to line_cap, then anything from a NUL on is dropped; for example "a\r\nb"
// gives "a" and "b".
std::vector<ref_line> reference_lines(const uint8_t* data, size_t size)
{
    std::string s(reinterpret_cast<const char*>(data), size);
    size_t z = s.find('\x1a');
    if (z != std::string::npos)
        s.resize(z);
    std::vector<ref_line> lines;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t lf = s.find('\n', pos);
        std::string t;
        if (lf == std::string::npos) {
            t = s.substr(pos);
            pos = s.size();
        } else {
            t = s.substr(pos, lf - pos);
            if (!t.empty() && t.back() == '\r')
                t.pop_back();
            pos = lf + 1;
        }
        ref_line l;
        l.starts_bracket = !t.empty() && t[0] == '[';
        l.cut = t.size() > line_cap;
        if (l.cut)
            t.resize(line_cap);
        size_t nul = t.find('\0');
        if (nul != std::string::npos)
            t.resize(nul);
        l.text = t;
        lines.push_back(l);
    }
    return lines;
}

size_t trickle = 0;
ssize_t trickle_read(int fd, void* buf, size_t n)
{
    return ::read(fd, buf, n < trickle ? n : trickle);
}
// Every operation is the system's except read.
const file_ops trickle_ops = {system_file_ops.open, trickle_read, system_file_ops.write, system_file_ops.fsync,
                              system_file_ops.close, system_file_ops.rename, system_file_ops.unlink,
                              system_file_ops.fchmod, system_file_ops.fchown, system_file_ops.fstat,
                              system_file_ops.lstat, system_file_ops.flock, system_file_ops.dup,
                              system_file_ops.access, system_file_ops.lseek};

dos_text_reader reader;

bool same(const dos_line& got, const ref_line& want)
{
    return got.cut == want.cut && std::string(got.text, got.length) == want.text;
}

bool check_lines(int fd, const std::vector<ref_line>& want, std::string& why)
{
    lseek(fd, 0, SEEK_SET);
    reader_open(reader, fd);
    std::vector<file_pos> starts;
    dos_line line;
    for (size_t i = 0;; ++i) {
        // The position before each read is kept, including the one past the last line, for the
        // seeks below.
        starts.push_back(reader_tell(reader));
        bool got = reader_next_line(reader, line);
        if (!got) {
            if (i != want.size())
                return why = "lines: " + std::to_string(i) + " of " + std::to_string(want.size()), false;
            break;
        }
        if (i >= want.size() || !same(line, want[i]))
            return why = "line " + std::to_string(i) + " differs", false;
    }
    // Back to every line start, last first.
    for (size_t i = want.size(); i-- > 0;) {
        reader_seek(reader, starts[i]);
        if (!reader_next_line(reader, line) || !same(line, want[i]))
            return why = "line " + std::to_string(i) + " differs after a seek", false;
    }
    // The header search stops exactly at the lines that begin with "[".
    reader_seek(reader, 0);
    size_t next = 0;
    while (reader_skip_to_line_starting(reader, '[')) {
        while (next < want.size() && !want[next].starts_bracket)
            ++next;
        if (next == want.size() || reader_tell(reader) != starts[next])
            return why = "header search stopped at the wrong place", false;
        // Consumes the header line so the search moves on past it.
        reader_next_line(reader, line);
        ++next;
    }
    while (next < want.size() && !want[next].starts_bracket)
        ++next;
    if (next != want.size())
        return why = "header search missed a header", false;
    // A reader left failed fails the check even when every line agreed.
    return !reader.failed || (why = "read failed", false);
}

bool check_fonts(int fd, std::string& why)
{
    lseek(fd, 0, SEEK_SET);
    reader_open(reader, fd);
    file_pos start;
    long long count;
    // A missing LPT1 section or SoftFonts line is a valid outcome, not a failure, and counts above
    // max_fonts are not collected.
    if (!find_printer_section(reader, "LPT1", start) || !find_font_count(reader, start, count))
        return true;
    if (count > max_fonts)
        return true;
    int n = collect_fonts(reader, start, count);
    // A result of 0 passes even when the count is zero or negative.
    if (n < 0 || n > max_fonts || (n > 0 && n > count))
        return why = "collected " + std::to_string(n) + " of " + std::to_string(count), false;
    for (int i = 0; i < n; ++i)
        if (strlen(font_table[i].file_name) > file_name_cap || font_table[i].font_id < 0)
            return why = "entry " + std::to_string(i) + " out of its limits", false;
    return true;
}
}  // namespace

bool ini_check(const uint8_t* data, size_t size, std::string& why, size_t read_size)
{
    // Created once and reused: each call truncates it and writes the input afresh.
    static int fd = memfd_create("win.ini", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        return why = "scratch file", false;
    std::vector<ref_line> want = reference_lines(data, size);
    bool ok = check_lines(fd, want, why) && check_fonts(fd, why);
    // Again with short reads, so that lines straddle refills everywhere: a
    // few bytes for small inputs, odd blocks for large ones.
    trickle = (size > 0 ? data[0] % 7 + 1 : 1) + (size > 16384 ? 4093 : 0);
    if (read_size)
        trickle = read_size;
    // The second pass reads through trickle_ops, and the system table is put back right after it.
    file_ops_in_use = &trickle_ops;
    // The && short-circuits, so a failed first pass skips the second and keeps its reason.
    ok = ok && check_lines(fd, want, why) && check_fonts(fd, why);
    file_ops_in_use = &system_file_ops;
    return ok;
}
