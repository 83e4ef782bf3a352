// How a program starts and ends on this machine: what must be in place
// before its first file, key or screen operation, and what it must give back
// at its end. Each machine implements it in a folder of its own: signals and
// the terminal on Linux; break handling, critical errors and the BIOS console
// on DOS.
#pragma once

class console;

// For a full-screen program, first thing in main: the console of this
// machine's screen and keyboard, for console_set. Ctrl-C and Ctrl-Break are
// keys like any other. On Linux an interrupt, a hang-up, a termination or a
// crash restores the terminal and removes the work file being made; on DOS
// a critical error fails the DOS call instead of asking the user.
console* start_screen_program();
// Gives the screen back, whatever state it was left in; may be called again.
void end_screen_program();

// For a program that only writes lines, first thing in main. On Linux an
// interrupt, a hang-up or a termination removes the work file being made,
// then ends the program as that signal would; on DOS Ctrl-C and Ctrl-Break
// are ignored, so nothing ends it half-way, and a critical error fails the
// DOS call instead of asking the user.
void start_plain_program();
