// A number in decimal, for the texts the programs put together by hand.
// Each machine writes it with the converter its C library uses for printf.
#pragma once
#include <cstddef>

// A sign and 19 digits, and the terminating NUL.
constexpr size_t number_text_size = 21;

// Writes v in decimal, "-" first when it is negative, and a NUL to out,
// which holds number_text_size characters; the length.
size_t number_text(long long v, char* out);
