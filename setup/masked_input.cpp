#include "masked_input.h"

uint16_t masked_input(wn_window*, int, int, const char*, char, int, char*, uint16_t)
{
    return 0;
}
