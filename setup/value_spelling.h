// Setting values as scripts print and read them. The block's strings may
// hold any byte; printed raw, some would act on the terminal (ESC [ 2 J
// clears it). So "<" and the control bytes (00h-1Fh, 7Fh) are spelled
// "<XX>" with two hexadecimal digits, a byte of 80h-FFh as the machine
// shows code page 437, and a blank at the end of a path as "<20>", since a
// settings file loses blanks at the end of a line. Reading the spelling
// back gives the same bytes.
#pragma once
#include <cstddef>

// Spells the n bytes of value into out (size bytes, always terminated);
// with end_blanks_kept a blank at the end is "<20>". False when out was too
// small: it then holds the spellings of the first bytes that fit whole.
bool spell_value(const char* value, size_t n, bool end_blanks_kept, char* out, size_t size);

// The bytes that the spelled text stands for: "<XX>" with two hexadecimal
// digits in either case, the machine's spelling of a byte of 80h-FFh, and
// every other byte as itself (a "<" that begins no "<XX>" too). Returns
// their number, or -1 when more than size - 1 (out then holds the first
// size - 1). out is terminated, but may hold a NUL of its own ("<00>").
int read_spelled(const char* text, char* out, size_t size);
