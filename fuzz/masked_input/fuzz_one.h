// One fuzzed run of masked_input: the bytes give the template, the fill
// character, the display, the caller's text, the first key and a key script.
#pragma once
#include <cstddef>
#include <cstdint>

// false when a promise of masked_input was broken.
bool masked_input_fuzz_one(const uint8_t* data, size_t size);
