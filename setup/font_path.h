// The four font search paths of the block as the one text each that the
// form shows and the user types: drive letter, colon, directory, pattern.
#pragma once
#include <cstdint>
#include "config_block.h"

constexpr int font_path_count = 4;

// The offset of the drive word of path k (0 to 3), and back.
constexpr int font_drive_offset(int k)
{
    return cb::font_drive + 2 * k;
}
constexpr int font_path_of(int drive_offset)
{
    return (drive_offset - cb::font_drive) / 2;
}

// The text of path k, "%c:%s%s" from drive + 64, directory and pattern;
// empty when the drive is 0, whatever the strings hold. At most size - 1
// characters.
void font_path_text(const uint8_t* block, int k, char* out, int size);

// Stores a path text into path k: the text ends at its first blank; drive
// from "X:", directory up to the last backslash, the rest as pattern ("*.*"
// when empty, unless the whole text is). Strings are cut to their fields.
void split_font_path(uint8_t* block, const char* text, int k);
// Length of the pattern split_font_path would store for text, before "*.*".
int font_pattern_length(const char* text);
