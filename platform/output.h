// Lines for the user on standard output and standard error, and lines of
// data on standard output. On DOS a line for the user is broken to fit the
// screen's 79 columns; a data line is written as it is.
#pragma once
#include <cstddef>

// Where out_write writes: standard output, unless a test points it elsewhere.
extern int output_handle;
// Writes all n bytes at once, going on after interruptions; false when they
// could not all be written (there is nowhere left to say so).
bool out_write(const char* text, size_t n);

// Text that goes out, buffered, by out_flush or when the program ends.
void out_text(const char* text);
// out_text of what snprintf makes of format and the rest (4,200 characters
// at most).
[[gnu::format(printf, 1, 2)]] void out_textf(const char* format, ...);
// A line of data that another program reads back, buffered as out_text.
void out_data(const char* text);
void out_flush();

// Where err_text writes: standard error, unless a test points it elsewhere.
extern int error_handle;
// Text on standard error, at once.
void err_text(const char* text);

// The user's messages: on standard output, where the DOS programs printed
// them, unless messages_on_error is set for a run whose standard output
// carries data; then on standard error.
extern bool messages_on_error;
void message_text(const char* text);
[[gnu::format(printf, 1, 2)]] void message_textf(const char* format, ...);
