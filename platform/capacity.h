// How much the programs hold at once where the machine decides. A DOS
// program keeps its data and its stack in one 64 KiB segment (fwsetup's
// work buffer takes half of it), a DOS file name is at most 8 + 1 + 3
// characters and a DOS path at most 80 with its drive; a Linux program has
// room.
#pragma once
#include <cstddef>

#ifdef PLATFORM_DOS
// The part of a text line a reader keeps.
constexpr size_t text_line_capacity = 4 * 1024;
// The longest file name; 13, one more than DOS's 12, as the original's
// field held.
constexpr size_t file_name_capacity = 13;
constexpr size_t path_capacity = 81;
// A message line: its text and up to two paths.
constexpr size_t message_capacity = 2 * path_capacity + 160;
// The form and one window above it (its help or its question).
constexpr int window_capacity = 2;
// The settings files of one --set-from run, and the settings of one run.
constexpr int settings_text_capacity = 2048;
constexpr int settings_capacity = 64;
// The copy of the program file past its first two chunks goes through this.
constexpr size_t copy_capacity = 1024;
// The machine's own part of a file stamp (files.h): the DOS date and time.
constexpr size_t stamp_capacity = 4;
#else
constexpr size_t text_line_capacity = 128 * 1024;
constexpr size_t file_name_capacity = 255;
constexpr size_t path_capacity = 4096;
constexpr size_t message_capacity = 4200;
constexpr int window_capacity = 8;
constexpr int settings_text_capacity = 32768;
constexpr int settings_capacity = 400;
constexpr size_t copy_capacity = 8192;
// Which file it is, its times, mode, owner and group, and whether it is a link.
constexpr size_t stamp_capacity = 48;
#endif
