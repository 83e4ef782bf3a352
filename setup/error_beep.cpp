/*
 * Sounds the error tone unless the form is quiet, then drains every key already waiting.
 */
#include "error_beep.h"
#include "form_state.h"
#include "platform/bios.h"

void error_beep()
{
    if (!form.quiet)
        tsr_tone(230, 3);
    while (bios_key_waiting())
        bios_read_key();
}
