// Pieces of the DOS runtime beyond C's, for its own files and for the DOS
// services built on it.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>

// Writes n bytes of text to a DOS handle, each "\n" as CR LF, as DOS text
// is written. With a width, a longer line breaks at its last blank that
// leaves at most width characters (the blank goes), or after width
// characters when there is none. False when DOS refused a write or took
// fewer bytes than it was given (a full disk); the writes after a failed
// one are still made.
bool dos_put_text(int handle, const char* text, size_t n, size_t width = 0);
// The digits of v in base 10 or 16 (upper: with A-F), least significant
// first; their number, at most 20. A 64-bit value is divided 16 bits at a
// time, so that no 64-bit division routine is needed.
int dos_digits(uint64_t v, unsigned base, bool upper, char* digits);
// printf to a DOS handle, through a small staging buffer; the length of the
// whole text, or -1 when a write failed.
int dos_format_to_handle(int handle, const char* format, va_list args);
// What a program must put back before DOS takes over again, run by exit;
// null when nothing.
extern "C" void (*dos_at_exit)();
