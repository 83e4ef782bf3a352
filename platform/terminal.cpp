#include "terminal.h"
// Before term.h, whose capability macros include "tab".
#include "keys.h"
#include <ncurses.h>
#include <term.h>
// term.h names every capability as a macro; these clash with ours.
#undef bell
#undef tone
#undef cursor_visible
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include "colour_map.h"
#include "console.h"
#include "cp437.h"
#include "dos_files.h"
#include "key_map.h"

namespace {

// Keys we bind ourselves: the keypad's application-mode sequences, as
// keypad_base + the character the key types with Num Lock.
constexpr int keypad_base = 0x1000;
// xterm's cursor keys with modifiers, where the description lacks them:
// modified_base + modifier * 16 + index into modified_keys.
constexpr int modified_base = 0x1100;
const struct {
    const char* seq_head;  // before ";m"
    char seq_tail;         // after ";m"
    const char* name;      // curses name without the modifier digit
} modified_keys[] = {
    {"\033[1", 'A', "UP"}, {"\033[1", 'B', "DN"}, {"\033[1", 'C', "RIT"}, {"\033[1", 'D', "LFT"},
    {"\033[1", 'H', "HOM"}, {"\033[1", 'F', "END"}, {"\033[2", '~', "IC"}, {"\033[3", '~', "DC"},
    {"\033[5", '~', "PRV"}, {"\033[6", '~', "NXT"},
};

// A key wait notices an exit signal within this many milliseconds.
constexpr int signal_poll_ms = 200;
constexpr int tick_ms = 55;

const int exit_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
const int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

volatile sig_atomic_t pending_signal = 0;
// Set only while the screen is taken; read by the crash handler.
volatile sig_atomic_t screen_active = 0;

struct termios saved_termios;
bool termios_saved = false;

// The terminal the screen is drawn on: standard output when it is one, else
// the controlling terminal, so that the messages may go to a file. -1 and
// null without either.
int screen_fd = -1;
FILE* screen_file = nullptr;
// The size its description gives, for when the kernel does not know it.
int described_rows = 0;
int described_cols = 0;

// rmcup, cnorm, sgr0 and friends, written by the crash handler.
char crash_restore[256];
size_t crash_restore_len = 0;
int crash_restore_rows = 0;  // the screen height the string was made for

SCREEN* screen = nullptr;
bool in_curses = false;  // the screen is taken and not released
colour_scheme scheme = scheme_mono;
// The xterm cursor-style sequence, which some terminals obey although
// their descriptions leave it out.
const char decscusr[] = "\033[%p1%d q";
const char* cursor_style = nullptr;  // Ss, when the terminal has it
char cursor_style_reset[32];         // back to the terminal's own cursor
// Without one the program's last screen stays on the shell's.
bool has_alternate_screen = false;
int cursor_shape_sent = -1;  // 0 underline, 1 block, -1 not yet
bool too_small = false;
video_memory shown;
bool have_shown = false;

bool has_lookahead = false;
uint16_t lookahead = 0;

bool term_starts_with(const char* prefix)
{
    const char* t = std::getenv("TERM");
    return t && std::strncmp(t, prefix, std::strlen(prefix)) == 0;
}

bool is_linux_console()
{
    return term_starts_with("linux");
}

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

// Looks once for the terminal to draw on (see screen_fd).
int terminal_fd()
{
    static bool looked = false;
    if (looked)
        return screen_fd;
    looked = true;
    if (isatty(STDOUT_FILENO)) {
        screen_fd = STDOUT_FILENO;
        screen_file = stdout;
        return screen_fd;
    }
    int fd = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    screen_file = isatty(fd) ? fdopen(fd, "w") : nullptr;
    if (!screen_file) {
        close(fd);
        return -1;
    }
    screen_fd = fd;
    return screen_fd;
}

const char* string_cap(const char* name)
{
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1))
        return nullptr;
    return s;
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

void write_all(int fd, const char* s, size_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, s, n);
        if (w <= 0)
            return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

extern "C" int put_screen_char(int c)
{
    return fputc(c, screen_file);
}

// A capability written through stdio while curses writes the screen past
// it: flushed at once, it goes out before the next screen update. Not putp,
// which writes to standard output whatever the screen's terminal.
void send(const char* s)
{
    tputs(s, 1, put_screen_char);
    fflush(screen_file);
}

