/*
 * Spells a byte from 80h up as its CP437 character in UTF-8 through cp437_utf8, and reads such a
 * spelling back by trying each high byte in turn.
 */
#include "platform/cp437_text.h"
#include <cstring>
#include "platform/cp437.h"

int high_byte_spelling(uint8_t b, char out[4])
{
    return cp437_utf8(b, out);
}

uint8_t high_byte_read(const char* text, size_t n, int& length)
{
    for (int b = 0x80; b <= 0xFF; b++) {
        char spelled[4];
        const int k = cp437_utf8(static_cast<uint8_t>(b), spelled);
        if (static_cast<size_t>(k) <= n && memcmp(text, spelled, static_cast<size_t>(k)) == 0) {
            length = k;
            return static_cast<uint8_t>(b);
        }
    }
    length = 0;
    return 0;
}
