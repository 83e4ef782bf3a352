// The form: twenty lines for the settings, the marker, the help lines under
// them, the hint in the bottom border, and the help screen.
#pragma once
#include <cstdint>
#include "form_lines.h"
#include "form_state.h"
#include "platform/window.h"

constexpr int value_column = 35;
constexpr int marker_column = 34;
// The interior of form_window: the lines, then their help lines.
constexpr int form_width = 78;
constexpr int help_row = field_count;
constexpr int form_height = help_row + 3;

// The text of a form line as the block now gives it.
void make_field_text(int line, char* out);
// hotkey_step from the block, then every field_text made from it.
void make_field_texts();
void form_setup();
void form_refresh();
void leave_field();
void next_field();
void previous_field();
void show_field_help(int line);
void put_border_text(wn_window* w, const char* text);
void show_help_screen();

// Appends blanks until the text is at least width characters long.
void pad_text(char* text, int width);
// A text of a line, shown or edited, within field_text_size bytes: copies
// and lengths stop there, so a long text from the block still fits.
void copy_text(char* to, const char* from);
int text_length(const char* text);
