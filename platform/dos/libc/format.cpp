// snprintf of the DOS runtime: the conversions the programs and their
// messages use, written into a bounded buffer as C's snprintf does.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include "runtime.h"

namespace {

// Output into out[0 .. size-1], counting every character even past the end,
// so that the result is the length the whole text would have had. With a
// handle, out is a staging buffer written to that DOS handle whenever full;
// failed says whether a write of it failed.
struct sink {
    char* out;
    size_t size;
    // Counts every character, including those dropped past the end or already flushed; it becomes
    // the return value.
    size_t length;
    // Negative for a string buffer; otherwise the DOS handle the staged text goes to.
    int handle;
    size_t staged;
    bool failed;
};

void put(sink& s, char c)
{
    if (s.handle >= 0) {
        // The buffer is flushed only when it is full and another character arrives, so the last
        // partial buffer is left for the caller to write.
        if (s.staged == s.size) {
            s.failed |= !dos_put_text(s.handle, s.out, s.staged);
            s.staged = 0;
        }
        s.out[s.staged++] = c;
    } else if (s.length + 1 < s.size) {
        s.out[s.length] = c;
    }
    s.length++;
}

void put_repeated(sink& s, char c, int n)
{
    for (; n > 0; n--)
        put(s, c);
}

struct conversion {
    bool left = false;
    bool zero = false;
    int width = 0;
    // -1 means no precision was given.
    int precision = -1;
};

void put_number(sink& s, const conversion& f, uint64_t magnitude, bool negative, unsigned base, bool upper)
{
    char digits[24];
    // Precision 0 prints no digits for zero, so "%.0d" of 0 is empty.
    int n = magnitude == 0 && f.precision == 0 ? 0 : dos_digits(magnitude, base, upper, digits);
    int zeros = f.precision > n ? f.precision - n : 0;
    int body = n + zeros + (negative ? 1 : 0);
    // "%-6.3d" of -5: n 1, zeros 2, body 4, pad 2, giving "-005  ".
    int pad = f.width > body ? f.width - body : 0;
    // A precision turns the '0' flag off, as in C.
    bool zero_pad = f.zero && !f.left && f.precision < 0;
    if (!f.left && !zero_pad)
        put_repeated(s, ' ', pad);
    if (negative)
        put(s, '-');
    if (zero_pad)
        put_repeated(s, '0', pad);
    put_repeated(s, '0', zeros);
    // dos_digits puts the least significant digit first, so they are written from the end.
    while (n)
        put(s, digits[--n]);
    if (f.left)
        put_repeated(s, ' ', pad);
}

void put_text(sink& s, const conversion& f, const char* text)
{
    if (!text)
        text = "(null)";
    // strnlen stops at the precision, so the text need not be terminated: "%.3s" of "abcdef" gives
    // "abc".
    int n = static_cast<int>(f.precision >= 0 ? strnlen(text, static_cast<size_t>(f.precision)) : strlen(text));
    int pad = f.width > n ? f.width - n : 0;
    if (!f.left)
        put_repeated(s, ' ', pad);
    for (int i = 0; i < n; i++)
        put(s, text[i]);
    if (f.left)
        put_repeated(s, ' ', pad);
}

int read_count(const char*& p, va_list& args)
{
    // A '*' takes the next int argument; format turns a negative width into left-justification and
    // ignores a negative precision.
    if (*p == '*') {
        p++;
        return va_arg(args, int);
    }
    int n = 0;
    while (*p >= '0' && *p <= '9')
        n = n * 10 + (*p++ - '0');
    return n;
}

int format(sink& s, const char* format, va_list args)
{
    // va_list is an array type on some machines: work on a copy held here.
    va_list ap;
    va_copy(ap, args);
    for (const char* p = format; *p; p++) {
        if (*p != '%') {
            put(s, *p);
            continue;
        }
        const char* start = p++;
        conversion f;
        for (;; p++) {
            if (*p == '-')
                f.left = true;
            else if (*p == '0')
                f.zero = true;
            else
                break;
        }
        f.width = read_count(p, ap);
        if (f.width < 0) {
            f.left = true;
            f.width = -f.width;
        }
        if (*p == '.') {
            p++;
            f.precision = read_count(p, ap);
            if (f.precision < 0)
                f.precision = -1;
        }
        int longs = 0;
        // h and hh read a promoted int, and z reads the same width as no modifier.
        if (*p == 'h') {
            while (*p == 'h')
                p++;
        } else if (*p == 'z') {
            p++;
        } else {
            while (*p == 'l') {
                longs++;
                p++;
            }
        }
        switch (*p) {
        case 'd':
        case 'i': {
            // Two or more l's read a long long, one reads a long.
            int64_t v = longs >= 2 ? va_arg(ap, long long) : longs ? va_arg(ap, long) : va_arg(ap, int);
            uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
            put_number(s, f, magnitude, v < 0, 10, false);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            uint64_t v = longs >= 2 ? va_arg(ap, unsigned long long)
                         : longs    ? va_arg(ap, unsigned long)
                                    : va_arg(ap, unsigned);
            put_number(s, f, v, false, *p == 'u' ? 10 : 16, *p == 'X');
            break;
        }
        case 'c': {
            char c = static_cast<char>(va_arg(ap, int));
            conversion one = f;
            one.precision = -1;
            char text[2] = {c, 0};
            if (c)
                put_text(s, one, text);
            else {
                // A NUL cannot go through put_text, whose length would be 0, so it is padded by
                // hand: "%3c" of 0 gives two spaces then the NUL. A width of 0 makes the count -1,
                // which writes nothing.
                put_repeated(s, ' ', f.left ? 0 : f.width - 1);
                put(s, 0);
                put_repeated(s, ' ', f.left ? f.width - 1 : 0);
            }
            break;
        }
        case 's':
            put_text(s, f, va_arg(ap, const char*));
            break;
        case '%':
            put(s, '%');
            break;
        default:
            // Not a conversion this runtime knows: written as it stands.
            for (const char* q = start; q <= p && *q; q++)
                put(s, *q);
            // When the format ended mid-conversion, stepping back lets the loop's p++ land on the
            // terminator and stop.
            if (!*p)
                p--;
            break;
        }
    }
    va_end(ap);
    return static_cast<int>(s.length);
}

}  // namespace

