// A full-screen program runs on the terminal console; terminal.h says what
// it restores, and when.
#include "platform/program_start.h"
#include "platform/linux/terminal/terminal.h"

console* start_screen_program()
{
    return terminal_open();
}

void end_screen_program()
{
    terminal_close();
}
