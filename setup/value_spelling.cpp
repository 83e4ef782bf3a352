/*
 * Turns a setting's raw bytes into printable text and back: spell_value writes each byte as
 * itself, as "<XX>", or as the machine's spelling of a high byte, and read_spelled turns each of
 * those three forms back into its byte. Both fill a caller's buffer and stop, terminated, when the
 * next piece would not fit.
 */
#include "value_spelling.h"
#include <cstdint>
#include <cstring>
#include "platform/cp437_text.h"

namespace {
const char hex_digits[] = "0123456789ABCDEF";

// The value of a hexadecimal digit in either case; -1 for anything else.
int hex_value(char c)
{
    for (int i = 0; i < 16; i++)
        if (c == hex_digits[i] || (i > 9 && c == hex_digits[i] + ('a' - 'A')))
            return i;
    return -1;
}

bool spelled_as_hex(uint8_t b)
{
    // "<" is spelled too, so that a value holding the text "<41>" cannot read back as "A".
    return b < 0x20 || b == 0x7F || b == '<';
}
}  // namespace

bool spell_value(const char* value, size_t n, bool end_blanks_kept, char* out, size_t size)
{
    size_t end_blanks = 0;
    // Counted even when they are kept, so the loop below knows which bytes get "<20>": for "ab  "
    // with end_blanks_kept, end_blanks is 2 and bytes 2 and 3 are spelled.
    while (end_blanks < n && value[n - 1 - end_blanks] == ' ')
        end_blanks++;
    if (!end_blanks_kept) {
        n -= end_blanks;
        end_blanks = 0;
    }
    size_t used = 0;
    for (size_t i = 0; i < n; i++) {
        const auto b = static_cast<uint8_t>(value[i]);
        char spelled[4];
        int k;
        // The second test holds only for trailing blanks; with end_blanks 0 it never holds, since
        // i is below n.
        if (spelled_as_hex(b) || i >= n - end_blanks) {
            spelled[0] = '<';
            spelled[1] = hex_digits[b >> 4];
            spelled[2] = hex_digits[b & 15];
            spelled[3] = '>';
            k = 4;
        } else if (b >= 0x80) {
            k = high_byte_spelling(b, spelled);
        } else {
            spelled[0] = static_cast<char>(b);
            k = 1;
        }
        // ">=" keeps one byte for the terminator; a spelling that does not fit whole is left out,
        // not cut.
        if (used + static_cast<size_t>(k) >= size) {
            out[used] = 0;
            return false;
        }
        memcpy(out + used, spelled, static_cast<size_t>(k));
        used += static_cast<size_t>(k);
    }
    out[used] = 0;
    return true;
}

int read_spelled(const char* text, char* out, size_t size)
{
    size_t used = 0;
    // rest counts the bytes still unread, so high_byte_read is told how far it may look.
    for (size_t rest = strlen(text); rest > 0;) {
        auto b = static_cast<uint8_t>(*text);
        int k = 1;
        // Each digit is looked at only when the one before it was a digit,
        // so nothing past the terminator is read.
        const int high = b == '<' ? hex_value(text[1]) : -1;
        const int low = high >= 0 ? hex_value(text[2]) : -1;
        if (low >= 0 && text[3] == '>') {
            b = static_cast<uint8_t>(high << 4 | low);
            k = 4;
        } else if (b >= 0x80) {
            int length;
            // A high byte that begins no spelling the machine knows keeps k at 1 and is copied as
            // itself.
            if (const uint8_t high_byte = high_byte_read(text, rest, length)) {
                b = high_byte;
                k = length;
            }
        }
        // As in spell_value, at most size - 1 bytes are written and one is kept for the
        // terminator; size 1 refuses any text that is not empty.
        if (used + 1 >= size) {
            out[used] = 0;
            return -1;
        }
        out[used++] = static_cast<char>(b);
        text += k;
        rest -= static_cast<size_t>(k);
    }
    out[used] = 0;
    return static_cast<int>(used);
}
