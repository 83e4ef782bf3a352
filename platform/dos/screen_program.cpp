// A full-screen program on the PC's own screen and keyboard.
#include "platform/program_start.h"
#include "dos_break.h"
#include "dos_console.h"
#include "dos_critical.h"

console* start_screen_program()
{
    // Before any file is touched, for the whole run.
    dos_fail_critical_errors();
    // Before the first window: from here on Ctrl-C and Ctrl-Break reach the
    // program as keys, DOS leaves them alone, and a work file is never left
    // half written by DOS.
    dos_hold_break();
    // Static: the console outlives every window the program closes on the
    // way out, and the stack is better spent on the program.
    static dos_console screen;
    return &screen;
}

// The screen stays as the program left it, as a DOS program's does; BREAK
// and the break interrupts come back at exit.
void end_screen_program() {}
