// How an edit of a form line ended, for a caller that hears no tone.
#pragma once
#include <cstdint>

enum class edit_outcome : uint8_t {
    taken,    // a value was stored, and nothing typed on the way was refused
    refused,  // a key or the entry was refused (the tone or the bell), however
              // the edit then ended
    escaped,  // Escape ended it before anything was refused or stored
};
