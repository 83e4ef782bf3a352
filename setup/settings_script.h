// fwsetup's command line: the form, or the scripting interface, which lists
// the twenty settings as NAME=VALUE lines and sets them from such lines with
// exactly the form's rules, without a terminal.
#pragma once

// The whole command line. An argument list whose first argument begins
// with "--" is the scripting interface: --list; --set NAME=VALUE and
// --set-from FILE, in any number and order; --help; a usage text for
// anything else. Its standard output carries only what was asked for, and
// every message goes to standard error. Any other list runs the form, quiet
// for exactly "-q". Returns the exit status: the form's, or 0 on success, 1
// for the form's start-up failures and a failed save, 2 for a refused value
// or a bad argument.
int fwsetup_command(int argc, char** argv);
