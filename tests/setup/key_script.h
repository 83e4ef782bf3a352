// The one step type of the key scripts that drive the configurator and its
// inputs in the tests.
#pragma once
#include <cstdint>
#include <vector>
#include "tests/console/scripted_console.h"

struct script_step {
    enum kind_t { key_press, text, key_ahead, snapshot } kind;
    uint16_t code = 0;
    const char* s = nullptr;

    script_step(uint16_t k) : kind(key_press), code(k) {}
    // Typed key by key with US scan codes.
    script_step(const char* t) : kind(text), s(t) {}
    script_step(kind_t k, uint16_t c) : kind(k), code(c) {}
};

// A key already waiting in the keyboard buffer (typed ahead).
script_step ahead(uint16_t code);
// A photograph of the screen when the program next waits for a key.
extern const script_step snap;

// Queues the steps on the console in order.
void play(scripted_console& con, const std::vector<script_step>& steps);
