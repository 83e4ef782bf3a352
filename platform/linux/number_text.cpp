/*
 * Writes v in decimal into out and returns snprintf's character count.
 */
#include "platform/number_text.h"
#include <cstdio>

size_t number_text(long long v, char* out)
{
    return static_cast<size_t>(snprintf(out, number_text_size, "%lld", v));
}
