// The console on a real terminal (ncursesw). The screen is taken at the first
// present and given back by release() or terminal_close(); a terminal
// without an alternate screen is then cleared, the cursor at the start of
// its last line. The screen is drawn on standard output when that is a
// terminal, else on the controlling terminal (/dev/tty), so that standard
// output may go to a file and keep only the messages.
//
// Standard input that is not a terminal, no terminal to draw on, or one that
// cannot place the cursor gives video_mode_unusable, and the screen is never
// taken; the bell then goes to the terminal, else to standard error if that
// is one. A terminal smaller than 80 x 25 is asked to grow, with its size
// shown: at start-up video_mode() waits until it has, or gives
// video_mode_unusable when the user presses Escape or Ctrl-C there; during a
// run keys are ignored until it is large enough again, when the screen is
// drawn anew at its top-left.
//
// The cursor's shape changes through the description's cursor style, or
// xterm's sequence on terminals known to obey it. Such a terminal, of
// xterm's family, is asked at the start which style it has (a bounded wait;
// keys typed meanwhile are kept), and gets it back at every way out, or its
// default style where it did not say; for the run its Alt key sends Escape
// first (xterm's mode 1036), and its own setting comes back at the end.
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
