#include "settings_script.h"
#include <cstdio>
#include <cstring>
#include "config_block.h"
#include "error_beep.h"
#include "field_edit.h"
#include "form.h"
#include "form_lines.h"
#include "hotkey_edit.h"
#include "main_flow.h"
#include "work_block.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/output.h"
#include "platform/capacity.h"
#include "platform/typed_console.h"
#include "platform/usage_text.h"
#include "platform/window.h"

namespace {
constexpr int most_settings = settings_capacity;
// Every --set-from file of one run together.
constexpr int script_room = settings_text_capacity;
constexpr int path_width = sizeof path_template - 1;
// Delete for every position, the value, Enter and Escape.
constexpr int most_keys = 2 * path_width + 2;
static_assert(most_keys <= typed_console::queue_size);

struct setting {
    int line;
    const char* value;
};
setting settings[most_settings];
int setting_count = 0;
char script_text[script_room];
int script_used = 0;

const char* const usage_text = fwsetup_usage_text;

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The line whose name is the first length characters of text, any case; -1
// for none.
int line_named(const char* text, size_t length)
{
    for (int line = 0; line < field_count; line++) {
        const char* name = form_lines[line].name;
        size_t i = 0;
        while (i < length && name[i] && lower(text[i]) == name[i])
            i++;
        if (i == length && !name[i])
            return line;
    }
    return -1;
}

// Takes one NAME=VALUE; 0, or 2 after the line that says what is wrong.
int add_setting(const char* text)
{
    const char* equals = strchr(text, '=');
    if (!equals) {
        out_textf("Sorry, \"%s\" is not NAME=VALUE.\n", text);
        return 2;
    }
    const size_t length = static_cast<size_t>(equals - text);
    int line = line_named(text, length);
    if (line < 0) {
        out_textf("Sorry, there is no setting named \"%.*s\": fwsetup --list shows the names.\n",
               static_cast<int>(length), text);
        return 2;
    }
    if (setting_count == most_settings) {
        out_textf("Sorry, more than %d settings in one run.\n", most_settings);
        return 2;
    }
    settings[setting_count++] = {line, equals + 1};
    return 0;
}

// Reads a settings file into script_text and takes its lines: blank lines
// and lines starting with "#" are skipped, and so are the blanks and the CR
// at the end of a line. 0, or 2 after the message.
int add_settings_file(const char* name)
{
    const bool from_input = strcmp(name, "-") == 0;
    dos_handle f = standard_input;
    char found[path_capacity];
    file_stamp stamp;
    if (!from_input) {
        if (file_error e = dos_open_existing(name, false, found, sizeof found, f, stamp)) {
            out_textf("Sorry, can't read %s: %s\n", name, file_error_text(e));
            return 2;
        }
    }
    char* text = script_text + script_used;
    const size_t room = static_cast<size_t>(script_room - script_used);
    size_t n = 0;
    const file_error e = dos_read_full(f, text, room, n);
    if (!from_input)
        dos_close(f);
    if (e) {
        out_textf("Sorry, can't read %s: %s\n", name, file_error_text(e));
        return 2;
    }
    if (n == room) {
        out_textf("Sorry, the settings files of one run must be shorter than %d bytes.\n", script_room);
        return 2;
    }
    text[n] = 0;
    script_used += static_cast<int>(n) + 1;
    for (char* line = text; *line;) {
        char* end = strchr(line, '\n');
        char* next = end ? end + 1 : line + strlen(line);
        if (!end)
            end = next;
        while (end > line && (end[-1] == '\r' || end[-1] == ' ' || end[-1] == '\t'))
            end--;
        *end = 0;
        if (line[0] && line[0] != '#' && add_setting(line) != 0)
            return 2;
        line = next;
    }
    return 0;
}

void trim_blanks(char* text)
{
    size_t n = strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        n--;
    text[n] = 0;
}

// What --list prints for a line: the form's text without trailing blanks.
void listed_text(int line, char* out)
{
    make_field_text(line, out);
    trim_blanks(out);
}

// The key that types c; a character no key types is one the PC lacks.
uint16_t key_for(char c)
{
    return c >= 0x20 && c <= 0x7E ? ascii_key(c) : key::unknown;
}

// The keys that type value on line, ending with Enter; 0 when no keys can
// give it. Masked lines are emptied with Delete first, so that any first
// character may follow (the form refuses some as the key that opens an
// edit); single-key lines take the value as their one key.
int keys_for(int line, const char* value, uint16_t* keys)
{
    const form_line& l = form_lines[line];
    const int length = static_cast<int>(strlen(value));
    int n = 0;
    switch (l.kind) {
    case line_kind::hotkey_shift: {
        // The space bar steps through the combinations; a full cycle
        // without the value means the line cannot show it.
        int16_t step = hotkey_step;
        char shown[field_text_size];
        for (int i = 0; i < 15; i++) {
            step = next_hotkey_step(step);
            keys[n++] = key::space;
            shift_mask_text(step, shown);
            if (strcmp(shown, value) == 0) {
                keys[n++] = key::enter;
                return n;
            }
        }
        return 0;
    }
    case line_kind::port_type:
    case line_kind::port_number:
    case line_kind::flag:
    case line_kind::digit:
        if (length != 1)
            return 0;
        keys[n++] = key_for(value[0]);
        break;
    case line_kind::hotkey_data:
    case line_kind::number:
    case line_kind::font_path:
    case line_kind::swap_path: {
        const int width = static_cast<int>(strlen(l.templ));
        if (length > width)
            return 0;
        for (int i = 0; i < width; i++)
            keys[n++] = key::del;
        for (int i = 0; i < length; i++)
            keys[n++] = key_for(value[i]);
        break;
    }
    }
    keys[n++] = key::enter;
    return n;
}

// What a line takes, for the message that refuses a value.
void accepted_values(const form_line& l, char* out, size_t size)
{
    switch (l.kind) {
    case line_kind::hotkey_shift:
        snprintf(out, size, "one or more of R-Shift, L-Shift, Ctrl, Alt in that order, joined by "
                            "\" + \" (such as \"Ctrl + Alt\")");
        break;
    case line_kind::hotkey_data: {
        char marks[40];
        size_t n = 0;
        for (int c = '!'; c <= '~'; c++)
            if (char_to_scan(c) && !(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'Z') &&
                !(c >= 'a' && c <= 'z') && n + 2 < sizeof marks)
                marks[n++] = static_cast<char>(c);
        marks[n] = 0;
        snprintf(out, size, "one letter, digit or blank, or one of %s", marks);
        break;
    }
    case line_kind::port_type:
        snprintf(out, size, "P or S");
        break;
    case line_kind::flag:
        snprintf(out, size, "Y or N");
        break;
    case line_kind::port_number:
    case line_kind::digit:
        snprintf(out, size, "one digit from %d to %d", l.lowest, l.highest);
        break;
    case line_kind::number:
        snprintf(out, size, "a number from %d to %d", l.lowest, l.highest);
        break;
    case line_kind::font_path:
        snprintf(out, size, "a drive, folder and file pattern such as C:\\FONTS\\*.SFT, at most %d "
                            "characters, the pattern at most %d; empty for none",
                 path_width, cb::font_pattern_size - 1);
        break;
    case line_kind::swap_path:
        snprintf(out, size, "a drive and a folder such as C:\\TEMP\\, at most %d characters", path_width);
        break;
    }
}

void refuse(int line, const char* value)
{
    const form_line& l = form_lines[line];
    char accepted[160];
    accepted_values(l, accepted, sizeof accepted);
    out_textf("Sorry, %s=%s was refused: \"%s\" takes %s.\n", l.name, value, l.label, accepted);
}

// Types value on line with the line's own editor, as a user of the form
// could, and takes it with Enter: true when the editor took it without a
// refusal. A value equal to the line's text changes nothing.
bool apply_setting(int line, const char* value)
{
    char now[field_text_size];
    listed_text(line, now);
    if (strcmp(now, value) == 0)
        return true;
    uint16_t keys[most_keys];
    const int count = keys_for(line, value, keys);
    if (count == 0)
        return false;
    typed_console typist;
    for (int i = 1; i < count; i++)
        typist.key(keys[i]);
    // Escape ends every editor, whatever state a refusal left it in.
    typist.key(key::escape);
    console* unseen = console_get();
    console_set(&typist);
    const int beeps_before = error_beeps;
    current_field = line;
    edit_field(line, keys[0]);
    console_set(unseen);
    // Enter on the last line also moves the marker against the end of the
    // form, which sounds the error tone once after the value is stored.
    const int marker_beeps = line == field_count - 1 ? 1 : 0;
    return typist.keys_read == count - 1 && typist.bells == 0 &&
           error_beeps - beeps_before == marker_beeps;
}

int list_settings()
{
    if (fwsetup_open(false) != 0)
        return 1;
    make_field_texts();
    for (int line = 0; line < field_count; line++) {
        char text[field_text_size];
        listed_text(line, text);
        out_textf("%s=%s\n", form_lines[line].name, text);
    }
    return 0;
}

// All or nothing: every value is applied to the block in work_buffer, and
// only when all are taken and the block changed is fw.exe replaced.
int set_settings()
{
    if (fwsetup_open(true) != 0)
        return 1;
    // The editors write only inside the block.
    uint8_t as_read[cb::extent];
    memcpy(as_read, config_block(), sizeof as_read);
    // The editors draw into a form of their own that no terminal shows: the
    // terminal is never asked for its mode, so a small one or none is no
    // matter.
    typed_console unseen;
    console* shown = console_get();
    console_set(&unseen);
    wn_init();
    form_window = wn_open(0, 0, 0, form_width, form_height, form_attribute(), form_attribute());
    int status = form_window ? 0 : 1;
    if (form_window) {
        make_field_texts();
        for (int i = 0; i < setting_count && status == 0; i++) {
            if (!apply_setting(settings[i].line, settings[i].value)) {
                refuse(settings[i].line, settings[i].value);
                status = 2;
            }
        }
        wn_close(form_window);
    }
    console_set(shown);
    char message[message_capacity] = "";
    if (status != 0 || memcmp(as_read, config_block(), sizeof as_read) == 0)
        fwsetup_discard();
    else if (!fwsetup_save(message, sizeof message))
        status = 1;
    out_text(message);
    return status;
}
}  // namespace

int fwsetup_command(int argc, char** argv)
{
    if (argc == 1 || (argc == 2 && strcmp(argv[1], "-q") == 0))
        return fwsetup_main(argc, argv);
    if (argc == 2 && strcmp(argv[1], "--help") == 0) {
        out_text(usage_text);
        return 0;
    }
    if (argc == 2 && strcmp(argv[1], "--list") == 0)
        return list_settings();
    setting_count = 0;
    script_used = 0;
    for (int i = 1; i < argc; i += 2) {
        const bool set = strcmp(argv[i], "--set") == 0;
        if ((!set && strcmp(argv[i], "--set-from") != 0) || i + 1 == argc) {
            out_text(usage_text);
            return 2;
        }
        if ((set ? add_setting(argv[i + 1]) : add_settings_file(argv[i + 1])) != 0)
            return 2;
    }
    return set_settings();
}
