// libFuzzer entry: the win.ini reader and font collection end to end.
#include <cstdio>
#include <cstdlib>
#include "ini_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string why;
    if (!ini_check(data, size, why)) {
        fprintf(stderr, "ini_check: %s\n", why.c_str());
        abort();
    }
    return 0;
}
