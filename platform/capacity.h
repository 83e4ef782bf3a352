// How much the programs hold at once of texts that have no fixed size. A
// DOS program keeps its data and its stack in one 64 KiB segment, and a DOS
// file name is at most 8 + 1 + 3 characters long; a Linux program has room.
#pragma once
#include <cstddef>

#ifdef PLATFORM_DOS
// The part of a text line a reader keeps.
constexpr size_t text_line_capacity = 4 * 1024;
// The longest file name; 13, one more than DOS's 12, as the original's
// field held.
constexpr size_t file_name_capacity = 13;
#else
constexpr size_t text_line_capacity = 128 * 1024;
constexpr size_t file_name_capacity = 255;
#endif
