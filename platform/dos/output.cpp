// Standard output and standard error on DOS. The programs' texts end lines
// with "\n"; DOS text ends them with CR LF, so each "\n" goes out as CR LF,
// as the Linux programs' lines would if they were DOS programs.
#include "platform/output.h"
#include <cstdint>
#include <cstdio>
#include <cstring>
#include "dos_file.h"
#include "runtime.h"

int output_handle = 1;
int error_handle = 2;

bool out_write(const char* text, size_t n)
{
    auto h = static_cast<uint16_t>(output_handle);
    size_t from = 0;
    for (size_t i = 0; i <= n; i++) {
        if (i < n && text[i] != '\n' && i - from < 0xFFF0)
            continue;
        if (i > from && dos_write_checked(h, text + from, static_cast<uint16_t>(i - from)))
            return false;
        if (i < n && text[i] == '\n') {
            if (dos_write_checked(h, "\r\n", 2))
                return false;
            from = i + 1;
        } else {
            from = i;
        }
    }
    return true;
}

// Nothing is held back: the text goes out at once.
void out_text(const char* text)
{
    fputs(text, stdout);
}

void out_flush() {}

void err_text(const char* text)
{
    dos_put_text(error_handle, text, strlen(text));
}
