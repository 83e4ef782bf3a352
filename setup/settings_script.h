// fwsetup from scripts: the twenty settings listed as NAME=VALUE lines, and
// set from such lines with exactly the form's rules, without a terminal.
#pragma once

// The whole command line: the form for no argument or "-q"; --list;
// --set NAME=VALUE and --set-from FILE, in any number and order; --help; a
// usage text for anything else. Returns the exit status: the form's, or 0
// on success, 1 for the form's start-up failures and a failed save, 2 for a
// refused value or a bad argument.
int fwsetup_command(int argc, char** argv);

