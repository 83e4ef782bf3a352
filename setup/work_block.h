// The block in the form's work_buffer: found, loaded, reached, and the two
// attributes it gives the screens.
#pragma once
#include <cstdint>
#include "config_block.h"
#include "form_state.h"

// Takes the first length bytes of work_buffer as the second chunk and finds
// the block in them; false when there is none.
bool work_block_find(int length);
// Copies length bytes (at most one chunk) into work_buffer, the rest of it
// cleared, and finds the block as work_block_find does.
bool work_block_load(const uint8_t* bytes, int length);

// The block found last.
uint8_t* config_block();
// Bytes read from offset of the block to the end of the chunk.
int block_bytes_from(int offset);

uint8_t form_attribute();
uint8_t prompt_attribute();
