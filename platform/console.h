// The seam between the programs and whatever shows the screen and gives the
// keys: a real terminal, or a scripted console in the tests.
#pragma once
#include <cstdint>
#include "video.h"

// Video modes the BIOS reports; anything else is refused by the configurator.
constexpr int video_mode_bw80 = 2;
constexpr int video_mode_colour80 = 3;
constexpr int video_mode_mono = 7;
constexpr int video_mode_unusable = -1;

class console {
public:
    virtual ~console() = default;
    // Shows video memory as it now stands.
    virtual void present(const video_memory& v) = 0;
    // Waits for one key: a 16-bit BIOS code, scan code high, character low.
    virtual uint16_t read_key() = 0;
    virtual bool key_waiting() = 0;
    // A speaker tone of hz for the given number of timer ticks; returns when
    // the tone has been waited out.
    virtual void tone(int hz, int ticks) = 0;
    // The BEL character written through the BIOS teletype service.
    virtual void bell() = 0;
    // The BIOS video mode. A terminal that is usable but too small is first
    // asked to grow, and this waits until it has or the user gives up.
    virtual int video_mode() = 0;
    // Gives the screen back to the shell (the terminal leaves full-screen
    // mode); the next present takes it again.
    virtual void release() {}
};

void console_set(console* c);
console* console_get();
