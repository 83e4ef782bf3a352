#include "platform/program_start.h"
#include "dos_break.h"
#include "dos_critical.h"

void start_plain_program()
{
    // Before any file is touched, for the whole run.
    dos_fail_critical_errors();
    dos_ignore_break();
}
