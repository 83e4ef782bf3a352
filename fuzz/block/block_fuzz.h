// One fuzz input: a second chunk of a program file. The block is searched
// for and every form text is made from it.
#pragma once
#include <cstddef>
#include <cstdint>

int block_fuzz_one(const uint8_t* data, size_t size);
