/*
 * Finds out about the terminal before the screen is taken: where to draw, the video mode its
 * description allows, and its size. terminal_fd records its choice in screen_fd and screen_file,
 * which probe_video_mode and terminal_size then use. probe_video_mode also stores the
 * description's size, which terminal_size falls back on, so that fallback only holds once the
 * probe has run.
 */
#include "platform/linux/terminal/terminal_probe.h"
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include "platform/console.h"
#include "platform/linux/terminal/terminal_state.h"
#include "platform/video.h"

namespace terminal {

namespace {
// The size the description gives, for when the kernel does not know it.
int described_rows = 0;
int described_cols = 0;
}  // namespace

bool term_starts_with(const char* prefix)
{
    const char* t = std::getenv("TERM");
    return t && std::strncmp(t, prefix, std::strlen(prefix)) == 0;
}

int terminal_fd()
{
    static bool looked = false;
    if (looked)
        return screen_fd;
    // Set before trying, so a failed look is not retried.
    looked = true;
    if (isatty(STDOUT_FILENO)) {
        screen_fd = STDOUT_FILENO;
        screen_file = stdout;
        return screen_fd;
    }
    int fd = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    screen_file = isatty(fd) ? fdopen(fd, "w") : nullptr;
    if (!screen_file) {
        close(fd);
        return -1;
    }
    screen_fd = fd;
    return screen_fd;
}

// The description is read once: the program asks for the mode again before
// it draws, and each reading costs as much as a screen update.
int probe_video_mode()
{
    static int probed = 0;
    if (probed)
        return probed;
    probed = video_mode_unusable;
    if (!isatty(STDIN_FILENO) || terminal_fd() < 0)
        return probed;
    // setupterm replaces cur_term; deleting that and restoring this one leaves any curses terminal
    // in use as it was.
    TERMINAL* before = cur_term;
    int err = 0;
    if (setupterm(nullptr, screen_fd, &err) != OK)
        return probed;
    bool addressable = string_cap("cup") != nullptr;
    described_rows = tigetnum("lines");
    described_cols = tigetnum("cols");
    int colours = tigetnum("colors");
    int pairs = tigetnum("pairs");
    del_curterm(cur_term);
    set_curterm(before);
    if (addressable)
        probed = mode_of(choose_colour_scheme(colours >= 8, colours, pairs));
    return probed;
}

bool terminal_size(int* rows, int* cols)
{
    struct winsize ws;
    // A pseudo-terminal that never had a size set reports 0 x 0, and then the description decides.
    if (ioctl(screen_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        *rows = ws.ws_row;
        *cols = ws.ws_col;
        return true;
    }
    *rows = described_rows;
    *cols = described_cols;
    // Still 0 before the probe, or -1 where the description has no size: either gives false.
    return *rows > 0 && *cols > 0;
}

bool size_ok(int rows, int cols)
{
    return rows >= screen_rows && cols >= screen_cols;
}

int mode_of(colour_scheme s)
{
    return s == scheme_mono ? video_mode_mono : video_mode_colour80;
}

}  // namespace terminal
