// The two hot-key lines of the form: the shift combination, stepped through
// with the space bar, and the data key, typed as a character.
#pragma once
#include <cstdint>
#include "edit_outcome.h"

// The editors of the line of each kind, line being the current one.
edit_outcome edit_hotkey_shift(int line, uint16_t key);
edit_outcome edit_hotkey_data(int line, uint16_t key);

// The mask shown after step: 1 to 15 in turn, and 1 after anything else.
int16_t next_hotkey_step(int16_t step);
