/*
 * The formatted variants print with vsnprintf into a buffer of message_capacity characters, which
 * cuts longer text short, and pass the result to out_text or message_text. message_textf therefore
 * follows messages_on_error just as message_text does.
 */
#include <cstdarg>
#include <cstdio>
#include "platform/output.h"
#include "platform/capacity.h"

bool messages_on_error = false;

namespace {
void write_formatted(void (*write)(const char*), const char* format, va_list args)
{
    char line[message_capacity];
    vsnprintf(line, sizeof line, format, args);
    write(line);
}
}  // namespace

void out_textf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write_formatted(out_text, format, args);
    va_end(args);
}

void message_text(const char* text)
{
    if (messages_on_error)
        err_text(text);
    else
        out_text(text);
}

void message_textf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    write_formatted(message_text, format, args);
    va_end(args);
}
