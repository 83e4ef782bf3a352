// snprintf cases run by the DOS probe and by the host's C library: the two
// outputs must match byte for byte. Every value fits 32 bits where the
// format is %ld, so that DOS's 32-bit long and the host's agree.
#pragma once
#include <cstdio>
#include <cstring>

// One case a line, as both sides print it.
inline void print_format_case(const char* name, const char* text, int length)
{
    printf("%s => %d [%s]\n", name, length, text);
}

// Calls emit with each case's text, its length as snprintf returned it,
// and a name for the case.
inline void format_table(void (*emit)(const char* name, const char* text, int length))
{
    char b[96];
#define FORMAT_ROW(...) emit(#__VA_ARGS__, b, snprintf(b, sizeof b, __VA_ARGS__))
    FORMAT_ROW("plain text");
    FORMAT_ROW("%%");
    FORMAT_ROW("%d|%d|%d|%d", 0, 7, -7, 32767);
    FORMAT_ROW("%d|%d", 2147483647, -2147483647 - 1);
    FORMAT_ROW("%i|%u|%u", -12, 0u, 4294967295u);
    FORMAT_ROW("%ld|%ld|%lu", 123456789L, -123456789L, 4000000000UL);
    FORMAT_ROW("%lld|%lld", 9223372036854775807LL, -9223372036854775807LL - 1);
    FORMAT_ROW("%llu|%llx", 18446744073709551615ULL, 0x123456789ABCDEFULL);
    FORMAT_ROW("%x|%X|%x|%x", 0u, 0xBEEFu, 255u, 0xFFFFFFFFu);
    FORMAT_ROW("%02X|%04x|%8x|%-8x|", 5u, 0xABu, 0x1234u, 0x1234u);
    FORMAT_ROW("%5d|%-5d|%05d|%-5d|", 42, 42, 42, -42);
    FORMAT_ROW("%5d|%05d|%3d|%1d", -42, -42, -4242, 0);
    FORMAT_ROW("%.3d|%6.3d|%.0d|%.0d|", 7, -7, 0, 3);
    FORMAT_ROW("%c|%c%c|%3c|%-3c|", 'A', 'x', 'y', 'z', 'w');
    FORMAT_ROW("%s|%10s|%-10s|", "abc", "right", "left");
    FORMAT_ROW("%.2s|%.8s|%.0s|%5.2s|%-5.1s|", "abcdef", "TSRFWREN12", "gone", "xyz", "pq");
    FORMAT_ROW("%*d|%-*d|%.*s|", 6, 12, 4, 3, 2, "abc");
    FORMAT_ROW("%c:%s%s", 'C', "\\FONTS\\", "*.SFP");
    FORMAT_ROW("%s%swin.ini", "C:\\WINDOWS", "\\");
    FORMAT_ROW("Sorry, can't read %s: %s\n", "FW.EXE", "Access denied");
    FORMAT_ROW("%zu|%hd|%hu", static_cast<size_t>(64000), static_cast<short>(5),
               static_cast<unsigned short>(65535));
#undef FORMAT_ROW
    // Output cut at the buffer's end; the length is still the whole text's.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
#endif
    // Each into a buffer of bytes that are not NUL, so that only snprintf's
    // own terminator ends the text; its place is told on a line of its own.
    char small[8];
    auto fill = [&small] { memset(small, '#', sizeof small); };
    auto terminated_at = [&small](int at) { return small[at] == 0 ? "NUL" : "not NUL"; };
    fill();
    emit("cut at 8", small, snprintf(small, sizeof small, "%s-%d", "overlong", 12345));
    emit("cut at 8: byte 7", terminated_at(7), 0);
    fill();
    emit("cut exactly", small, snprintf(small, sizeof small, "%s", "1234567"));
    emit("cut exactly: byte 7", terminated_at(7), 0);
    fill();
    emit("size 1", small, snprintf(small, 1, "%d", 99));
    emit("size 0", "", snprintf(nullptr, 0, "%s%d", "abc", 1234));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}
