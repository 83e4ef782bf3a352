// A line's value stored from what the line shows: the one place where an
// accepted edit writes the block, the line's field_text and the screen, each
// kind of line the way it keeps its value.
#pragma once

// Stores text, what line shows at the end of an accepted edit, into the
// block the way the line's kind keeps it (the hot-key shift line keeps
// hotkey_step, whose text it shows); text becomes the line's field_text and
// is drawn over all that the old text and the line's input covered. The
// marker stays where the editor put it.
void store_field(int line, const char* text);
// Draws the line's field_text again over the line's input: what an edit
// that stores nothing leaves.
void restore_field(int line);

// The number formed by the leading digits of text; 0 when there are none.
long leading_number(const char* text);
