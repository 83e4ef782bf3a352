#include "work_block.h"
#include <cstring>

uint8_t work_buffer[chunk_size];
int second_chunk_length = 0;

namespace {
int block_offset = 0;
}

bool work_block_find(int length)
{
    second_chunk_length = length;
    block_offset = find_config_block(work_buffer, length);
    return block_offset != block_not_found;
}

bool work_block_load(const uint8_t* bytes, int length)
{
    if (length > chunk_size)
        length = chunk_size;
    memset(work_buffer, 0, sizeof work_buffer);
    if (length > 0)
        memcpy(work_buffer, bytes, static_cast<size_t>(length));
    return work_block_find(length);
}

uint8_t* config_block()
{
    return work_buffer + block_offset;
}

int block_bytes_from(int offset)
{
    return second_chunk_length - (block_offset + offset);
}

uint8_t form_attribute()
{
    return static_cast<uint8_t>(block_word(config_block(), cb::form_attribute));
}

uint8_t prompt_attribute()
{
    return static_cast<uint8_t>(block_word(config_block(), cb::prompt_attribute));
}
