// Checks the win.ini reader and the font collection on one input: the lines
// it gives equal those of a plain reference split, whatever the size of the
// reads; header search, positions and seeks agree; the collected fonts keep
// their limits. Used by the fuzz target and replayed by the test suite.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// read_size: the size of the short reads of the second pass; 0 chooses one.
bool ini_check(const uint8_t* data, size_t size, std::string& why, size_t read_size = 0);
