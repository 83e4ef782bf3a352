/*
 * libFuzzer entry point that hands each input to block_fuzz_one.
 */
#include "block_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return block_fuzz_one(data, size);
}
