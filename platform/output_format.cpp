#include <cstdarg>
#include <cstdio>
#include "platform/output.h"

void out_textf(const char* format, ...)
{
    char line[4200];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    out_text(line);
}
