#include "block_fuzz.h"
#include <cstdlib>
#include <cstring>
#include "setup/config_block.h"
#include "setup/form.h"
#include "setup/main_flow.h"

int block_fuzz_one(const uint8_t* data, size_t size)
{
    if (size > chunk_size)
        size = chunk_size;
    memset(work_buffer, 0, sizeof work_buffer);
    if (size)
        memcpy(work_buffer, data, size);
    second_chunk_length = static_cast<int>(size);
    block_offset = find_config_block(work_buffer, second_chunk_length);
    if (block_offset == block_not_found)
        return 0;
    if (block_offset + cb::extent > second_chunk_length)
        abort();
    hotkey_step = block_word(config_block(), cb::hotkey_shift_mask);
    for (int line = 0; line < field_count; line++) {
        char text[field_text_size + 16];
        memset(text, 0x55, sizeof text);
        make_field_text(line, text);
        // Every text ends inside its field.
        if (memchr(text, 0, field_text_size) == nullptr)
            abort();
    }
    return 0;
}
