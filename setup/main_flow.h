// The configurator's run: start-up checks, the work file, the key loop and
// the save question.
#pragma once

constexpr char program_file_name[] = "fw.exe";
constexpr char work_file_name[] = "fw.tmp";
constexpr char resident_identifier[9] = "TSRFWREN";

// The whole program; returns its exit status.
int fwsetup_main(int argc, char** argv);
