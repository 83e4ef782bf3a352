#include "platform/linux/terminal/terminal_keys.h"
#include <cstdio>
#include <cstring>
#include "platform/keys.h"
#include "platform/linux/terminal/key_map.h"
#include "platform/linux/terminal/terminal_curses.h"

namespace terminal {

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

void bind_if_free(const char* seq, int code)
{
    if (key_defined(seq) == 0)
        define_key(seq, code);
}
}  // namespace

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

// What curses gives back is read as it stands, not taken apart as keys are
// when they come from the terminal: a sequence a key is bound to goes back
// as that key, whatever else byte by byte.
void give_back_keys(const char* bytes, size_t n)
{
    int codes[128];
    size_t count = 0;
    for (size_t i = 0; i < n && count < sizeof codes / sizeof codes[0];) {
        int code = static_cast<unsigned char>(bytes[i]);
        size_t len = 1;
        if (bytes[i] == '\033') {
            // key_defined gives a key for anything that begins with its
            // sequence: the shortest text it takes is the sequence.
            char seq[16];
            for (size_t l = 2; l < sizeof seq && i + l <= n && bytes[i + l - 1] != 0; l++) {
                std::memcpy(seq, bytes + i, l);
                seq[l] = 0;
                int bound = key_defined(seq);
                if (bound > 0) {
                    code = bound;
                    len = l;
                    break;
                }
            }
        }
        codes[count++] = code;
        i += len;
    }
    // Each goes in front of those already there: the last one first.
    while (count > 0)
        ungetch(codes[--count]);
}

}  // namespace terminal
