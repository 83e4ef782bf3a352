// The soft fonts of one printer port, taken from the lines of win.ini.
#pragma once
#include <cstddef>
#include <cstdint>
#include "dos_text_reader.h"
#include "platform/capacity.h"

constexpr int max_fonts = 300;
// A font file name is one name of this machine; a longer one makes the entry
// unrecognizable.
constexpr size_t file_name_cap = file_name_capacity;
// What is held of a one-path font's text behind "=", for finding its path
// line; a longer one makes the entry unrecognizable.
constexpr size_t value_text_cap = 4096;

struct font_entry {
    char file_name[file_name_cap + 1];
    int16_t font_id;
};
extern font_entry font_table[max_fonts];

// Finds the first header whose text behind its first comma begins with the
// first four characters of port_name; section_start is just behind it.
bool find_printer_section(dos_text_reader& r, const char* port_name, file_pos& section_start);
// The number of the section's first "SoftFonts=" line; false when there is none.
bool find_font_count(dos_text_reader& r, file_pos section_start, long long& font_count);
// Fills font_table from entry 0 with up to font_count fonts of the section;
// the number of entries filled.
int collect_fonts(dos_text_reader& r, file_pos section_start, long long font_count);

// Pieces that the tests look at on their own.
bool key_equal(const dos_line& line, size_t from, const char* key, size_t n);
long long read_number(const dos_line& line, size_t from);
bool take_file_name(const dos_line& line, char* file_name);
