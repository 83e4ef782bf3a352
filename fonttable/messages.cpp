/*
 * Gathers message text in a 1024-byte buffer and writes it out on say_flush or whenever the buffer
 * fills, so text longer than the buffer goes out in buffer-sized pieces.
 */
#include "messages.h"
#include <cstring>
#include "platform/number_text.h"
#include "platform/output.h"

namespace {
char pending[1024];
size_t pending_n = 0;
}  // namespace

void say_flush()
{
    // A failure has nowhere to be reported; the exit status still tells.
    out_write(pending, pending_n);
    pending_n = 0;
}

void say(const char* text)
{
    size_t n = strlen(text);
    while (n > 0) {
        if (pending_n == sizeof pending)
            say_flush();
        size_t k = sizeof pending - pending_n;
        if (k > n)
            k = n;
        memcpy(pending + pending_n, text, k);
        pending_n += k;
        text += k;
        n -= k;
    }
}

void say_number(long long n)
{
    char text[number_text_size];
    number_text(n, text);
    say(text);
}
