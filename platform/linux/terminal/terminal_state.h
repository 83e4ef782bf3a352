// What the terminal's files share: the terminal drawn on, the curses screen
// on it, and what must be given back to it however the program ends.
#pragma once
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <termios.h>
#include "platform/linux/terminal/colour_map.h"
#include "platform/linux/terminal/terminal_curses.h"

namespace terminal {

// The terminal the screen is drawn on: standard output when it is one, else
// the controlling terminal, so that the messages may go to a file. -1 and
// null without either.
inline int screen_fd = -1;
inline FILE* screen_file = nullptr;

inline SCREEN* curses_screen = nullptr;
inline bool in_curses = false;  // the screen is taken and not released
inline colour_scheme scheme = scheme_mono;

// Standard input's modes from before curses changed them.
inline struct termios saved_termios;
inline bool termios_saved = false;
// Set only while the screen is taken; read by the crash handler.
inline volatile sig_atomic_t screen_active = 0;

// rmcup, cnorm, sgr0 and friends, made when the screen is taken and written
// by the crash handler, which may not call curses.
inline char crash_restore[256];
inline size_t crash_restore_len = 0;

// A string capability of the current description; null where it has none.
inline const char* string_cap(const char* name)
{
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1))
        return nullptr;
    return s;
}

}  // namespace terminal
