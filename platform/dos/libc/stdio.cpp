// Plain output of the DOS runtime to the standard handles. Nothing is held
// back, so there is nothing to flush when the program ends.
#include <cstdio>
#include <cstring>
#include "real_mode.h"
#include "runtime.h"

struct FILE {
    int handle;
};

namespace {
FILE standard_output{1};
FILE standard_error{2};

// Function 40h of interrupt 21h: whether DOS took all n bytes.
[[gnu::noinline]] bool write_bytes(uint16_t handle, const char* bytes, size_t n)
{
    if (n == 0)
        return true;
    auto offset = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(bytes));
    dos_regs r{0x4000, handle, static_cast<uint16_t>(n), offset, 0, 0};
    return !interrupt<0x21>(r) && r.ax == n;
}
}  // namespace

extern "C" {
FILE* const stdout = &standard_output;
FILE* const stderr = &standard_error;
}

bool dos_put_text(int handle, const char* text, size_t n, size_t width)
{
    auto h = static_cast<uint16_t>(handle);
    bool ok = true;
    for (size_t i = 0; i < n;) {
        size_t end = i;
        while (end < n && text[end] != '\n')
            end++;
        size_t cut = end, next = end + 1;
        if (width && end - i > width) {
            cut = i + width;
            while (cut > i && text[cut] != ' ')
                cut--;
            next = cut + 1;
            if (cut == i)
                cut = next = i + width;
        }
        ok &= write_bytes(h, text + i, cut - i);
        // The text's last line may come without its line end.
        if (next <= n)
            ok &= write_bytes(h, "\r\n", 2);
        i = next;
    }
    return ok;
}

extern "C" {

int fputs(const char* s, FILE* f)
{
    return dos_put_text(f->handle, s, strlen(s)) ? 0 : EOF;
}

int puts(const char* s)
{
    bool ok = fputs(s, stdout) != EOF;
    return dos_put_text(stdout->handle, "\n", 1) && ok ? 0 : EOF;
}

int putchar(int c)
{
    char ch = static_cast<char>(c);
    return dos_put_text(stdout->handle, &ch, 1) ? static_cast<unsigned char>(ch) : EOF;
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
