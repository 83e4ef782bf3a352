#include "settings_edit.h"
#include <cstdint>
#include <cstdio>
#include <cstring>
#include "config_block.h"
#include "edit_outcome.h"
#include "field_edit.h"
#include "form.h"
#include "form_lines.h"
#include "hotkey_edit.h"
#include "value_spelling.h"
#include "work_block.h"
#include "platform/capacity.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/output.h"
#include "platform/typed_console.h"
#include "platform/window.h"

namespace {
constexpr int most_settings = settings_capacity;
// Every --set-from file of one run together.
constexpr int script_room = settings_text_capacity;
constexpr int path_width = sizeof path_template - 1;
// Delete for every position, the value and Enter.
constexpr int most_keys = 2 * path_width + 1;
static_assert(most_keys <= typed_console::queue_size);
// Room for any text a line shows, read back from its spelling, and one byte
// more to tell a longer value.
constexpr size_t value_room = field_text_size + 1;
// How much of the user's text a message repeats: its other words and the
// line's own fit beside it.
constexpr size_t echo_room = message_capacity / 3;

struct setting {
    int line;
    const char* value;
};
setting settings[most_settings];
int setting_count = 0;
char script_text[script_room];
int script_used = 0;

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_letters(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; i++)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// The line whose name is the first length characters of text, any case; -1
// for none.
int line_named(const char* text, size_t length)
{
    for (int line = 0; line < field_count; line++) {
        const char* name = form_lines[line].name;
        if (strlen(name) == length && same_letters(text, name, length))
            return line;
    }
    return -1;
}

// Text from the user, repeated in a message: spelled, so that it cannot act
// on the terminal, and ending in "..." where it is cut.
void echo(const char* text, size_t n, bool cut, char* out, size_t size)
{
    if (!spell_value(text, n, true, out, size - 3) || cut)
        strcat(out, "...");
}

bool is_path(const form_line& l)
{
    return l.kind == line_kind::font_path || l.kind == line_kind::swap_path;
}

// --- typing a value on its line ----------------------------------------------

// The key that types c; 0 for a character no key types.
uint16_t key_for(char c)
{
    return c >= 0x20 && c <= 0x7E ? ascii_key(c) : 0;
}

// The keys that type the n bytes of value on line, ending with Enter; 0
// when no keys can give it. Masked lines are emptied with Delete first, so
// that any first character may follow (the form refuses some as the key
// that opens an edit); single-key lines take the value as their one key.
int keys_for(int line, const char* value, size_t n, uint16_t* keys)
{
    const form_line& l = form_lines[line];
    int count = 0;
    switch (l.kind) {
    case line_kind::hotkey_shift: {
        // The space bar steps through the combinations; a full cycle
        // without the value means the line cannot show it.
        int16_t step = form.hotkey_step;
        char shown[field_text_size];
        for (int i = 0; i < 15; i++) {
            step = next_hotkey_step(step);
            keys[count++] = key::space;
            shift_mask_text(step, shown);
            if (strlen(shown) == n && same_letters(shown, value, n)) {
                keys[count++] = key::enter;
                return count;
            }
        }
        return 0;
    }
    case line_kind::port_type:
    case line_kind::port_number:
    case line_kind::flag:
    case line_kind::digit:
        if (n != 1 || !key_for(value[0]))
            return 0;
        keys[count++] = key_for(value[0]);
        break;
    case line_kind::hotkey_data:
    case line_kind::number:
    case line_kind::font_path:
    case line_kind::swap_path: {
        const size_t width = strlen(l.templ);
        if (n > width)
            return 0;
        for (size_t i = 0; i < width; i++)
            keys[count++] = key::del;
        for (size_t i = 0; i < n; i++) {
            keys[count] = key_for(value[i]);
            if (!keys[count++])
                return 0;
        }
        break;
    }
    }
    keys[count++] = key::enter;
    return count;
}

// What a path value loses on the form, which takes it all the same.
enum class loss : uint8_t { none, cut_at_blank, no_drive };

loss lost_on_form(const form_line& l, const char* value, size_t n)
{
    if (!is_path(l))
        return loss::none;
    if (memchr(value, ' ', n))
        return loss::cut_at_blank;
    // Stored with drive 0, which means not used.
    if (l.kind == line_kind::font_path && n > 0 && (n < 2 || value[1] != ':'))
        return loss::no_drive;
    return loss::none;
}

edit_outcome type_keys(int line, const uint16_t* keys, int count)
{
    typed_console typist;
    for (int i = 1; i < count; i++)
        typist.key(keys[i]);
    console* shown = console_get();
    console_set(&typist);
    form.current_field = line;
    const edit_outcome end = edit_field(line, keys[0]);
    console_set(shown);
    return end;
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

// The message for a value (n bytes, or -1 when more than value holds) that
// a line refuses: the value spelled as --list would print it.
void refuse(int line, const char* value, int n, loss why)
{
    const form_line& l = form_lines[line];
    char shown[echo_room];
    echo(value, n < 0 ? value_room - 1 : static_cast<size_t>(n), n < 0, shown, sizeof shown);
    char because[200];
    if (why == loss::cut_at_blank)
        snprintf(because, sizeof because, "ends a path at its first blank, and would keep only what comes before it");
    else if (why == loss::no_drive)
        snprintf(because, sizeof because,
                 "stores a path without a drive (such as C:) as not used, and shows it empty at the next start");
    else {
        char accepted[160];
        accepted_values(l, accepted, sizeof accepted);
        snprintf(because, sizeof because, "takes %s", accepted);
    }
    message_textf("Sorry, %s=%s was refused: \"%s\" %s.\n", l.name, shown, l.label, because);
}

// Types one value on its line and takes it with Enter. Taken: the block
// holds the form's bytes for it. Refused by the editor, or one the form
// would not keep whole: 0 all the same when the value is what the line
// shows, which then stays as stored (a value from the file outside the
// form's range, a listing fed back); otherwise 2 after the message. The
// block is as it was whenever the value was not taken.
int apply_setting(const setting& s)
{
    const form_line& l = form_lines[s.line];
    uint8_t* block = config_block();
    uint8_t before[cb::extent];
    memcpy(before, block, sizeof before);
    make_field_texts();
    char shown[field_text_size];
    make_field_text(s.line, shown);

    char value[value_room];
    const int n = read_spelled(s.value, value, sizeof value);
    uint16_t keys[most_keys];
    const int count = n < 0 ? 0 : keys_for(s.line, value, static_cast<size_t>(n), keys);
    const loss lost = count ? lost_on_form(l, value, static_cast<size_t>(n)) : loss::none;
    if (count && lost == loss::none && type_keys(s.line, keys, count) == edit_outcome::taken) {
        // A path not used stays not used. The folder and pattern the form
        // would clear are not shown: a block the form made keeps them.
        if (l.kind == line_kind::font_path && n == 0 && block_word(before, l.offset) == 0)
            memcpy(block, before, sizeof before);
        return 0;
    }
    memcpy(block, before, sizeof before);
    if (n >= 0 && strlen(shown) == static_cast<size_t>(n) && memcmp(shown, value, static_cast<size_t>(n)) == 0)
        return 0;
    refuse(s.line, value, n, lost);
    return 2;
}
}  // namespace

void settings_clear()
{
    setting_count = 0;
    script_used = 0;
}

int settings_take(const char* text)
{
    const char* equals = strchr(text, '=');
    char shown[echo_room];
    if (!equals) {
        echo(text, strlen(text), false, shown, sizeof shown);
        message_textf("Sorry, \"%s\" is not NAME=VALUE.\n", shown);
        return 2;
    }
    const size_t length = static_cast<size_t>(equals - text);
    int line = line_named(text, length);
    if (line < 0) {
        echo(text, length, false, shown, sizeof shown);
        message_textf("Sorry, there is no setting named \"%s\": fwsetup --list shows the names.\n", shown);
        return 2;
    }
    if (setting_count == most_settings) {
        message_textf("Sorry, more than %d settings in one run.\n", most_settings);
        return 2;
    }
    settings[setting_count++] = {line, equals + 1};
    return 0;
}

char* settings_text_space(size_t& room)
{
    room = static_cast<size_t>(script_room - script_used);
    return script_text + script_used;
}

int settings_take_text(const char* name, size_t n)
{
    char shown[echo_room];
    if (n >= static_cast<size_t>(script_room - script_used)) {
        message_textf("Sorry, the settings files of one run must be shorter than %d bytes.\n", script_room);
        return 2;
    }
    char* kept = script_text + script_used;
    if (const char* nul = static_cast<const char*>(memchr(kept, 0, n))) {
        int line = 1;
        for (const char* c = kept; c < nul; c++)
            line += *c == '\n';
        echo(name, strlen(name), false, shown, sizeof shown);
        message_textf("Sorry, line %d of %s holds a NUL byte, which no setting takes.\n", line, shown);
        return 2;
    }
    kept[n] = 0;
    script_used += static_cast<int>(n) + 1;
    for (char* line = kept; *line;) {
        char* end = strchr(line, '\n');
        char* next = end ? end + 1 : line + strlen(line);
        if (!end)
            end = next;
        while (end > line && (end[-1] == '\r' || end[-1] == ' ' || end[-1] == '\t'))
            end--;
        *end = 0;
        while (*line == ' ' || *line == '\t')
            line++;
        if (line[0] && line[0] != '#' && settings_take(line) != 0)
            return 2;
        line = next;
    }
    return 0;
}

int settings_take_file(const char* name)
{
    const bool from_input = strcmp(name, "-") == 0;
    file_ref f = standard_input;
    file_error e = from_input ? file_ok : file_open_readable(name, f);
    size_t room, n = 0;
    char* text = settings_text_space(room);
    if (!e) {
        e = file_read_full(f, text, room, n);
        if (!from_input)
            file_close(f);
    }
    if (e) {
        char shown[echo_room];
        echo(name, strlen(name), false, shown, sizeof shown);
        message_textf("Sorry, can't read %s: %s\n", shown, file_error_text(e));
        return 2;
    }
    return settings_take_text(name, n);
}

int settings_apply()
{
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
    form.form_window = wn_open(0, 0, 0, form_width, form_height, form_attribute(), form_attribute());
    int status = form.form_window ? 0 : 1;
    for (int i = 0; i < setting_count && status == 0; i++)
        status = apply_setting(settings[i]);
    if (form.form_window)
        wn_close(form.form_window);
    form.form_window = nullptr;
    console_set(shown);
    if (status != 0)
        memcpy(config_block(), as_read, sizeof as_read);
    return status;
}

void settings_list_line(int line, char* out)
{
    char text[field_text_size];
    make_field_text(line, text);
    const size_t name_length = strlen(form_lines[line].name);
    memcpy(out, form_lines[line].name, name_length);
    out[name_length] = '=';
    // Blanks at the end of a path are its own; elsewhere they only pad.
    spell_value(text, strlen(text), is_path(form_lines[line]), out + name_length + 1,
                line_room - name_length - 2);
    strcat(out, "\n");
}

bool settings_listing(char* out, size_t size)
{
    make_field_texts();
    size_t used = 0;
    out[0] = 0;
    for (int line = 0; line < field_count; line++) {
        char one[line_room];
        settings_list_line(line, one);
        const size_t n = strlen(one);
        if (used + n >= size)
            return false;
        memcpy(out + used, one, n + 1);
        used += n;
    }
    return true;
}
