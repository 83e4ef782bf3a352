// Ctrl-C and Ctrl-Break. DOS calls interrupt 23h when it sees one during a
// DOS call, and its own handler ends the program on the spot: with the
// screen half drawn or a work file half written. After dos_ignore_break the
// handler just returns and DOS goes on with the call; a program that wants
// the keys reads them from the BIOS like any other. DOS puts the previous
// handler back (it keeps it in the PSP) when the program ends.
#pragma once

extern "C" void dos_ignore_break();

// For a program that reads Ctrl-C and Ctrl-Break as keys, until exit: DOS
// must not act on them behind its back. DOS takes a Ctrl-C it finds first
// in the keyboard buffer during its calls (all of them while BREAK is on),
// and keeps a Ctrl-Break the BIOS hands to interrupt 1Bh pending for its
// next call; either shows as "^C", or stops the batch file the program runs
// in. So BREAK is off for the run, interrupt 1Bh answers nothing (the BIOS
// still puts key 0000h in the buffer) and interrupt 23h is ignored. At exit
// a Ctrl-C or Ctrl-Break still first in the buffer is taken away, then
// interrupt 1Bh (which DOS does not restore) and BREAK are put back.
extern "C" void dos_hold_break();
