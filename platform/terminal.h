// The console on a real terminal (ncursesw). The screen is taken at the first
// present and given back by release() or terminal_close().
#pragma once

class console;

// The terminal console of this process, set up for standard input and output.
console* terminal_open();
// Restores the terminal, whatever state it was left in.
void terminal_close();
