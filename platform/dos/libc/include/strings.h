// ASCII case-blind comparison of the DOS runtime (string.cpp).
#pragma once
#include <stddef.h>

extern "C" {
int strcasecmp(const char* a, const char* b);
int strncasecmp(const char* a, const char* b, size_t n);
}
