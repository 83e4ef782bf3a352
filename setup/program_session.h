// The program file for one run: fw.exe read into work_buffer, the work file
// that replaces it, and the save. The form and the command line's settings
// both open it, edit the block, then save or discard.
#pragma once
#include <cstddef>

constexpr char program_file_name[] = "fw.exe";
constexpr char work_file_name[] = "fw.tmp";
constexpr char resident_identifier[9] = "TSRFWREN";

// With a work file: the residency check, fw.exe read, fw.tmp made and the
// block found in work_buffer. Without, fw.exe is only read. fw.exe is
// closed again either way. 0, or 1 after the start-up's own message.
int program_session_open(bool with_work_file);
// After program_session_open(true), one of these ends the session. The
// save: false with the line for the user in message, the program file then
// as it was.
bool program_session_save(char* message, size_t size);
// The work file removed, the program file as it was.
void program_session_discard();
// The work file closed and left on disk as it stands, holding the first
// chunk: the form could not be shown.
void program_session_leave();
