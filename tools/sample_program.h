// A stand-in for Fontwren's program file: filler bytes with a settings block
// in its second chunk, for the demo, the screenshots and the tests.
#pragma once
#include <cstdint>
#include <vector>

struct sample_options {
    int size = 40000;          // bytes in the file
    int block_at = 32768 + 0x1235;  // file offset of the signature; -1 for none
};

// The sample file's bytes; the block holds the sample settings.
std::vector<uint8_t> sample_program(const sample_options& o = {});
// Writes the settings of the sample into a block at p.
void sample_settings(uint8_t* p);
