// The settings of the form as NAME=VALUE lines: listed from the block, and
// set by typing each value on its line with the line's own editor, on a
// form that no terminal shows. Messages go where the output's messages go.
#pragma once
#include <cstddef>

// Forgets the settings taken so far: the start of a run.
void settings_clear();
// Takes one NAME=VALUE; 0, or 2 after the line that says what is wrong. The
// text must outlive the run.
int settings_take(const char* text);
// Reads a settings file, or standard input for "-", and takes its lines as
// settings_take_text does. 0, or 2 after the message.
int settings_take_file(const char* name);
// Where the next settings file's bytes are to be put, and how many fit
// (room); a file that fills the room is too long.
char* settings_text_space(size_t& room);
// Takes the n bytes just put there as the lines of a settings file named
// name (for messages): blank lines and lines beginning with "#" skipped,
// blanks before a name or "#" and at the end of a line dropped, CR LF or
// LF. The text stays for the run. 0, or 2 after the message (a NUL byte, a
// bad line, a file too long for what the earlier ones left).
int settings_take_text(const char* name, size_t n);

// Applies the settings taken, in order, to the block in work_buffer: each
// value is typed on its line with the line's own editor and taken with
// Enter, so the block gets the form's bytes for it. A value the editor
// refuses, or one the form would take but not keep whole, refuses the run,
// unless it is what the line shows: then that line stays as it is. 0 when
// every setting was applied; 2 after the line that refuses one, and 1 when
// the unseen form cannot be opened; the block then as it was.
int settings_apply();

// The listing of the block in work_buffer, one NAME=VALUE line for each
// line of the form, in form order, the values spelled (value_spelling.h):
// out holds as much as fits, terminated; false when not all did.
bool settings_listing(char* out, size_t size);
// One line of the listing, with its "\n"; line_room bytes hold any.
constexpr size_t line_room = 400;
void settings_list_line(int line, char* out);
