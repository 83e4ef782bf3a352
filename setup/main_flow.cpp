/*
 * Runs the interactive setup from start to end. It opens the program session and checks the video
 * mode, then opens form_window and shows the opening and help screens. After that it sets up the
 * form and loops over keys until F10, then asks whether to save. act_on_key moves the marker or
 * shows help itself and passes edit keys to edit_field for the current line. After a successful
 * program_session_open, every way out ends in program_session_leave, program_session_save or
 * program_session_discard.
 */
#include "main_flow.h"
#include <cstring>
#include "error_beep.h"
#include "field_edit.h"
#include "form.h"
#include "program_session.h"
#include "work_block.h"
#include "platform/bios.h"
#include "platform/capacity.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/output.h"
#include "platform/window.h"

namespace {
const char opening_title[] = " FWSETUP - Setup for FONTWREN FW V2.9b ";
const char* const opening_lines[] = {
    "F W S E T U P",
    "",
    "Setup program for FONTWREN, the resident PCL soft font loader",
    "",
    "It changes the settings kept in FW.EXE, version FW V2.9b",
};

void show_opening_screen()
{
    int row = 1;
    // Each line is centred: "F W S E T U P" (13 characters) in a window 78 wide starts at column
    // (78 - 13) / 2 = 32.
    for (const char* line : opening_lines) {
        int n = static_cast<int>(strlen(line));
        wn_puts(form.form_window, row++, (form.form_window->width - n) / 2, line);
    }
}

// Keys the loop does not act on itself start an edit of the current line:
// the whole codes first, then the character with its top bit cleared.
bool is_edit_key(uint16_t k)
{
    // These whole codes count as edit keys before the low seven bits are looked at.
    if (k == key::shift_tab || k == key::right || k == key::insert || k == key::del)
        return true;
    // A code whose low seven bits are zero is never an edit key.
    int c = k & 0x7F;
    if (c == 0)
        return false;
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           k == key::space;
}

// Returns false on F10.
bool act_on_key(uint16_t k)
{
    switch (k) {
    case key::enter:
    case key::down:
        next_field();
        break;
    case key::up:
        previous_field();
        break;
    case key::home:
        // leave_field runs before current_field changes, so the marker is erased from the old
        // line.
        leave_field();
        form.current_field = 0;
        break;
    case key::end:
        leave_field();
        form.current_field = field_count - 1;
        break;
    case key::f1:
        show_help_screen();
        break;
    case key::f10:
        return false;
    default:
        if (is_edit_key(k))
            edit_field(form.current_field, k);
        else
            error_beep();
    }
    return true;
}

void key_loop()
{
    for (;;) {
        // Before each key the cursor is placed at the value column of the current line.
        wn_locate(form.form_window, form.current_field, value_column);
        if (!act_on_key(bios_read_key()))
            return;
        // After every key except F10, the marker and help are redrawn for whatever line is now
        // current.
        form_refresh();
    }
}

// The answer to the save question: true for "Y".
bool ask_save()
{
    // The marker is erased, and a plain run of 38 border characters is drawn centred over the
    // hint.
    wn_puts(form.form_window, form.current_field, marker_column, " ");
    char plain[39];
    memset(plain, 0xCD, 38);
    plain[38] = 0;
    put_border_text(form.form_window, plain);
    wn_window* prompt_window = wn_open(0, 21, 4, 72, 1, prompt_attribute(), prompt_attribute());
    // Without the question there is no answer: the program file stays as it was.
    if (!prompt_window)
        return false;
    wn_puts(prompt_window, 0, 0, "Save the modified FONTWREN program? (Y/N)");
    wn_sync(prompt_window, true);
    wn_locate(prompt_window, 0, 42);
    // The answer starts as "Y", so Enter alone saves. Y and N only change the answer shown, and
    // only Enter ends the question.
    char answer[2] = "Y";
    for (;;) {
        uint16_t k = bios_read_key();
        if (k == key::shift_y || k == key::y)
            answer[0] = 'Y';
        else if (k == key::shift_n || k == key::n)
            answer[0] = 'N';
        else if (k == key::enter)
            break;
        else {
            error_beep();
            // A refused key skips the redraw of the answer.
            continue;
        }
        wn_puts(prompt_window, 0, 42, answer);
    }
    wn_close(prompt_window);
    return answer[0] == 'Y';
}

}  // namespace

int fwsetup_main(int argc, char** argv)
{
    // Quiet mode is set only when "-q" is the one and only argument.
    form.quiet = argc == 2 && strcmp(argv[1], "-q") == 0;

    if (program_session_open(true) != 0)
        return 1;

    int mode = bios_video_mode();
    if (mode != video_mode_bw80 && mode != video_mode_colour80 && mode != video_mode_mono) {
        error_beep();
        message_textf("Sorry, we're in the wrong video mode\n");
        // The work file stays, holding the first chunk.
        program_session_leave();
        return 1;
    }
    wn_init();
    wn_border(213, 184, 205, 179, 212, 190);
    form.form_window = wn_open(0, 0, 0, form_width, form_height, form_attribute(), form_attribute());
    if (!form.form_window) {
        program_session_leave();
        return 1;
    }
    wn_title(form.form_window, opening_title);
    show_opening_screen();
    // The help screen is shown once at the start; wn_clr then removes the opening text before the
    // form is drawn.
    show_help_screen();
    wn_clr(form.form_window);
    form_setup();
    key_loop();

    // The message stays empty unless the save writes one, and it is shown only after the screen
    // has been released.
    char message[message_capacity] = "";
    if (ask_save())
        program_session_save(message, sizeof message);
    else
        program_session_discard();
    wn_close(form.form_window);
    bios_release_screen();
    if (message[0])
        message_text(message);
    out_flush();
    return 1;
}
