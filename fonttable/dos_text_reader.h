// Lines of a DOS text file, read through a descriptor in large blocks so that
// a file of any size goes by in fixed memory. A LF (or CR LF) ends a line, a
// Ctrl-Z ends the file.
#pragma once
#include <cstddef>
#include "platform/capacity.h"
#include "platform/files.h"

// The part of a line that is looked at. Longer lines are cut there; the rest
// of such a line is passed over.
constexpr size_t line_cap = text_line_capacity;

struct dos_text_reader {
    file_ref fd;
    file_pos buf_pos;    // file position of buf[0]
    size_t low;       // buf[low, end) is the file from buf_pos + low on
    size_t cur;       // the next line begins at buf[cur]
    size_t end;
    bool at_eof;      // nothing more behind buf[end): end of file or Ctrl-Z
    bool failed;      // a read or a seek failed; the file counts as ended
    // buf[nul_from, nul_to) has been searched for NUL bytes, found or not;
    // only lines that are looked at are searched, never the skipped ones.
    size_t nul_from, nul_to;
    bool has_nul;
    char buf[2 * line_cap];
};

// One line as it stands in the reader's buffer, valid until the next call.
// The line end is not part of it; a NUL hides the rest of its line, as it did
// for the string functions that once looked at these lines.
struct dos_line {
    const char* text;
    size_t length;
    bool cut;  // the line went on behind line_cap characters
};

void reader_open(dos_text_reader& r, file_ref fd);
// The next line, or false at the end of the file.
bool reader_next_line(dos_text_reader& r, dos_line& line);
// Goes on to the next line whose first character is c, without taking it.
bool reader_skip_to_line_starting(dos_text_reader& r, char c);
// The position of the next line; a position from here may be given to seek.
file_pos reader_tell(const dos_text_reader& r);
void reader_seek(dos_text_reader& r, file_pos pos);
