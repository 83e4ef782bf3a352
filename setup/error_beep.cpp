#include "error_beep.h"
#include "platform/bios.h"

bool quiet = false;
int error_beeps = 0;

void error_beep()
{
    error_beeps++;
    if (!quiet)
        tsr_tone(230, 3);
    while (bios_key_waiting())
        bios_read_key();
}
