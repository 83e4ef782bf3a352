/*
 * Keys queued by key() are handed out in order by read_key(), then escape forever.
 */
#include "typed_console.h"
#include "keys.h"

bool typed_console::key(uint16_t k)
{
    if (queued_ == queue_size)
        return false;
    queue_[queued_++] = k;
    return true;
}

uint16_t typed_console::read_key()
{
    if (keys_read == queued_)
        return key::escape;
    return queue_[keys_read++];
}
