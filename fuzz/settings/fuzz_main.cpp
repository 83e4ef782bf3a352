/*
 * libFuzzer entry point that traps when settings_fuzz_one reports a broken promise.
 */
#include "settings_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!settings_fuzz_one(data, size))
        __builtin_trap();
    return 0;
}
