#include "error_beep.h"
#include "platform/bios.h"

bool quiet = false;

void error_beep()
{
    if (!quiet)
        tsr_tone(230, 3);
    while (bios_key_waiting())
        bios_read_key();
}
