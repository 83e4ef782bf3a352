/*
 * Derives the name a file is set aside under: the target with ".old" in place of its last
 * extension, or with ".old" added when the last path part has none.
 */
#include <cstring>
#include "platform/files.h"

bool dos_aside_name(const char* target, char* out, size_t out_size)
{
    static const char extension[] = ".old";
    size_t n = strlen(target);
    size_t stem = n;
    // The extension belongs to the last part of the path only.
    for (size_t i = n; i > 0; i--) {
        char c = target[i - 1];
        if (c == '/' || c == '\\' || c == ':')
            break;
        if (c == '.') {
            stem = i - 1;
            break;
        }
    }
    // sizeof extension counts the terminator, so "A.TXT" needs an out_size of 6 to hold "A.old".
    if (stem + sizeof extension > out_size)
        return false;
    memcpy(out, target, stem);
    memcpy(out + stem, extension, sizeof extension);
    return true;
}
