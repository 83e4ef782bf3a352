// The 256 glyphs of code page 437 as Unicode.
#pragma once
#include <cstdint>

extern const char32_t cp437_to_unicode[256];

// UTF-8 of one CP437 byte into out; returns the number of bytes (1 to 3).
int cp437_utf8(uint8_t b, char out[4]);
