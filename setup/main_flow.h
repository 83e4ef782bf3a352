// The configurator's run: start-up checks, the key loop and the save
// question, over the program file's session.
#pragma once

// The form: the whole program run with no argument or "-q"; returns its
// exit status.
int fwsetup_main(int argc, char** argv);
