// windows.tsr: one "name,id" line with CR LF for each font, written through a
// work file so that the old list stays whole until the new one is on disk.
#pragma once
#include "win_ini_fonts.h"

// The work file, in the current directory beside the list.
constexpr const char* work_file_name = "fwtable.tmp";

enum write_result { list_written, list_not_opened, list_not_written };

write_result write_font_list(const font_entry* table, int count);
