// The yardstick: the least an ncurses program does to show a form of 20
// labels in a box and wait for a key.
#include <clocale>
#include <cstdio>
#include <ncurses.h>

int main()
{
    setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    box(stdscr, 0, 0);
    for (int i = 0; i < 20; i++) {
        char label[40];
        snprintf(label, sizeof label, "Setting number %d:", i + 1);
        mvaddstr(i + 1, 2, label);
    }
    mvaddstr(23, 30, "Hit any key");
    refresh();
    getch();
    endwin();
    return 0;
}
