#include <cstdarg>
#include <cstdio>
#include "platform/output.h"
#include "platform/capacity.h"

bool messages_on_error = false;

void out_textf(const char* format, ...)
{
    char line[message_capacity];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    out_text(line);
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
    char line[message_capacity];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    message_text(line);
}
