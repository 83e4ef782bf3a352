#include "platform/linux/terminal/terminal_reply.h"
#include <cstdio>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <unistd.h>
#include "platform/linux/terminal/terminal_keys.h"
#include "platform/linux/terminal/terminal_state.h"

namespace terminal {

namespace {
enum answer_match { not_an_answer, an_answer, cut_off };

struct answer {
    size_t len;
    int cursor_style;  // of a style report; -1 otherwise
    bool attributes;   // the device attributes
};

// Whether in[0..n) begins with pattern, where '#' stands for 0 or 1: 1 it
// does, 0 it does not, -1 it may once more bytes come.
int begins_with(const char* in, size_t n, const char* pattern)
{
    size_t i = 0;
    for (; pattern[i] && i < n; i++) {
        if (pattern[i] == '#' ? in[i] != '0' && in[i] != '1' : in[i] != pattern[i])
            return 0;
    }
    return pattern[i] ? -1 : 1;
}

// The answer beginning with the Escape at in[0], of n bytes read. Three bytes
// that begin one are enough to hold the rest back; fewer are keys (Escape,
// or Alt and a key).
answer_match answer_at(const char* in, size_t n, answer* a)
{
    a->cursor_style = -1;
    a->attributes = false;
    // ESC P 1 $ r Ps SP q ESC \ reports the style; with 0 the request was not
    // understood, but old xterms swapped the two, so the text decides.
    int report = begins_with(in, n, "\033P#$r");
    // ESC [ ? Pm c: the device attributes.
    int attributes = begins_with(in, n, "\033[?");
    if (n < 3 || (report == 0 && attributes == 0))
        return not_an_answer;
    if (report < 0)
        return cut_off;
    if (report > 0) {
        const char* end = nullptr;
        for (size_t j = 5; j + 1 < n && !end; j++)
            if (in[j] == '\033' && in[j + 1] == '\\')
                end = in + j;
        if (!end)
            return cut_off;
        a->len = static_cast<size_t>(end - in) + 2;
        const char* p = in + 5;
        int style = 0, digits = 0;
        for (; p < end && *p >= '0' && *p <= '9' && digits < 3; p++, digits++)
            style = style * 10 + (*p - '0');
        if (digits > 0 && end - p == 2 && p[0] == ' ' && p[1] == 'q')
            a->cursor_style = style;
        return an_answer;
    }
    for (size_t j = 3; j < n; j++) {
        if (in[j] == 'c') {
            a->len = j + 1;
            a->attributes = true;
            return an_answer;
        }
        if ((in[j] < '0' || in[j] > '9') && in[j] != ';')
            return not_an_answer;
    }
    return cut_off;
}

int ms_since(const struct timespec& start)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int>((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000);
}
}  // namespace

terminal_answers scan_answers(const char* in, size_t n, char* keys, size_t* keys_len)
{
    terminal_answers found = {-1, false};
    size_t k = 0;
    for (size_t i = 0; i < n;) {
        if (in[i] == '\033') {
            answer a;
            answer_match m = answer_at(in + i, n - i, &a);
            if (m == cut_off)
                break;
            if (m == an_answer) {
                if (a.attributes)
                    found.complete = true;
                else if (a.cursor_style >= 0)
                    found.cursor_style = a.cursor_style;
                i += a.len;
                continue;
            }
        }
        keys[k++] = in[i++];
    }
    *keys_len = k;
    return found;
}

int ask_cursor_style(int wait_ms)
{
    if (!screen_file)
        return -1;
    fputs("\033P$q q\033\\\033[c", screen_file);
    fflush(screen_file);
    char in[128], keys[sizeof in];
    size_t n = 0, keys_len = 0;
    terminal_answers found = {-1, false};
    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    while (n < sizeof in && !found.complete) {
        int left = wait_ms - ms_since(start);
        struct pollfd p = {STDIN_FILENO, POLLIN, 0};
        // A signal ends the wait too; it is acted on at the next key.
        if (left <= 0 || poll(&p, 1, left) <= 0)
            break;
        ssize_t got = read(STDIN_FILENO, in + n, sizeof in - n);
        if (got <= 0)
            break;
        n += static_cast<size_t>(got);
        found = scan_answers(in, n, keys, &keys_len);
    }
    give_back_keys(keys, keys_len);
    return found.cursor_style;
}

}  // namespace terminal
