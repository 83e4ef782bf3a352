#include "platform/output.h"
#include <cerrno>
#include <cstdio>
#include <unistd.h>

int output_handle = 1;

bool out_write(const char* text, size_t n)
{
    size_t done = 0;
    while (done < n) {
        ssize_t w = ::write(output_handle, text + done, n - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

void out_text(const char* text)
{
    fputs(text, stdout);
}

void out_flush()
{
    fflush(stdout);
}
