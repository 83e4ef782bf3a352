// The BIOS and speaker services the programs used on the PC, routed to the
// current console and to video memory.
#pragma once
#include <cstdint>

// Interrupt 16h: function 00h reads a key (the screen is presented first, so
// it is current whenever the program waits); function 01h tests for one.
uint16_t bios_read_key();
bool bios_key_waiting();

// Interrupt 10h.
int bios_video_mode();
void bios_set_cursor_shape(int start, int end);
void bios_get_cursor_position(int page, int* row, int* col);
void bios_set_cursor_position(int page, int row, int col);
// Teletype output of BEL (07h): the bell.
void bios_teletype_bell();

// The program is done with the screen: plain output may follow.
void bios_release_screen();

// The speaker tone of the resident-program library: hz for ticks timer ticks.
void tsr_tone(int hz, int ticks);
