// One fuzzed run of the settings-file reader: --set-from on a settings block
// held in memory, with the property that matters to a script.
#pragma once
#include <cstddef>
#include <cstdint>

// Input: a header byte, then the settings file. Bits 0-1 of the header pick
// the block the run starts from (the sample, values out of the form's
// range, strings with odd bytes, settings without a name); bit 2 adds eight
// patches of three bytes (offset low, offset high, byte) to it.
//
// false when a promise was broken: a run gives status 0 and no message, or
// status 2, one message line and the chunk byte for byte as it was; status
// 0 changes no byte outside the fields the form writes; the listing holds
// no byte that acts on a terminal and fed back gives status 0, and what
// that stores, listed and fed back, changes nothing.
bool settings_fuzz_one(const uint8_t* data, size_t size);
