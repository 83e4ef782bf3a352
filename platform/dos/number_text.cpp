/*
 * Writes a signed 64-bit value as decimal text with a leading minus, NUL-terminated, and returns
 * its length without the NUL.
 */
#include "platform/number_text.h"
#include <cstdint>
#include "libc/runtime.h"

size_t number_text(long long v, char* out)
{
    uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    char digits[number_text_size];
    int n = dos_digits(magnitude, 10, false, digits);
    size_t length = 0;
    if (v < 0)
        out[length++] = '-';
    while (n)
        out[length++] = digits[--n];
    out[length] = 0;
    return length;
}
