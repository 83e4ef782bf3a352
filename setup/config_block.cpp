/*
 * Finds the settings block in a buffer by its signature, then reads and writes little-endian words
 * and fixed-size NUL-terminated string fields at offsets from it. It also turns the hot key's
 * shift mask into text and converts between characters and scan codes, using one table indexed by
 * character.
 */
#include "config_block.h"
#include <cstring>

namespace {
const char* const shift_key_names[4] = {"R-Shift", "L-Shift", "Ctrl", "Alt"};

// Indexed by character code 0 to 127; 0 means not a data key.
const uint8_t scan_code_table[128] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 00
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 10
    // space ! " # $ % & ' ( ) * + , - . /
    0x39, 0, 0x29, 0, 0, 0, 0, 0x28, 0, 0, 0, 0, 0x33, 0x0C, 0x34, 0x35,
    // 0 1 2 3 4 5 6 7 8 9 : ; < = > ?
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0, 0x27, 0, 0x0D, 0, 0,
    // @ A B C D E F G H I J K L M N O
    0, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    // P Q R S T U V W X Y Z [ \ ] ^ _
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 60
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 70
};
}  // namespace

int find_config_block(const uint8_t* buffer, int length)
{
    // A signature too close to the end to hold all cb::extent bytes is skipped, so every field
    // offset lies inside the buffer. The first match wins.
    for (int at = 0; at + cb::extent <= length; at++)
        if (memcmp(buffer + at, block_signature, 8) == 0)
            return at;
    return block_not_found;
}

int16_t block_word(const uint8_t* block, int offset)
{
    // The word is sign-extended, so bytes FF FF read as -1.
    return static_cast<int16_t>(block[offset] | block[offset + 1] << 8);
}

void block_set_word(uint8_t* block, int offset, int value)
{
    block[offset] = static_cast<uint8_t>(value & 0xFF);
    block[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void block_string(const uint8_t* block, int offset, int size, char* out)
{
    int n = 0;
    // size counts the NUL: a 13-byte field yields at most 12 characters, and out needs size bytes.
    while (n < size - 1 && block[offset + n])
        n++;
    memcpy(out, block + offset, static_cast<size_t>(n));
    out[n] = 0;
}

void block_set_string(uint8_t* block, int offset, int size, const char* text)
{
    int n = 0;
    while (n < size - 1 && text[n]) {
        block[offset + n] = static_cast<uint8_t>(text[n]);
        n++;
    }
    block[offset + n] = 0;
}

void shift_mask_text(int mask, char* out)
{
    out[0] = 0;
    for (int bit = 0; bit < 4; bit++) {
        if (!(mask & (1 << bit)))
            continue;
        // The separator goes only between names, so mask 5 gives "R-Shift + Ctrl".
        if (out[0])
            strcat(out, " + ");
        strcat(out, shift_key_names[bit]);
    }
}

int char_to_scan(int ch)
{
    // Folding lower case first lets 'a' use the entry of 'A'.
    if (ch >= 'a' && ch <= 'z')
        ch -= 'a' - 'A';
    if (ch < 0 || ch > 127)
        return 0;
    return scan_code_table[ch];
}

int scan_to_char(int scan)
{
    // Characters are tried in ascending order, so a scan code shared by several characters gives
    // the smallest. A scan code of 0 matches character 0.
    for (int ch = 0; ch < 127; ch++)
        if (scan_code_table[ch] == scan)
            return ch;
    return 127;
}
