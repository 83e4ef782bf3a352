#include "terminal.h"
#include <ncurses.h>
#include "console.h"

namespace {
class terminal_console : public console {
public:
    void present(const video_memory&) override {}
    uint16_t read_key() override { return 0x4400; }
    bool key_waiting() override { return false; }
    void tone(int, int) override {}
    void bell() override {}
    int video_mode() override { return video_mode_unusable; }
};
terminal_console the_terminal;
}  // namespace

console* terminal_open()
{
    return &the_terminal;
}

void terminal_close() {}
