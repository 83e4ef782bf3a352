// Every way out gives the terminal back: SIGINT, SIGTERM, SIGHUP and SIGQUIT
// are noted and acted on where the program waits, crashes at once. Either
// way the work file being made is removed and the process ends by the
// signal.
#pragma once
#include <cstddef>

namespace terminal {

void install_handlers();
// Ends the process here if an exit signal has come.
void check_signal();
// Gives the terminal back, removes the work file and ends the process the
// way the signal would have.
[[noreturn]] void die_of_signal(int sig);
// Writes what it can of s, safe in a signal handler.
void write_all(int fd, const char* s, size_t n);

}  // namespace terminal