// Divides by base in four 16-bit steps, each a 32-bit division carrying the remainder, so the
// 64-bit division routines are not needed. rest stays below base, so each part fits 32 bits.
// Digits come out least significant first, at least one: 255 in base 16 gives "ff".
int dos_digits(uint64_t v, unsigned base, bool upper, char* digits)
{
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    int n = 0;
    do {
        uint32_t rest = 0;
        uint64_t q = 0;
        for (int shift = 48; shift >= 0; shift -= 16) {
            uint32_t part = (rest << 16) | static_cast<uint32_t>((v >> shift) & 0xFFFF);
            q |= static_cast<uint64_t>(part / base) << shift;
            rest = part % base;
        }
        digits[n++] = set[rest];
        v = q;
    } while (v);
    return n;
}

extern "C" int vsnprintf(char* out, size_t size, const char* format_text, va_list args)
{
    sink s{out, size, 0, -1, 0, false};
    int n = format(s, format_text, args);
    // The terminator goes after the text or, when it is cut short, in the last byte: size 4 with
    // "hello" stores "hel" and returns 5.
    if (size)
        out[s.length < size ? s.length : size - 1] = 0;
    return n;
}

extern "C" int snprintf(char* out, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int n = vsnprintf(out, size, format, args);
    va_end(args);
    return n;
}

int dos_format_to_handle(int handle, const char* format_text, va_list args)
{
    char staging[128];
    sink s{staging, sizeof staging, 0, handle, 0, false};
    int n = format(s, format_text, args);
    // Writes what is still staged; -1 if any write failed, otherwise the full length.
    s.failed |= !dos_put_text(handle, staging, s.staged);
    return s.failed ? -1 : n;
}
