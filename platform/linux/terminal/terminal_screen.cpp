#include "platform/linux/terminal/terminal_screen.h"
#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <unistd.h>
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/linux/terminal/colour_map.h"
#include "platform/linux/terminal/terminal_keys.h"
#include "platform/linux/terminal/terminal_probe.h"
#include "platform/linux/terminal/terminal_reply.h"
#include "platform/linux/terminal/terminal_state.h"

namespace terminal {

namespace {
int crash_restore_rows = 0;  // the screen height crash_restore was made for

// The xterm cursor-style sequence, which some terminals obey although
// their descriptions leave it out.
const char decscusr[] = "\033[%p1%d q";
const char* cursor_style = nullptr;  // Ss, when the terminal has it
char cursor_style_reset[32];         // back to the cursor the terminal had
// How long a terminal may take to say what its cursor is: as long as curses
// waits by default for the rest of a key's sequence.
constexpr int answer_wait_ms = 1000;
// Alt and a key as Escape and the key (xterm's metaSendsEscape, mode 1036)
// for the run: a terminal that has it off sends Alt+1 as "1" with its top
// bit set (U+00B1), which the form would take for a character. The
// terminal's own setting is saved first and put back at the end.
const char alt_sends_escape[] = "\033[?1036s\033[?1036h";
const char alt_as_before[] = "\033[?1036r";
bool alt_changed = false;
// Without one the program's last screen stays on the shell's.
bool has_alternate_screen = false;
int cursor_shape_sent = -1;  // 0 underline, 1 block, -1 not yet
bool too_small = false;
video_memory shown;
bool have_shown = false;

// rxvt-unicode, kitty and mlterm change the cursor's shape for the xterm
// sequence, but their descriptions do not say so.
bool obeys_decscusr()
{
    static const char* const known[] = {"rxvt-unicode", "kitty", "xterm-kitty", "mlterm"};
    for (const char* k : known)
        if (term_starts_with(k))
            return true;
    return false;
}

extern "C" int add_crash_char(int c)
{
    if (crash_restore_len >= sizeof crash_restore)
        return ERR;
    crash_restore[crash_restore_len++] = static_cast<char>(c);
    return c;
}

// Through tputs, which takes out the padding marks a description may hold.
void add_crash_string(const char* s)
{
    if (s)
        tputs(s, 1, add_crash_char);
}

extern "C" int put_screen_char(int c)
{
    return fputc(c, screen_file);
}

void init_colours()
{
    if (scheme == scheme_mono)
        return;
    if (scheme == scheme_8_colours)
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    else
        // Pair 0 stays the terminal's own colours, which it clears to and
        // resets to at the end of every update in few bytes.
        use_default_colors();
    for (int p = 1; p <= scheme_pairs(scheme); p++) {
        int fg, bg;
        scheme_pair_colours(scheme, p, &fg, &bg);
        init_pair(static_cast<short>(p), static_cast<short>(fg), static_cast<short>(bg));
    }
}

// Made again when the screen's height changes: without an alternate screen
// the cursor goes to the start of the last line.
void prepare_crash_string()
{
    crash_restore_len = 0;
    crash_restore_rows = LINES;
    if (cursor_style)
        add_crash_string(cursor_style_reset);
    if (alt_changed)
        add_crash_string(alt_as_before);
    add_crash_string(string_cap("rmkx"));
    add_crash_string(string_cap("rmcup"));
    add_crash_string(string_cap("cnorm"));
    add_crash_string(string_cap("sgr0"));
    if (!has_alternate_screen) {
        add_crash_string(string_cap("clear"));
        const char* cup = string_cap("cup");
        if (cup)
            add_crash_string(tiparm(cup, LINES - 1, 0));
    }
}

// The cursor style this terminal understands; such a terminal is of
// xterm's family.
void choose_cursor_style()
{
    cursor_style = string_cap("Ss");
    if (!cursor_style && obeys_decscusr())
        cursor_style = decscusr;
}

// What the run changes of a terminal of xterm's family, noted first: the
// cursor style it reports is the one to give back, else its default (the
// style with 0, or the description's reset where its style is not xterm's
// sequence); Alt's setting is saved in the terminal.
void borrow_settings()
{
    cursor_style_reset[0] = 0;
    alt_changed = false;
    if (!cursor_style)
        return;
    int now = ask_cursor_style(answer_wait_ms);
    const char* own = string_cap("Se");
    const char* reset = now >= 0 ? tiparm(cursor_style, now)
                        : own && std::strcmp(cursor_style, decscusr) != 0 ? own
                                                                           : tiparm(cursor_style, 0);
    snprintf(cursor_style_reset, sizeof cursor_style_reset, "%s", reset ? reset : "");
    send(alt_sends_escape);
    alt_changed = true;
}

bool locale_is_utf8()
{
    const char* cs = nl_langinfo(CODESET);
    return cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

void draw_cell(int r, int c, uint8_t ch, uint8_t attr, bool utf8)
{
    cell_look l = look_of(scheme, attr);
    attr_t a = A_NORMAL;
    if (l.bold)
        a |= A_BOLD;
    if (l.blink)
        a |= A_BLINK;
    if (l.underline)
        a |= A_UNDERLINE;
    if (l.reverse)
        a |= A_REVERSE;
    wchar_t w[2] = {static_cast<wchar_t>(cp437_to_unicode[ch]), 0};
    if (l.invisible)
        w[0] = L' ';
    else if (!utf8 && w[0] > 0x7E)
        w[0] = L'?';
    cchar_t cc;
    setcchar(&cc, w, a, static_cast<short>(l.pair), nullptr);
    mvadd_wch(r, c, &cc);
}

void set_cursor(const video_memory& v)
{
    if (!v.cursor_visible) {
        curs_set(0);
        return;
    }
    int block = cursor_is_block(v.cursor_start, v.cursor_end) ? 1 : 0;
    if (cursor_style) {
        if (block != cursor_shape_sent) {
            // Blinking block 1, blinking underline 3, as the PC's cursor.
            send(tiparm(cursor_style, block ? 1 : 3));
            cursor_shape_sent = block;
        }
        curs_set(1);
    } else {
        curs_set(block ? 2 : 1);
    }
    move(v.cursor_row, v.cursor_col);
}

// Text from the start of a row; the row after it, wherever a narrow
// terminal wrapped it.
int put_line(int row, const char* s)
{
    mvaddstr(row, 0, s);
    int n = static_cast<int>(std::strlen(s));
    int width = COLS > 0 ? COLS : 1;
    return row + (n + width - 1) / width;
}

void draw(const video_memory& v)
{
    if (crash_restore_rows != LINES)
        prepare_crash_string();
    if (!size_ok(LINES, COLS)) {
        show_too_small(false);
        return;
    }
    if (too_small) {
        too_small = false;
        clearok(curscr, TRUE);
        erase();
    }
    bool utf8 = locale_is_utf8();
    for (int r = 0; r < screen_rows; r++) {
        uint8_t attrs[screen_cols];
        row_attrs_to_draw(scheme, v.chars[r], v.attrs[r], attrs);
        for (int c = 0; c < screen_cols; c++)
            draw_cell(r, c, v.chars[r][c], attrs[c], utf8);
    }
    set_cursor(v);
    refresh();
}
}  // namespace

// Written through stdio while curses writes the screen past it: flushed at
// once, it goes out before the next screen update. Not putp, which writes to
// standard output whatever the screen's terminal.
void send(const char* s)
{
    tputs(s, 1, put_screen_char);
    fflush(screen_file);
}

void leave_curses()
{
    if (!in_curses)
        return;
    if (cursor_shape_sent >= 0) {
        send(cursor_style_reset);
        cursor_shape_sent = -1;
    }
    if (alt_changed) {
        send(alt_as_before);
        alt_changed = false;
    }
    if (!has_alternate_screen) {
        // Nothing of the program stays; endwin puts the cursor at the start
        // of the last line, where the shell goes on.
        erase();
        refresh();
    }
    endwin();
    in_curses = false;
    screen_active = 0;
    if (termios_saved)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
}

void close_screen()
{
    leave_curses();
    if (curses_screen) {
        delscreen(curses_screen);
        curses_screen = nullptr;
    }
}

bool take_screen()
{
    if (in_curses)
        return true;
    if (curses_screen) {
        // Back from leave_curses(): curses repaints everything at the next
        // refresh.
        if (termios_saved)
            tcgetattr(STDIN_FILENO, &saved_termios);
        reset_prog_mode();
        // The user may have changed them meanwhile.
        borrow_settings();
        prepare_crash_string();
        in_curses = true;
        screen_active = 1;
        return true;
    }
    if (probe_video_mode() == video_mode_unusable)
        return false;
    termios_saved = tcgetattr(STDIN_FILENO, &saved_termios) == 0;
    // Only the character type matters to curses; the messages stay in C.
    setlocale(LC_CTYPE, "");
    if (!locale_is_utf8())
        setlocale(LC_CTYPE, "C.UTF-8");
    curses_screen = newterm(nullptr, screen_file, stdin);
    if (!curses_screen)
        return false;
    set_term(curses_screen);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(25);
    bind_keys();
    // COLORS and COLOR_PAIRS are known only after start_color().
    if (has_colors())
        start_color();
    scheme = choose_colour_scheme(has_colors(), COLORS, COLOR_PAIRS);
    init_colours();
    choose_cursor_style();
    borrow_settings();
    cursor_shape_sent = -1;
    has_alternate_screen = string_cap("rmcup") != nullptr;
    prepare_crash_string();
    in_curses = true;
    screen_active = 1;
    have_shown = false;
    return true;
}

void show(const video_memory& v)
{
    shown = v;
    have_shown = true;
    draw(v);
}

void redraw()
{
    if (have_shown)
        draw(shown);
}

// Nothing sensible fits: say so, with the size there is, and wait for a
// larger window. At start-up the user may give up instead.
void show_too_small(bool at_start)
{
    too_small = true;
    erase();
    int row = put_line(0, "Please make the terminal at least 80 x 25.");
    char now[48];
    snprintf(now, sizeof now, "It is now %d x %d.", COLS, LINES);
    row = put_line(row, now);
    if (at_start)
        put_line(row + 1, "Escape or Ctrl-C ends the program.");
    curs_set(0);
    refresh();
}

bool is_too_small()
{
    return too_small;
}

}  // namespace terminal
