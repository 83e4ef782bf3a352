// The string and memory functions of the DOS runtime. The compiler also
// calls memcpy, memmove and memset itself for copies of records.
#include <cstring>
#include <strings.h>

extern "C" {

void* memcpy(void* to, const void* from, size_t n)
{
    auto* t = static_cast<unsigned char*>(to);
    auto* f = static_cast<const unsigned char*>(from);
    while (n--)
        *t++ = *f++;
    return to;
}

void* memmove(void* to, const void* from, size_t n)
{
    auto* t = static_cast<unsigned char*>(to);
    auto* f = static_cast<const unsigned char*>(from);
    // Copying forward is correct when the destination starts at or before the source, or past its
    // end, since each source byte is read before anything is written over it.
    if (t <= f || t >= f + n)
        return memcpy(to, from, n);
    // The destination overlaps the source from behind (e.g. to = from + 1), so bytes go from the
    // last back to the first.
    while (n--)
        t[n] = f[n];
    return to;
}

void* memset(void* to, int c, size_t n)
{
    auto* t = static_cast<unsigned char*>(to);
    while (n--)
        *t++ = static_cast<unsigned char>(c);
    return to;
}

int memcmp(const void* a, const void* b, size_t n)
{
    auto* x = static_cast<const unsigned char*>(a);
    auto* y = static_cast<const unsigned char*>(b);
    // Bytes compare as unsigned, so 80h sorts above 7Fh.
    for (; n; n--, x++, y++)
        if (*x != *y)
            return *x - *y;
    return 0;
}

void* memchr(const void* s, int c, size_t n)
{
    auto* p = static_cast<const unsigned char*>(s);
    for (; n; n--, p++)
        if (*p == static_cast<unsigned char>(c))
            return const_cast<unsigned char*>(p);
    return nullptr;
}

size_t strlen(const char* s)
{
    const char* p = s;
    while (*p)
        p++;
    return static_cast<size_t>(p - s);
}

size_t strnlen(const char* s, size_t max)
{
    size_t n = 0;
    while (n < max && s[n])
        n++;
    return n;
}

int strcmp(const char* a, const char* b)
{
    // The largest size_t serves as no limit; the loop ends at the first difference or at a NUL
    // both strings share.
    return strncmp(a, b, static_cast<size_t>(-1));
}

int strncmp(const char* a, const char* b, size_t n)
{
    for (; n; n--, a++, b++) {
        auto x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x != y)
            return x - y;
        // x equals y here, so a NUL in one is a NUL in both: the strings end together and are
        // equal.
        if (!x)
            break;
    }
    return 0;
}

char* strcpy(char* to, const char* from)
{
    char* t = to;
    while ((*t++ = *from++))
        ;
    return to;
}

// As in C: stops at the end of from, then pads with NULs up to n; no NUL is
// added when from has n characters or more.
char* strncpy(char* to, const char* from, size_t n)
{
    size_t i = 0;
    for (; i < n && from[i]; i++)
        to[i] = from[i];
    for (; i < n; i++)
        to[i] = 0;
    return to;
}

char* strcat(char* to, const char* from)
{
    // to must already hold a NUL-terminated string and have room for from's characters and its
    // NUL.
    strcpy(to + strlen(to), from);
    return to;
}

char* strchr(const char* s, int c)
{
    for (;; s++) {
        // Checked before the end test, so a search for 0 returns the terminator rather than null.
        if (*s == static_cast<char>(c))
            return const_cast<char*>(s);
        if (!*s)
            return nullptr;
    }
}

char* strrchr(const char* s, int c)
{
    const char* found = nullptr;
    for (;; s++) {
        // found is overwritten on every match, leaving the last one; a c of 0 finds the
        // terminator.
        if (*s == static_cast<char>(c))
            found = s;
        if (!*s)
            return const_cast<char*>(found);
    }
}

namespace {
int ascii_lower(unsigned char c)
{
    // Only A to Z fold; bytes above 7Fh compare as they are.
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}
}  // namespace

int strncasecmp(const char* a, const char* b, size_t n)
{
    for (; n; n--, a++, b++) {
        int x = ascii_lower(static_cast<unsigned char>(*a));
        int y = ascii_lower(static_cast<unsigned char>(*b));
        if (x != y)
            return x - y;
        if (!x)
            break;
    }
    return 0;
}

int strcasecmp(const char* a, const char* b)
{
    // Same unlimited bound as strcmp; e.g. "ABC" and "abd" give 'c' - 'd' = -1.
    return strncasecmp(a, b, static_cast<size_t>(-1));
}

}  // extern "C"
