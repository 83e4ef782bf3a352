/*
 * Turns a DOS error code into a fixed English text by a linear search of the table. A code not in
 * the table falls back to a hex form written into one static buffer.
 */
#include "dos_error.h"
#include <cstdio>

namespace {
struct error_text {
    int code;
    const char* text;
};

const error_text error_texts[] = {
    {0x01, "Invalid function"},
    {0x02, "File not found"},
    {0x03, "Path not found"},
    {0x04, "Too many open files"},
    {0x05, "Access denied"},
    {0x06, "Invalid handle"},
    {0x08, "Insufficient memory"},
    {0x0C, "Invalid access code"},
    {0x0F, "Invalid drive"},
    {0x11, "Not same device"},
    {0x12, "No more files"},
    {0x13, "Write protect error"},
    {0x15, "Drive not ready"},
    {0x17, "Data error (CRC)"},
    {0x19, "Seek error"},
    {0x1B, "Sector not found"},
    {0x1D, "Write fault"},
    {0x1E, "Read fault"},
    {0x1F, "General failure"},
    {0x20, "Sharing violation"},
    {0x21, "Lock violation"},
    {0x27, "Disk full"},
    {0x50, "File exists"},
    {0x52, "Cannot make directory entry"},
};
}  // namespace

const char* dos_error_text(int code)
{
    for (const error_text& e : error_texts)
        if (e.code == code)
            return e.text;
    // Each unknown code rewrites this one buffer, so the text returned by an earlier call changes;
    // a caller must use or copy it before the next call.
    static char unknown[16];
    // Only the low byte is printed: 53h, which the table lacks, gives "DOS error 53". The 12
    // characters and terminator fit in 16.
    snprintf(unknown, sizeof unknown, "DOS error %02X", static_cast<unsigned>(code & 0xFF));
    return unknown;
}
