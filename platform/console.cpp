/*
 * Keeps the current console in one process-wide pointer, which stays null until console_set is
 * called.
 */
#include "console.h"

namespace {
console* current_console = nullptr;
}

void console_set(console* c)
{
    current_console = c;
}

console* console_get()
{
    return current_console;
}
