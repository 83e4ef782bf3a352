// From the start-up code to main: constructors of static objects, then argc
// and argv from the command tail and the environment.
#include <cstddef>
#include <cstdint>
#include "platform/capacity.h"
#include "real_mode.h"

int main(int argc, char** argv);

extern "C" {
uint16_t dos_psp_segment;
char dos_command_tail[command_tail_size];
extern void (*__init_array_start[])();
extern void (*__init_array_end[])();
}

namespace {
constexpr int max_args = 32;
char* arg_pointers[max_args + 1];
char arg_text[command_tail_size];
char program_path[path_capacity];

// The path DOS 3 and later store after the environment strings; "" when
// there is none.
void read_program_path()
{
    set_fs(dos_psp_segment);
    uint16_t env = *reinterpret_cast<const uint16_t __seg_fs*>(0x2C);
    if (!env)
        return;
    set_fs(env);
    auto* e = reinterpret_cast<const char __seg_fs*>(0);
    // A 32 KiB environment is DOS's limit.
    uint16_t i = 0;
    while (i < 0x7FFE && (e[i] || e[i + 1]))
        i++;
    if (i >= 0x7FFE || e[i + 2] != 1 || e[i + 3] != 0)
        return;
    i = static_cast<uint16_t>(i + 4);
    size_t n = 0;
    while (n + 1 < sizeof program_path && e[i + n]) {
        program_path[n] = e[i + n];
        n++;
    }
    program_path[n] = 0;
}

// The words of the command tail, as the DOS C runtimes split it: blanks and
// tabs part the arguments, except between double quotes, which group words
// into one argument and are dropped. Backslashes are plain characters,
// except before a double quote: there each pair is one backslash, and an
// odd one makes the quote a plain character. An argument is never longer
// than its text in the tail, so arg_text holds them all.
int split_tail()
{
    int length = static_cast<uint8_t>(dos_command_tail[0]);
    if (length > 126)
        length = 126;
    const char* p = dos_command_tail + 1;
    dos_command_tail[1 + length] = '\r';
    char* out = arg_text;
    int argc = 0;
    arg_pointers[argc++] = program_path;
    for (;;) {
        while (*p == ' ' || *p == '\t')
            p++;
        if (*p == '\r' || argc == max_args)
            break;
        arg_pointers[argc++] = out;
        bool quoted = false;
        for (int slashes = 0;; p++) {
            char c = *p;
            if (c == '\\') {
                slashes++;
                continue;
            }
            bool quote = c == '"';
            for (int k = quote ? slashes / 2 : slashes; k > 0; k--)
                *out++ = '\\';
            if (quote && slashes % 2 == 0) {
                quoted = !quoted;
            } else if (!quote && (c == '\r' || (!quoted && (c == ' ' || c == '\t')))) {
                break;
            } else {
                *out++ = c;
            }
            slashes = 0;
        }
        *out++ = 0;
    }
    arg_pointers[argc] = nullptr;
    return argc;
}
}  // namespace

extern "C" int dos_start()
{
    for (void (**f)() = __init_array_start; f != __init_array_end; f++)
        (*f)();
    read_program_path();
    int argc = split_tail();
    return main(argc, arg_pointers);
}
