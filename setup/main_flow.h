// The configurator's run: start-up checks, the work file, the key loop and
// the save question.
#pragma once
#include <cstddef>

constexpr char program_file_name[] = "fw.exe";
constexpr char work_file_name[] = "fw.tmp";
constexpr char resident_identifier[9] = "TSRFWREN";

// The form: the whole program run with no argument or "-q"; returns its
// exit status.
int fwsetup_main(int argc, char** argv);

// The start-up and the save of the form, for the settings script. With a
// work file: the residency check, fw.exe read, fw.tmp made and the block
// found in work_buffer. Without, fw.exe is only read. fw.exe is closed
// again either way. 0, or 1 after the start-up's own message.
int fwsetup_open(bool with_work_file);
// After fwsetup_open(true): the save after the answer Y, false with the
// line for the user in message; or the work file removed, as after N.
bool fwsetup_save(char* message, size_t size);
void fwsetup_discard();
