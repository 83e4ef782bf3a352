// ncursesw and its terminal descriptions, for the terminal's files only.
#pragma once
#include <ncurses.h>
#include <term.h>
// term.h names every capability as a macro; these clash with ours.
#undef bell
#undef cursor_visible
#undef tab
#undef tone
