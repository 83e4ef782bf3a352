/*
 * Forwards key, mode, bell, tone and release requests to the current console, which console_set
 * must have installed. Cursor shape and position are kept in the shared video memory.
 */
#include "bios.h"
#include "console.h"
#include "video.h"

uint16_t bios_read_key()
{
    console* c = console_get();
    c->present(video);
    return c->read_key();
}

bool bios_key_waiting()
{
    return console_get()->key_waiting();
}

int bios_video_mode()
{
    return console_get()->video_mode();
}

void bios_set_cursor_shape(int start, int end)
{
    video.cursor_start = start;
    video.cursor_end = end;
}

// The page is ignored, since video memory holds one cursor.
void bios_get_cursor_position(int, int* row, int* col)
{
    *row = video.cursor_row;
    *col = video.cursor_col;
}

void bios_set_cursor_position(int, int row, int col)
{
    video.cursor_row = row;
    video.cursor_col = col;
}

void bios_teletype_bell()
{
    console_get()->bell();
}

void tsr_tone(int hz, int ticks)
{
    console_get()->tone(hz, ticks);
}

void bios_release_screen()
{
    console_get()->release();
}
