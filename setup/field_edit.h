// Editing one field of the form, started by the key the key loop read.
#pragma once
#include <cstdint>

void edit_field(int field, uint16_t key);
// Appends blanks until the text is at least width characters long.
void pad_text(char* text, int width);
