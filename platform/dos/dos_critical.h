// Critical errors: a write-protected or empty floppy drive, a bad sector.
// DOS asks interrupt 24h what to do, and its own handler asks the user
// "Abort, Retry, Ignore, Fail?" over the screen; Ignore makes a failed write
// look done, Abort ends the program in the middle of a save. After
// dos_fail_critical_errors every such call fails (error 53h) and the
// program reports it like any other failure. DOS puts the previous handler
// back (it keeps it in the PSP) when the program ends.
#pragma once

extern "C" void dos_fail_critical_errors();
// The code DOS gave the last critical error (0 write-protected, 2 not
// ready, ...), FFh before the first one. DOS's own error code for it is
// 13h more.
extern "C" unsigned dos_critical_error();
