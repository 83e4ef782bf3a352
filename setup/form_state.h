// The form's state, all in one place: the block it edits, what each line
// shows, where the marker stands, the hot-key step and the main window.
// There is one form for the run; the command line's --list and --set use it
// too, unseen.
#pragma once
#include <cstdint>
#include "config_block.h"
#include "form_lines.h"
#include "platform/window.h"

// Room for every text the block can give (a path shows up to 78 characters);
// the screen clips what does not fit.
constexpr int field_text_size = 81;

struct form_state {
    // The second chunk of fw.exe, held from the second read to the end of
    // the run with the settings block edited in place. Nothing else holds a
    // setting: a save writes these bytes back.
    uint8_t work_buffer[chunk_size];
    // How many bytes the second read delivered: searched, and written back.
    int second_chunk_length;
    // Where the block was found in work_buffer.
    int block_offset;

    // What the value column shows on each line: made from the block when
    // the form is set up, then replaced only by a stored edit.
    char field_text[field_count][field_text_size];
    // The line under the marker, 0 to field_count - 1 between keys.
    int current_field;
    // The shift mask line 0 shows: taken from the block at set-up, then
    // stepped by the space bar and never reset, an Escape included.
    int16_t hotkey_step;

    // The whole screen, open from the opening screen to the end (for --set,
    // while the values are typed). The help and save-question windows live
    // only while their screens are up.
    wn_window* form_window;
    // Set by the option "-q": error_beep makes no sound.
    bool quiet;
};

extern form_state form;
