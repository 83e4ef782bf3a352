/*
 * Runs fwsetup_command between starting and ending the screen program, and returns its status.
 */
#include "settings_script.h"
#include "platform/console.h"
#include "platform/program_start.h"

int main(int argc, char** argv)
{
    console_set(start_screen_program());
    int status = fwsetup_command(argc, argv);
    end_screen_program();
    return status;
}
