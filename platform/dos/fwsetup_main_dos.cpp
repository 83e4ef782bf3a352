// FWSETUP.COM: the configurator on the PC's own screen and keyboard.
#include "platform/console.h"
#include "platform/dos/dos_break.h"
#include "platform/dos/dos_console.h"
#include "setup/settings_script.h"

int main(int argc, char** argv)
{
    // Before the first window: from here on Ctrl-C and Ctrl-Break reach the
    // form as keys, DOS leaves them alone, and the work file is never left
    // half written by DOS.
    dos_hold_break();
    // Static: the console outlives every window the form closes on the way
    // out, and the stack is better spent on the form.
    static dos_console screen;
    console_set(&screen);
    return fwsetup_command(argc, argv);
}