// The cursor style back to the terminal's own, then curses mode left.
void leave_curses()
{
    if (!in_curses)
        return;
    if (cursor_shape_sent >= 0) {
        send(cursor_style_reset);
        cursor_shape_sent = -1;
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
    if (screen) {
        delscreen(screen);
        screen = nullptr;
    }
    has_lookahead = false;
}

// Gives the terminal back, removes the work file and ends the process the way
// the signal would have.
[[noreturn]] void die_of_signal(int sig)
{
    close_screen();
    dos_remove_work_on_signal();
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
}

void check_signal()
{
    int sig = pending_signal;
    if (sig)
        die_of_signal(sig);
}

extern "C" void on_exit_signal(int sig)
{
    pending_signal = sig;
}

extern "C" void on_crash_signal(int sig)
{
    if (screen_active) {
        if (termios_saved)
            tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
        write_all(screen_fd, crash_restore, crash_restore_len);
    }
    dos_remove_work_on_signal();
    raise(sig);
}

void install_handlers()
{
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a read in the key wait returns, and the flag is seen.
    sa.sa_handler = on_exit_signal;
    for (int s : exit_signals)
        sigaction(s, &sa, nullptr);
    sa.sa_handler = on_crash_signal;
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int s : crash_signals)
        sigaction(s, &sa, nullptr);
}

bool size_ok(int rows, int cols)
{
    return rows >= screen_rows && cols >= screen_cols;
}

