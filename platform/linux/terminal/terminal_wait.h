// Waiting at the terminal, for a key, for a larger window or for a while;
// an exit signal, or the terminal going away, ends the process there.
#pragma once
#include <cstdint>

namespace terminal {

// Waits up to wait_ms (-1: for ever) for a key; false when none came. A
// resize redraws; keys typed at a terminal too small to show the screen are
// dropped.
bool next_key(int wait_ms, uint16_t* out);
// At start-up, a terminal smaller than 80 x 25 is asked to grow: true once
// it has, false when the user gives up with Escape or Ctrl-C (the screen is
// then given back). Other keys are typed at a screen that cannot be seen.
bool wait_for_size();
void sleep_ms(int ms);

}  // namespace terminal
