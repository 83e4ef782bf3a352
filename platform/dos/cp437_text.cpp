/*
 * On DOS each high byte is its own one-byte spelling.
 */
#include "platform/cp437_text.h"

int high_byte_spelling(uint8_t b, char out[4])
{
    out[0] = static_cast<char>(b);
    return 1;
}

uint8_t high_byte_read(const char* text, size_t n, int& length)
{
    // Empty text reads as 0 with length 0.
    const uint8_t b = n ? static_cast<uint8_t>(text[0]) : 0;
    length = b >= 0x80 ? 1 : 0;
    return b >= 0x80 ? b : 0;
}
