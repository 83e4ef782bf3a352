// The console on a PC: video memory at B800h (B000h in mode 7), cursor,
// keyboard and speaker through the BIOS.
#pragma once
#include "platform/console.h"

class dos_console : public console {
public:
    // Reads the mode, and the user's screen and cursor into video memory,
    // so that what windows save and restore is what the user had.
    dos_console();
    void present(const video_memory& v) override;
    uint16_t read_key() override;
    bool key_waiting() override;
    void tone(int hz, int ticks) override;
    void bell() override;
    int video_mode() override;

private:
    uint16_t screen_segment_;
};