// The size of the terminal drawn on, from the kernel, else from its
// description.
bool terminal_size(int* rows, int* cols)
{
    struct winsize ws;
    if (ioctl(screen_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        *rows = ws.ws_row;
        *cols = ws.ws_col;
        return true;
    }
    *rows = described_rows;
    *cols = described_cols;
    return *rows > 0 && *cols > 0;
}

int mode_of(colour_scheme s)
{
    return s == scheme_mono ? video_mode_mono : video_mode_colour80;
}

// The mode this terminal gives once it is large enough, without taking the
// screen: none without a terminal to draw on and keys from one, or one that
// cannot place the cursor. The description is read once: the program asks
// for the mode again before it draws, and each reading costs as much as a
// screen update.
int probe_video_mode()
{
    static int probed = 0;
    if (probed)
        return probed;
    probed = video_mode_unusable;
    if (!isatty(STDIN_FILENO) || terminal_fd() < 0)
        return probed;
    TERMINAL* before = cur_term;
    int err = 0;
    if (setupterm(nullptr, screen_fd, &err) != OK)
        return probed;
    bool addressable = string_cap("cup") != nullptr;
    described_rows = tigetnum("lines");
    described_cols = tigetnum("cols");
    int colours = tigetnum("colors");
    int pairs = tigetnum("pairs");
    del_curterm(cur_term);
    set_curterm(before);
    if (addressable)
        probed = mode_of(choose_colour_scheme(colours >= 8, colours, pairs));
    return probed;
}

void bind_if_free(const char* seq, int code)
{
    if (key_defined(seq) == 0)
        define_key(seq, code);
}

void bind_keys()
{
    // Sequences some terminal descriptions leave out (xterm's Home and End
    // under another TERM, VT220 editing keys, function keys of a vt100).
    static const struct {
        const char* seq;
        int code;
    } fallbacks[] = {
        {"\033[1~", KEY_HOME}, {"\033[4~", KEY_END}, {"\033[7~", KEY_HOME}, {"\033[8~", KEY_END},
        {"\033OH", KEY_HOME}, {"\033OF", KEY_END}, {"\033[H", KEY_HOME}, {"\033[F", KEY_END},
        {"\033[2~", KEY_IC}, {"\033[3~", KEY_DC}, {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
        {"\033[A", KEY_UP}, {"\033[B", KEY_DOWN}, {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
        {"\033OA", KEY_UP}, {"\033OB", KEY_DOWN}, {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
        {"\033OP", KEY_F(1)}, {"\033OQ", KEY_F(2)}, {"\033OR", KEY_F(3)}, {"\033OS", KEY_F(4)},
        {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)},
        {"\033[14~", KEY_F(4)}, {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)},
        {"\033[18~", KEY_F(7)}, {"\033[19~", KEY_F(8)}, {"\033[20~", KEY_F(9)},
        {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)},
        {"\033[Z", KEY_BTAB},
    };
    for (const auto& f : fallbacks)
        bind_if_free(f.seq, f.code);
    // xterm's modified keys: modifier 2 Shift, 3 Alt, 5 Ctrl, 6 Ctrl-Shift.
    static const int plain_keys[] = {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_HOME,
                                     KEY_END, KEY_IC, KEY_DC, KEY_PPAGE, KEY_NPAGE};
    static const char* const f_keys[] = {"1;%dP", "1;%dQ", "1;%dR", "1;%dS", "15;%d~", "17;%d~",
                                         "18;%d~", "19;%d~", "20;%d~", "21;%d~", "23;%d~", "24;%d~"};
    static const int f_block_of_modifier[9] = {-1, -1, 1, 4, -1, 2, 3, -1, -1};
    char seq[16];
    for (int m = 2; m <= 8; m++) {
        for (int i = 0; i < 10; i++) {
            snprintf(seq, sizeof seq, "%s;%d%c", modified_keys[i].seq_head, m, modified_keys[i].seq_tail);
            bind_if_free(seq, m == 2 ? plain_keys[i] : modified_base + m * 16 + i);
        }
        if (f_block_of_modifier[m] < 0)
            continue;
        for (int f = 0; f < 12; f++) {
            char tail[12];
            snprintf(tail, sizeof tail, f_keys[f], m);
            snprintf(seq, sizeof seq, "\033[%s", tail);
            bind_if_free(seq, KEY_F(f + 1 + 12 * f_block_of_modifier[m]));
        }
    }
    // keypad() switches the keypad to application mode; its keys then send
    // these. They mean the same on every terminal, while descriptions name
    // them differently (vt100 calls keypad 1 "ka1"), so ours replace theirs.
    static const char keypad_keys[] = "pqrstuvwxynMkmjo";
    static const char keypad_chars[] = "0123456789.\r+-*/";
    for (int i = 0; keypad_keys[i]; i++) {
        char kp[4] = {'\033', 'O', keypad_keys[i], 0};
        if (key_defined(kp) > 0)
            define_key(kp, 0);
        bind_if_free(kp, keypad_base + keypad_chars[i]);
    }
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

// The cursor style this terminal understands, and the way back to its own
// cursor: the style with 0, or the description's reset where its style is
// not xterm's sequence.
void choose_cursor_style()
{
    cursor_style = string_cap("Ss");
    if (!cursor_style && obeys_decscusr())
        cursor_style = decscusr;
    cursor_style_reset[0] = 0;
    if (!cursor_style)
        return;
    const char* own = string_cap("Se");
    const char* reset = own && std::strcmp(cursor_style, decscusr) != 0 ? own : tiparm(cursor_style, 0);
    snprintf(cursor_style_reset, sizeof cursor_style_reset, "%s", reset ? reset : "");
}

bool locale_is_utf8()
{
    const char* cs = nl_langinfo(CODESET);
    return cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

bool take_screen()
{
    if (in_curses)
        return true;
    if (screen) {
        // Back from release(): curses repaints everything at the next refresh.
        if (termios_saved)
            tcgetattr(STDIN_FILENO, &saved_termios);
        reset_prog_mode();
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
    screen = newterm(nullptr, screen_file, stdin);
    if (!screen)
        return false;
    set_term(screen);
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
    cursor_shape_sent = -1;
    has_alternate_screen = string_cap("rmcup") != nullptr;
    prepare_crash_string();
    in_curses = true;
    screen_active = 1;
    have_shown = false;
    return true;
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

// One key from curses into a BIOS code; key::unknown for a key without one.
uint16_t translate(int kind, wint_t k)
{
    if (kind == KEY_CODE_YES) {
        if (k >= keypad_base && k < keypad_base + 0x80)
            return key_from_keypad(static_cast<char>(k - keypad_base));
        if (k >= modified_base && k < modified_base + 9 * 16) {
            int m = static_cast<int>(k - modified_base) / 16;
            int i = static_cast<int>(k - modified_base) % 16;
            char name[12];
            snprintf(name, sizeof name, "k%s%d", modified_keys[i].name, m);
            return key_from_name(name);
        }
        return key_from_name(keyname(static_cast<int>(k)));
    }
    if (k == 27) {
        // A character right behind Escape came with it: Alt was held.
        wint_t next;
        timeout(0);
        int nk = get_wch(&next);
        if (nk == OK) {
            uint16_t pair = key_after_escape(next);
            if (pair)
                return pair;
            unget_wch(static_cast<wchar_t>(next));
        } else if (nk == KEY_CODE_YES) {
            ungetch(static_cast<int>(next));
        }
        return key_from_char(27);
    }
    return key_from_char(k);
}

// Waits up to wait_ms (-1: for ever) for a key. A resize redraws; an exit
// signal ends here.
bool next_key(int wait_ms, uint16_t* out)
{
    int waited = 0;
    for (;;) {
        check_signal();
        int slice = wait_ms < 0 ? signal_poll_ms : wait_ms - waited;
        if (slice > signal_poll_ms)
            slice = signal_poll_ms;
        if (slice < 0)
            slice = 0;
        timeout(slice);
        wint_t k;
        int kind = get_wch(&k);
        check_signal();
        if (kind == ERR) {
            struct pollfd p = {STDIN_FILENO, 0, 0};
            if (poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
                die_of_signal(SIGHUP);  // the terminal went away
            waited += slice;
            if (wait_ms >= 0 && waited >= wait_ms)
                return false;
            continue;
        }
        if (kind == KEY_CODE_YES && k == KEY_RESIZE) {
            if (have_shown)
                draw(shown);
            continue;
        }
        if (too_small)
            continue;  // keys typed at a screen that cannot be seen
        *out = translate(kind, k);
        return true;
    }
}

bool input_hung_up()
{
    struct pollfd p = {STDIN_FILENO, 0, 0};
    return poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

// At start-up, a terminal smaller than 80 x 25 is asked to grow: true once
// it has, false when the user gives up with Escape or Ctrl-C (the screen is
// then given back). Other keys are typed at a screen that cannot be seen.
bool wait_for_size()
{
    if (!take_screen())
        return false;
    if (size_ok(LINES, COLS))
        return true;
    show_too_small(true);
    for (;;) {
        check_signal();
        timeout(signal_poll_ms);
        wint_t k;
        int kind = get_wch(&k);
        check_signal();
        if (kind == ERR) {
            if (input_hung_up())
                die_of_signal(SIGHUP);
            continue;
        }
        if (kind == KEY_CODE_YES && k == KEY_RESIZE) {
            if (size_ok(LINES, COLS))
                return true;
            show_too_small(true);
            continue;
        }
        uint16_t code = translate(kind, k);
        if (code == key::escape || code == key::ctrl_c) {
            leave_curses();
            return false;
        }
    }
}

void sleep_ms(int ms)
{
    struct timespec ts = {ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
        check_signal();
    }
    check_signal();
}

// The bell without the screen: on the terminal that would be drawn on, else
// on standard error if that is one.
void bell_without_screen()
{
    int fd = terminal_fd() >= 0 ? screen_fd : isatty(STDERR_FILENO) ? STDERR_FILENO : -1;
    if (fd >= 0)
        write_all(fd, "\a", 1);
}

class terminal_console : public console {
public:
    void present(const video_memory& v) override
    {
        if (!take_screen())
            return;
        shown = v;
        have_shown = true;
        draw(v);
    }

    uint16_t read_key() override
    {
        if (has_lookahead) {
            has_lookahead = false;
            return lookahead;
        }
        uint16_t k = 0;
        if (!in_curses) {
            // Nothing to read keys from: the program cannot go on.
            if (!take_screen())
                die_of_signal(SIGHUP);
            if (have_shown)
                draw(shown);
        }
        next_key(-1, &k);
        return k;
    }

    bool key_waiting() override
    {
        if (has_lookahead)
            return true;
        if (!in_curses)
            return false;
        has_lookahead = next_key(0, &lookahead);
        return has_lookahead;
    }

    void tone(int hz, int ticks) override
    {
        if (in_curses) {
            if (is_linux_console()) {
                char pitch[48];
                snprintf(pitch, sizeof pitch, "\033[10;%d]\033[11;%d]", hz, ticks * tick_ms);
                send(pitch);
            }
            beep();
            refresh();
        } else {
            bell_without_screen();
        }
        sleep_ms(ticks * tick_ms);
        if (in_curses && is_linux_console()) {
            send("\033[10]\033[11]");
            refresh();
        }
    }

    void bell() override
    {
        if (in_curses)
            beep();
        else
            bell_without_screen();
    }

    // A terminal too small waits here until it is large enough or the user
    // gives up, which makes the mode unusable.
    int video_mode() override
    {
        int mode = probe_video_mode();
        if (mode == video_mode_unusable)
            return mode;
        int rows = 0, cols = 0;
        if (!terminal_size(&rows, &cols))
            return video_mode_unusable;
        if (!size_ok(rows, cols) && !wait_for_size())
            return video_mode_unusable;
        // Once the screen is taken, its own reading of the description counts.
        return screen ? mode_of(scheme) : mode;
    }

    void release() override
    {
        leave_curses();
        check_signal();
    }
};
terminal_console the_terminal;
bool opened = false;

void close_at_exit()
{
    terminal_close();
}
}  // namespace

console* terminal_open()
{
    if (!opened) {
        opened = true;
        install_handlers();
        std::atexit(close_at_exit);
    }
    return &the_terminal;
}

void terminal_close()
{
    close_screen();
    check_signal();
}
