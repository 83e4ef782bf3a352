// A console no one sees, typed at from a fixed queue of keys: what --set
// uses to drive the form's own editors. Fixed records only, so that it
// builds where there is no heap.
#pragma once
#include <cstdint>
#include "console.h"

class typed_console : public console {
public:
    // Room for the longest value a line takes, deleted and retyped.
    static constexpr int queue_size = 256;

    // False, and the key dropped, when the queue is full.
    bool key(uint16_t k);

    void present(const video_memory&) override {}
    // Escape once the queue is empty: every editor ends on it.
    uint16_t read_key() override;
    bool key_waiting() override { return false; }
    void tone(int, int) override { tones++; }
    void bell() override { bells++; }
    int video_mode() override { return video_mode_colour80; }

    int keys_read = 0;
    int tones = 0;
    int bells = 0;

private:
    uint16_t queue_[queue_size] = {};
    int queued_ = 0;
};
