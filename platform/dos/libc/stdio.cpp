// Plain output of the DOS runtime to the standard handles. Nothing is held
// back, so there is nothing to flush when the program ends.
#include <cstdio>
#include <cstring>
#include "platform/dos/dos_file.h"
#include "runtime.h"

struct FILE {
    int handle;
};

namespace {
FILE standard_output{1};
FILE standard_error{2};
}  // namespace

extern "C" {
FILE* const stdout = &standard_output;
FILE* const stderr = &standard_error;
}

void dos_put_text(int handle, const char* text, size_t n)
{
    auto h = static_cast<uint16_t>(handle);
    uint16_t written;
    size_t from = 0;
    for (size_t i = 0; i < n; i++) {
        if (text[i] != '\n')
            continue;
        dos_write(h, text + from, static_cast<uint16_t>(i - from), &written);
        dos_write(h, "\r\n", 2, &written);
        from = i + 1;
    }
    if (from < n)
        dos_write(h, text + from, static_cast<uint16_t>(n - from), &written);
}

extern "C" {

int fputs(const char* s, FILE* f)
{
    dos_put_text(f->handle, s, strlen(s));
    return 0;
}

int puts(const char* s)
{
    fputs(s, stdout);
    dos_put_text(stdout->handle, "\n", 1);
    return 0;
}

int putchar(int c)
{
    char ch = static_cast<char>(c);
    dos_put_text(stdout->handle, &ch, 1);
    return static_cast<unsigned char>(ch);
}

int fflush(FILE*)
{
    return 0;
}

int printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int n = dos_format_to_handle(stdout->handle, format, args);
    va_end(args);
    return n;
}

int fprintf(FILE* f, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int n = dos_format_to_handle(f->handle, format, args);
    va_end(args);
    return n;
}

}  // extern "C"
