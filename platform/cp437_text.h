// A character of code page 437 from 80h to FFh in the text the programs
// print and read back: in UTF-8 on Linux, where terminals and files speak
// it, drawn as the form draws it; as the byte itself on DOS, whose console
// shows code page 437.
#pragma once
#include <cstddef>
#include <cstdint>

// The spelling of byte b (80h to FFh) into out; returns its length, 1 to 3.
int high_byte_spelling(uint8_t b, char out[4]);
// The byte of 80h to FFh whose spelling begins the n bytes of text, its
// spelling's length in length; 0 when none does.
uint8_t high_byte_read(const char* text, size_t n, int& length);
