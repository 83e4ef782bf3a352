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
}  // namespace

bool out_write(const char* text, size_t n)
{
    return dos_put_text(output_handle, text, n, line_width);
}

void out_text(const char* text)
{
    dos_put_text(output_handle, text, strlen(text), line_width);
}

void out_data(const char* text)
{
    dos_put_text(output_handle, text, strlen(text));
}

void out_flush() {}

void err_text(const char* text)
{
    dos_put_text(error_handle, text, strlen(text), line_width);
}
