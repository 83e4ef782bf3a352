// The console on a real terminal (ncursesw). The screen is taken at the first
// present and given back by release() or terminal_close().
//
// A terminal smaller than 80 x 25, or standard input or output that is not a
// terminal, gives video_mode_unusable and the screen is never taken; the bell
// then goes to whichever of standard output and error is a terminal. When a
// taken screen shrinks below 80 x 25, a line asks for a larger window and
// keys are ignored until it is large enough again, when the screen is drawn
// anew at its top-left.
//
// SIGINT, SIGTERM, SIGHUP and SIGQUIT are noticed within 200 ms while the
// program waits for a key or a tone (else at terminal_close), crashes at
// once: the terminal is restored, the work file being made is removed, and
// the process ends by the signal (status 128 + n). Ctrl-C typed is a key.
#pragma once

class console;

// The terminal console of this process, set up for standard input and
// output; installs the signal handlers and an exit-time restore.
console* terminal_open();
// Restores the terminal, whatever state it was left in; may be called again.
void terminal_close();
