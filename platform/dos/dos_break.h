// Ctrl-C and Ctrl-Break. DOS calls interrupt 23h when it sees one during a
// DOS call, and its own handler ends the program on the spot: with the
// screen half drawn or a work file half written. After dos_ignore_break the
// handler just returns and DOS goes on with the call; a program that wants
// the keys reads them from the BIOS like any other. DOS puts the previous
// handler back (it keeps it in the PSP) when the program ends.
#pragma once

extern "C" void dos_ignore_break();
