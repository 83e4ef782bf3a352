/*
 * Keeps where the block lies in form.work_buffer: loading or finding sets second_chunk_length and
 * block_offset, which config_block and block_bytes_from then read.
 */
#include "work_block.h"
#include <cstring>

bool work_block_find(int length)
{
    form.second_chunk_length = length;
    form.block_offset = find_config_block(form.work_buffer, length);
    return form.block_offset != block_not_found;
}

bool work_block_load(const uint8_t* bytes, int length)
{
    if (length > chunk_size)
        length = chunk_size;
    // Cleared first so that bytes of an earlier, longer chunk do not stay past length.
    memset(form.work_buffer, 0, sizeof form.work_buffer);
    if (length > 0)
        memcpy(form.work_buffer, bytes, static_cast<size_t>(length));
    return work_block_find(length);
}

uint8_t* config_block()
{
    return form.work_buffer + form.block_offset;
}

int block_bytes_from(int offset)
{
    // A block at 100 in a 300-byte chunk, asked from offset 10, leaves 190.
    return form.second_chunk_length - (form.block_offset + offset);
}

uint8_t form_attribute()
{
    return static_cast<uint8_t>(block_word(config_block(), cb::form_attribute));
}

uint8_t prompt_attribute()
{
    return static_cast<uint8_t>(block_word(config_block(), cb::prompt_attribute));
}
