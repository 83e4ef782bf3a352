#include "main_flow.h"
#include "platform/console.h"
#include "platform/linux/terminal/terminal.h"

int main(int argc, char** argv)
{
    console_set(terminal_open());
    int status = fwsetup_main(argc, argv);
    terminal_close();
    return status;
}
