// Standard output on DOS. The programs' texts end lines with "\n"; DOS text
// ends them with CR LF, so each "\n" goes out as CR LF, as the Linux
// programs' lines would if they were DOS programs. A line fits the screen's
// 79 columns: a longer one breaks at its last blank that leaves at most 79
// characters (the blank goes), or at the 79th character when there is none,
// since a character in the 80th column makes the cursor wrap and the CR LF
// after it an empty line. The programs write whole lines at a time.
#include "platform/output.h"
#include <cstdint>
#include <cstring>
#include "dos_file.h"

int output_handle = 1;

namespace {
constexpr size_t line_width = 79;

bool put(const char* text, size_t n)
{
    return dos_write_checked(static_cast<uint16_t>(output_handle), text, static_cast<uint16_t>(n)) == 0;
}
}  // namespace

bool out_write(const char* text, size_t n)
{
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
        ok &= put(text + i, cut - i);
        // The text's last line may come without its line end.
        if (next <= n)
            ok &= put("\r\n", 2);
        i = next;
    }
    return ok;
}

void out_text(const char* text)
{
    out_write(text, strlen(text));
}

void out_flush() {}
