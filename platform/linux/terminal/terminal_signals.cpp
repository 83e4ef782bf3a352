/*
 * Installs the handlers that give the terminal back however the process is stopped. Exit signals
 * only note themselves in pending_signal, and check_signal, called where the program waits, runs
 * die_of_signal outside the handler, where curses may be called. Crash signals act at once, using
 * only the saved modes, the prebuilt crash_restore bytes and the work file's removal, then raise
 * again.
 */
#include "platform/linux/terminal/terminal_signals.h"
#include <csignal>
#include <cstring>
#include <unistd.h>
#include "platform/files.h"
#include "platform/linux/terminal/terminal_screen.h"
#include "platform/linux/terminal/terminal_state.h"

namespace terminal {

namespace {
const int exit_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
const int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

volatile sig_atomic_t pending_signal = 0;

extern "C" void on_exit_signal(int sig)
{
    pending_signal = sig;
}

extern "C" void on_crash_signal(int sig)
{
    if (screen_active) {
        if (termios_saved)
            tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
        write_all(screen_fd, crash_restore, crash_restore_len);
    }
    work_file_remove_on_signal();
    raise(sig);
}
}  // namespace

void install_handlers()
{
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a read in the key wait returns, and the flag is seen.
    sa.sa_handler = on_exit_signal;
    for (int s : exit_signals)
        sigaction(s, &sa, nullptr);
    sa.sa_handler = on_crash_signal;
    // SA_RESETHAND lets the raise in on_crash_signal take the default action, and SA_NODEFER lets
    // that signal arrive inside the handler.
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int s : crash_signals)
        sigaction(s, &sa, nullptr);
}

void check_signal()
{
    int sig = pending_signal;
    if (sig)
        die_of_signal(sig);
}

void die_of_signal(int sig)
{
    close_screen();
    work_file_remove_on_signal();
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    // Reached only if the raised signal did not end the process: SIGTERM, 15, gives status 143.
    _exit(128 + sig);
}

void write_all(int fd, const char* s, size_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, s, n);
        if (w <= 0)
            return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

}  // namespace terminal
