// Editing one line of the form, started by the key the key loop read: the
// editor comes from the line's kind in the table of form lines.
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
// Takes the digits lowest to highest, from the top row or the keypad.
int edit_digit(char* text, uint16_t key, int lowest, int highest);

// Digits under templ until the entry starts with a digit whose leading
// digits lie in lowest..highest. input_escape on Escape with text unchanged,
// otherwise the ending key with the entry (template wide) in text. text
// needs 41 bytes.
uint16_t edit_number(const char* templ, char* text, uint16_t key, int lowest, int highest);
