/*
 * Loads up to chunk_size input bytes as a work block. When the block is found, it aborts if the
 * block is shorter than cb::extent or if any field text runs past its field.
 */
#include "block_fuzz.h"
#include <cstdlib>
#include <cstring>
#include "setup/config_block.h"
#include "setup/form.h"
#include "setup/work_block.h"

int block_fuzz_one(const uint8_t* data, size_t size)
{
    const int length = static_cast<int>(size < chunk_size ? size : chunk_size);
    if (!work_block_load(data, length))
        return 0;
    if (block_bytes_from(0) < cb::extent)
        abort();
    make_field_texts();
    for (int line = 0; line < field_count; line++) {
        char text[field_text_size + 16];
        // The fill holds no zero byte, so any terminator the check finds was written by
        // make_field_text.
        memset(text, 0x55, sizeof text);
        make_field_text(line, text);
        // Every text ends inside its field.
        if (memchr(text, 0, field_text_size) == nullptr)
            abort();
    }
    return 0;
}
