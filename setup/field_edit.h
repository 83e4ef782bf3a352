// Editing one field of the form, started by the key the key loop read.
#pragma once
#include <cstdint>

// Runs the editor of the field (always current_field), stores an accepted
// value into the block and field_text, and moves the marker as the way of
// finishing asks.
void edit_field(int field, uint16_t key);

// Single-key editors: the first character of text is replaced by each
// accepted key. -1 on Escape; otherwise edit_yes_no gives 1 for "Y" and 0
// for anything else, the others a value nobody uses. A key of 0 is read too.
int edit_yes_no(char* text, uint16_t key);
int edit_parallel_serial(char* text, uint16_t key);
int edit_digit(char* text, uint16_t key, bool port_mode);

// Digits under templ until the entry starts with a digit whose leading
// digits lie in lowest..highest. 27 on Escape with text unchanged, otherwise
// the ending key with the entry (template wide) in text. text needs 41 bytes.
uint16_t edit_number(const char* templ, char* text, uint16_t key, int lowest, int highest);

// Stores a path text into font search path index (0 to 3): the text ends at
// its first blank; drive from "X:", directory up to the last backslash, the
// rest as pattern ("*.*" when empty, unless the whole text is). Strings are
// cut to their fields.
void split_font_path(const char* text, int index);
// Length of the pattern split_font_path would store for text, before "*.*".
int font_pattern_length(const char* text);

// Appends blanks until the text is at least width characters long.
void pad_text(char* text, int width);
