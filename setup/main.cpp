#include "settings_script.h"
#include "platform/console.h"
#include "platform/linux/terminal/terminal.h"

int main(int argc, char** argv)
{
    console_set(terminal_open());
    int status = fwsetup_command(argc, argv);
    terminal_close();
    return status;
}
