/*
 * Converts between one font search path as the block keeps it (a drive word plus directory and
 * pattern strings, one slot each per path k) and the single text the form shows and the user
 * types. split_path finds the parts of a text as pointers and lengths, without copying.
 * split_font_path cuts those parts to the block's field sizes and writes them. font_path_text
 * joins the stored parts back into one text, and font_pattern_length reports the pattern length
 * the split would give.
 */
#include "font_path.h"
#include <cstdio>
#include <cstring>

namespace {
// A path text as split_font_path reads it: the text ends at its first blank.
struct path_parts {
    int drive;
    const char* dir;
    int dir_length;
    const char* pattern;
    int pattern_length;
};

// For example, "c:\FONTS\*.SFP" gives drive 'C' - 64 = 3, dir "\FONTS\" with dir_length 8 + 1 - 2
// = 7, and pattern "*.SFP" with pattern_length 14 - 9 = 5.
path_parts split_path(const char* text)
{
    path_parts p{0, "", 0, "", 0};
    int end = 0;
    while (text[end] && text[end] != ' ')
        end++;
    // A text that is empty or starts with a blank keeps drive 0 and empty parts.
    if (end == 0)
        return p;
    int rest = 0;
    // Without a leading "X:" the drive stays 0; a one-character text such as "C" has no drive.
    if (end >= 2 && text[1] == ':') {
        int c = static_cast<unsigned char>(text[0]);
        if (c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        p.drive = c - 64;
        rest = 2;
    }
    int slash = -1;
    for (int i = rest; i < end; i++)
        if (text[i] == '\\')
            slash = i;
    if (slash >= 0) {
        p.dir = text + rest;
        p.dir_length = slash + 1 - rest;
        p.pattern = text + slash + 1;
        p.pattern_length = end - slash - 1;
    } else {
        p.pattern = text + rest;
        p.pattern_length = end - rest;
    }
    return p;
}
}  // namespace

void font_path_text(const uint8_t* block, int k, char* out, int size)
{
    int drive = block_word(block, font_drive_offset(k));
    // Drive 0 marks the path unused, so its strings are not read.
    if (drive == 0) {
        out[0] = 0;
        return;
    }
    char dir[cb::font_dir_size], pattern[cb::font_pattern_size];
    block_string(block, cb::font_dir + cb::font_dir_size * k, cb::font_dir_size, dir);
    block_string(block, cb::font_pattern + cb::font_pattern_size * k, cb::font_pattern_size, pattern);
    // Adding 64 undoes split_path's subtraction, so drive 3 shows as 'C'.
    snprintf(out, static_cast<size_t>(size), "%c:%s%s", static_cast<unsigned char>(drive + 64), dir,
             pattern);
}

void split_font_path(uint8_t* block, const char* text, int k)
{
    const path_parts p = split_path(text);
    char dir[cb::font_dir_size], pattern[cb::font_pattern_size];
    // Each part is cut to its field size less one, leaving room for the NUL.
    int n = p.dir_length < cb::font_dir_size - 1 ? p.dir_length : cb::font_dir_size - 1;
    memcpy(dir, p.dir, static_cast<size_t>(n));
    dir[n] = 0;
    n = p.pattern_length < cb::font_pattern_size - 1 ? p.pattern_length : cb::font_pattern_size - 1;
    memcpy(pattern, p.pattern, static_cast<size_t>(n));
    pattern[n] = 0;
    // An empty text marks the path unused and keeps its pattern empty too.
    if (n == 0 && text[0] && text[0] != ' ')
        strcpy(pattern, "*.*");
    block_set_word(block, font_drive_offset(k), p.drive);
    block_set_string(block, cb::font_dir + cb::font_dir_size * k, cb::font_dir_size, dir);
    block_set_string(block, cb::font_pattern + cb::font_pattern_size * k, cb::font_pattern_size,
                     pattern);
}

int font_pattern_length(const char* text)
{
    // This is the length before split_font_path puts "*.*" in place of an empty pattern.
    return split_path(text).pattern_length;
}
