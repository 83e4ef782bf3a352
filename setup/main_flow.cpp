#include "main_flow.h"

bool quiet = false;
uint8_t work_buffer[chunk_size];
int block_offset = 0;

uint8_t form_attribute() { return static_cast<uint8_t>(block_word(config_block(), cb::form_attribute)); }
uint8_t prompt_attribute() { return static_cast<uint8_t>(block_word(config_block(), cb::prompt_attribute)); }

void error_beep() {}

int fwsetup_main(int, char**)
{
    return 1;
}
