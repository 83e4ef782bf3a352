/*
 * Number parsing, abs and abort for the DOS runtime; abort ends the program through exit with code
 * 3.
 */
#include <cstdlib>
#include "runtime.h"

extern "C" {

long atol(const char* s)
{
    while (*s == ' ' || *s == '\t')
        s++;
    bool negative = *s == '-';
    if (*s == '-' || *s == '+')
        s++;
    unsigned long v = 0;
    // Digits accumulate unsigned, so a value too large wraps rather than saturating.
    while (*s >= '0' && *s <= '9')
        v = v * 10 + static_cast<unsigned long>(*s++ - '0');
    return static_cast<long>(negative ? 0 - v : v);
}

int atoi(const char* s)
{
    return static_cast<int>(atol(s));
}

int abs(int v)
{
    return v < 0 ? -v : v;
}

void (*dos_at_exit)();

void abort()
{
    exit(3);
}

}  // extern "C"
