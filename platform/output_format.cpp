#include <cstdarg>
#include <cstdio>
#include "platform/output.h"
#include "platform/capacity.h"

void out_textf(const char* format, ...)
{
    char line[message_capacity];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    out_text(line);
}
