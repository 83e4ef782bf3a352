// How much the configurator holds at once where the machine decides. A DOS
// program keeps its data and its stack in one 64 KiB segment, half of it
// the work buffer, and a DOS path is at most 80 characters with its drive;
// a Linux program has room.
#pragma once
#include <cstddef>

#ifdef PLATFORM_DOS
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
#else
constexpr size_t path_capacity = 4096;
constexpr size_t message_capacity = 4200;
constexpr int window_capacity = 8;
constexpr int settings_text_capacity = 32768;
constexpr int settings_capacity = 400;
constexpr size_t copy_capacity = 8192;
#endif
