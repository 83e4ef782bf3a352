/*
 * Every wait for a key goes through get_key_within. It checks the exit-signal flag before and
 * after each get_wch, and it treats a timed-out read on hung-up input as SIGHUP. next_key and
 * wait_for_size wait in slices of at most signal_poll_ms, so a noted signal ends the process
 * within that time. sleep_ms checks the flag again each time nanosleep is interrupted.
 */
#include "platform/linux/terminal/terminal_wait.h"
#include <csignal>
#include <ctime>
#include <poll.h>
#include <unistd.h>
#include "platform/keys.h"
#include "platform/linux/terminal/terminal_curses.h"
#include "platform/linux/terminal/terminal_keys.h"
#include "platform/linux/terminal/terminal_probe.h"
#include "platform/linux/terminal/terminal_screen.h"
#include "platform/linux/terminal/terminal_signals.h"

namespace terminal {

namespace {
// A key wait notices an exit signal within this many milliseconds.
constexpr int signal_poll_ms = 200;

bool input_hung_up()
{
    struct pollfd p = {STDIN_FILENO, 0, 0};
    // A zero timeout only asks, because an ERR from get_wch cannot tell a timeout from a terminal
    // that has gone.
    return poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

// What get_wch gives within ms; an exit signal, or the terminal going away,
// ends the process here.
int get_key_within(int ms, wint_t* k)
{
    check_signal();
    timeout(ms);
    int kind = get_wch(k);
    check_signal();
    if (kind == ERR && input_hung_up())
        die_of_signal(SIGHUP);
    return kind;
}
}  // namespace

bool next_key(int wait_ms, uint16_t* out)
{
    int waited = 0;
    for (;;) {
        // Each slice is the time left, capped at 200 and never negative. With wait_ms 500 the
        // slices are 200, 200 and 100. A wait of 0 polls once.
        int slice = wait_ms < 0 ? signal_poll_ms : wait_ms - waited;
        if (slice > signal_poll_ms)
            slice = signal_poll_ms;
        if (slice < 0)
            slice = 0;
        wint_t k;
        int kind = get_key_within(slice, &k);
        if (kind == ERR) {
            waited += slice;
            if (wait_ms >= 0 && waited >= wait_ms)
                return false;
            continue;
        }
        if (kind == KEY_CODE_YES && k == KEY_RESIZE) {
            redraw();
            continue;
        }
        if (is_too_small())
            continue;
        *out = translate(kind, k);
        return true;
    }
}

bool wait_for_size()
{
    if (!take_screen())
        return false;
    if (size_ok(LINES, COLS))
        return true;
    show_too_small(true);
    for (;;) {
        wint_t k;
        int kind = get_key_within(signal_poll_ms, &k);
        if (kind == ERR)
            continue;
        if (kind == KEY_CODE_YES && k == KEY_RESIZE) {
            if (size_ok(LINES, COLS))
                return true;
            show_too_small(true);
            continue;
        }
        uint16_t code = translate(kind, k);
        if (code == key::escape || code == key::ctrl_c) {
            leave_curses();
            return false;
        }
    }
}

void sleep_ms(int ms)
{
    // 1500 ms gives 1 s and 500,000,000 ns. nanosleep writes the time left back into ts, so an
    // interrupted sleep resumes for the remainder only.
    struct timespec ts = {ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
        check_signal();
    }
    check_signal();
}

}  // namespace terminal
