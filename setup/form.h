// The form: twenty lines for the settings, the marker, the help lines under
// them, the hint in the bottom border, and the help screen.
#pragma once
#include <cstdint>
#include "platform/window.h"

constexpr int field_count = 20;
// Room for every text the block can give (a path shows up to 78 characters);
// the screen clips what does not fit.
constexpr int field_text_size = 81;
constexpr int value_column = 35;
constexpr int marker_column = 34;

extern wn_window* form_window;
extern char field_text[field_count][field_text_size];
extern int current_field;
extern int16_t hotkey_step;

// The block offset of the flag a Y/N line shows; -1 for other lines.
int flag_offset(int line);
// The text of a form line as the block now gives it.
void make_field_text(int line, char* out);
void form_setup();
void form_refresh();
void leave_field();
void next_field();
void previous_field();
void show_field_help(int line);
void put_border_text(wn_window* w, const char* text);
void show_help_screen();
