/*
 * Sends program output and messages to descriptors: out_write and err_text write straight to
 * output_handle and error_handle, while out_text and out_data go through stdout's buffer until
 * out_flush.
 */
#include "platform/output.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int output_handle = 1;
int error_handle = 2;

namespace {
bool write_all(int fd, const char* text, size_t n)
{
    size_t done = 0;
    while (done < n) {
        ssize_t w = ::write(fd, text + done, n - done);
        // A signal interrupting the write is retried; an error or a zero-length write gives false.
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        done += static_cast<size_t>(w);
    }
    return true;
}
}  // namespace

bool out_write(const char* text, size_t n)
{
    return write_all(output_handle, text, n);
}

void out_text(const char* text)
{
    fputs(text, stdout);
}

// Lines fit the terminal by themselves: data and messages go out alike.
void out_data(const char* text)
{
    out_text(text);
}

void out_flush()
{
    fflush(stdout);
}

void err_text(const char* text)
{
    write_all(error_handle, text, strlen(text));
}
