// Standard output and standard error on DOS. The programs' texts end lines
// with "\n"; DOS text ends them with CR LF, so each "\n" goes out as CR LF,
// as the Linux programs' lines would if they were DOS programs. A line for
// the user fits the screen's 79 columns: a longer one breaks at its last
// blank that leaves at most 79 characters (the blank goes), or at the 79th
// character when there is none, since a character in the 80th column makes
// the cursor wrap and the CR LF after it an empty line. Data lines (a
// listing another program reads back) go out as they are. The programs
// write whole lines at a time.
#include "platform/output.h"
#include <cstring>
#include "libc/runtime.h"

int output_handle = 1;
int error_handle = 2;

namespace {
constexpr size_t line_width = 79;

bool write_lines(int handle, const char* text, size_t n, bool fit_screen)
{
    if (!fit_screen)
        return dos_put_text(handle, text, n);
    bool ok = true;
    for (size_t i = 0; i < n;) {
        size_t end = i;
        while (end < n && text[end] != '\n')
            end++;
        size_t cut = end, next = end + 1;
        if (end - i > line_width) {
            cut = i + line_width;
            while (cut > i && text[cut] != ' ')
                cut--;
            next = cut + 1;
            if (cut == i)
                cut = next = i + line_width;
        }
        ok &= dos_put_text(handle, text + i, cut - i);
        // The text's last line may come without its line end.
        if (next <= n)
            ok &= dos_put_text(handle, "\n", 1);
        i = next;
    }
    return ok;
}
}  // namespace

bool out_write(const char* text, size_t n)
{
    return write_lines(output_handle, text, n, true);
}

void out_text(const char* text)
{
    write_lines(output_handle, text, strlen(text), true);
}

void out_data(const char* text)
{
    write_lines(output_handle, text, strlen(text), false);
}

void out_flush() {}

void err_text(const char* text)
{
    write_lines(error_handle, text, strlen(text), true);
}
