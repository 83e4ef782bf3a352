// Pieces the DOS runtime shares between its own files.
#pragma once
#include <cstdarg>
#include <cstddef>

// Writes n bytes of text to a DOS handle, each "\n" as CR LF, as DOS text
// is written. Output the handle refuses is lost, as with C's stdout.
void dos_put_text(int handle, const char* text, size_t n);
// printf to a DOS handle, through a small staging buffer; the length of the
// whole text.
int dos_format_to_handle(int handle, const char* format, va_list args);
// What a program must put back before DOS takes over again, run by exit;
// null when nothing.
extern "C" void (*dos_at_exit)();
