#include "platform/linux/terminal/terminal.h"
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include "platform/console.h"
#include "platform/linux/terminal/terminal_probe.h"
#include "platform/linux/terminal/terminal_screen.h"
#include "platform/linux/terminal/terminal_signals.h"
#include "platform/linux/terminal/terminal_state.h"
#include "platform/linux/terminal/terminal_wait.h"

using namespace terminal;

namespace {
constexpr int tick_ms = 55;

bool has_lookahead = false;
uint16_t lookahead = 0;

bool is_linux_console()
{
    return term_starts_with("linux");
}

// The bell without the screen: on the terminal that would be drawn on, else
// on standard error if that is one.
void bell_without_screen()
{
    int fd = terminal_fd() >= 0 ? screen_fd : isatty(STDERR_FILENO) ? STDERR_FILENO : -1;
    if (fd >= 0)
        write_all(fd, "\a", 1);
}

class terminal_console : public console {
public:
    void present(const video_memory& v) override
    {
        if (take_screen())
            show(v);
    }

    uint16_t read_key() override
    {
        if (has_lookahead) {
            has_lookahead = false;
            return lookahead;
        }
        uint16_t k = 0;
        if (!in_curses) {
            // Nothing to read keys from: the program cannot go on.
            if (!take_screen())
                die_of_signal(SIGHUP);
            redraw();
        }
        next_key(-1, &k);
        return k;
    }

    bool key_waiting() override
    {
        if (has_lookahead)
            return true;
        if (!in_curses)
            return false;
        has_lookahead = next_key(0, &lookahead);
        return has_lookahead;
    }

    void tone(int hz, int ticks) override
    {
        if (in_curses) {
            if (is_linux_console()) {
                char pitch[48];
                snprintf(pitch, sizeof pitch, "\033[10;%d]\033[11;%d]", hz, ticks * tick_ms);
                send(pitch);
            }
            beep();
            refresh();
        } else {
            bell_without_screen();
        }
        sleep_ms(ticks * tick_ms);
        if (in_curses && is_linux_console()) {
            send("\033[10]\033[11]");
            refresh();
        }
    }

    void bell() override
    {
        if (in_curses)
            beep();
        else
            bell_without_screen();
    }

    // A terminal too small waits here until it is large enough or the user
    // gives up, which makes the mode unusable.
    int video_mode() override
    {
        int mode = probe_video_mode();
        if (mode == video_mode_unusable)
            return mode;
        int rows = 0, cols = 0;
        if (!terminal_size(&rows, &cols))
            return video_mode_unusable;
        if (!size_ok(rows, cols) && !wait_for_size())
            return video_mode_unusable;
        // Once the screen is taken, its own reading of the description counts.
        return curses_screen ? mode_of(scheme) : mode;
    }

    void release() override
    {
        leave_curses();
        check_signal();
    }
};
terminal_console the_terminal;
bool opened = false;

void close_at_exit()
{
    terminal_close();
}
}  // namespace

console* terminal_open()
{
    if (!opened) {
        opened = true;
        install_handlers();
        std::atexit(close_at_exit);
    }
    return &the_terminal;
}

void terminal_close()
{
    close_screen();
    has_lookahead = false;
    terminal::check_signal();
}
