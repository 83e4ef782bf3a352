// Editing one line of the form, started by the key the key loop read: the
// editor comes from the line's kind in the table of form lines.
#pragma once
#include <cstdint>
#include "edit_outcome.h"

// Runs the editor of the field (always current_field), stores an accepted
// value into the block and field_text, and moves the marker as the way of
// finishing asks. The form goes on whatever the outcome; a script reads it.
edit_outcome edit_field(int field, uint16_t key);

// Single-key editors: the first character of text is replaced by each
// accepted key. -1 on Escape; otherwise edit_yes_no gives 1 for "Y" and 0
// for anything else, the others a value nobody uses. A key of 0 is read too.
// refused, when given, is set by every key refused on the way.
int edit_yes_no(char* text, uint16_t key, bool* refused = nullptr);
int edit_parallel_serial(char* text, uint16_t key, bool* refused = nullptr);
// Takes the digits lowest to highest, from the top row or the keypad.
int edit_digit(char* text, uint16_t key, int lowest, int highest, bool* refused = nullptr);

// Digits under templ until the entry starts with a digit whose leading
// digits lie in lowest..highest. input_escape on Escape with text unchanged,
// otherwise the ending key with the entry (template wide) in text. text
// needs 41 bytes. refused, when given, is set by a refused key or entry.
uint16_t edit_number(const char* templ, char* text, uint16_t key, int lowest, int highest,
                     bool* refused = nullptr);
