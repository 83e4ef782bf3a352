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
    // Puts video memory on the screen, every cell of it, which the closed
    // windows have given back the user's cells, and the cursor where and as
    // it was at start.
    void release() override;

private:
    uint16_t screen_segment_;
    // The cursor at start, as the BIOS gave it: position, and shape with
    // its hidden bit.
    uint16_t user_cursor_position_;
    uint16_t user_cursor_shape_;
    // Whether the copy of the screen as last shown holds anything yet.
    bool screen_shown_ = false;
};
