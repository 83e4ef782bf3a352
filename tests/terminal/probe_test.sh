#!/bin/bash
# The terminal console in a real terminal, through term_probe.
#   probe_test.sh CASE TERM_PROBE [TERM]
# Cases: glyphs, colours, keys, bells, signal-NAME, small, unaddressable,
# resize, release, cursor, asks.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/harness.sh"
th_require
case_name=$1
probe=$2
term=${3:-tmux-256color}
TH_TERM=$term
if ! infocmp "$term" >/dev/null 2>&1; then
    echo "SKIP: no terminal description for $term (tools/install-deps installs them)"
    exit 77
fi
th_start

start_probe()
{
    th_run "$TH_DIR" "$probe" "$TH_DIR/keys" "$TH_DIR/fw.tmp"
    th_wait_text "term_probe ready" || th_fail "the probe screen did not appear"
}

# Sends one key and checks the BIOS code the probe read for it.
key_count=0
expect_key()
{
    local code=$1
    shift
    key_count=$((key_count + 1))
    th_keys "$@"
    th_wait_text "key $key_count: " || th_fail "no key $key_count after $*"
    local got
    got=$(th_row 12 | sed -n "s/^key $key_count: \([0-9A-F]*\).*/\1/p")
    [ "$got" = "$code" ] || th_fail "$* under $term gave $got, expected $code"
}

# Sends what makes two keys at once and checks both codes, in order, in the
# probe's list of keys.
expect_two_keys()
{
    local codes="$1 $2"
    shift 2
    key_count=$((key_count + 2))
    th_keys "$@"
    th_wait_text "key $key_count: " || th_fail "no key $key_count after $*"
    local got
    got=$(sed -n "$((key_count - 1)),${key_count}p" "$TH_DIR/keys" | tr '\n' ' ' | sed 's/ $//')
    [ "$got" = "$codes" ] || th_fail "$* under $term gave $got, expected $codes"
}

case $case_name in
glyphs)
    start_probe
    screen=$(th_stable_screen)
    expected=$(
        printf ' %s\n' '☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼ !"#$%&'"'"'()*+,-./0123456789:;<=>?'
        printf '%s\n' '@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂'
        printf '%s\n' 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐'
        # FFh is the no-break space, which is not trimmed.
        printf '%s\302\240\n' '└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■'
    )
    got=$(printf '%s\n' "$screen" | sed -n 2,5p)
    [ "$got" = "$expected" ] || th_fail "glyphs differ: $(diff <(echo "$expected") <(echo "$got"))"
    [ "$(printf '%s\n' "$screen" | sed -n 9,11p)" = "$(printf '╒═══╕\n│   │\n╘═══╛')" ] ||
        th_fail "box characters"
    # The bottom-right cell is drawn and nothing scrolled.
    [ "$(printf '%s\n' "$screen" | sed -n 25p)" = "$(printf '%79s#' '')" ] || th_fail "bottom-right cell"
    [ "$(printf '%s\n' "$screen" | sed -n 1p | cut -c1-16)" = "term_probe ready" ] || th_fail "scrolled"
    ;;
colours)
    start_probe
    row=$(th_tmux capture-pane -p -e -t t | sed -n 7p)
    cells=$(printf '%s' "$row" | sed 's/\x1b\[[0-9;]*m/<&>/g; s/\x1b//g')
    case $term in
    tmux-256color | xterm-256color)
        # Bright colours for intensity; blink kept.
        want=('0F<[97m>X' '17<[44m>X' '1E<[93m><[44m>X' '70<[30m><[47m>X' '9F<[5m><[97m><[44m>X' '01<[34m>X')
        ;;
    screen)
        # Eight colours: intensity is bold.
        want=('0F<[1m>X' '1E<[1m><[33m><[44m>X' '70<[30m><[47m>X' '01<[34m>X')
        ;;
    vt100 | xterm-mono)
        # Monochrome: underline, reverse, bright; 00 shows nothing.
        want=('00 ' '0F<[1m>X' '70<[7m>X' '01<[4m>X')
        ;;
    esac
    for w in "${want[@]}"; do
        case $cells in
        *"$w"*) ;;
        *) th_fail "attribute cell $w missing under $term in: $cells" ;;
        esac
    done
    ;;
keys)
    start_probe
    expect_key 3B00 F1
    expect_key 4400 F10
    expect_key 8600 F12
    expect_key 5400 S-F1
    expect_key 5E00 C-F1
    expect_key 6800 M-F1
    expect_key 4800 Up
    expect_key 5000 Down
    expect_key 4B00 Left
    expect_key 4D00 Right
    expect_key 4700 Home
    expect_key 4F00 End
    expect_key 5200 IC
    expect_key 5300 DC
    expect_key 4900 PPage
    expect_key 5100 NPage
    expect_key 7300 C-Left
    expect_key 1C0D Enter
    expect_key 011B Escape
    expect_key 2D00 M-x
    expect_key 1E00 M-a
    # Escape and, right behind it, a key that Alt does not make one key with:
    # Escape, then that key, neither lost.
    expect_two_keys 011B 3920 -H 1b 20
    if [ "$term" = linux ]; then
        # The console's Shift-Tab is Escape Tab.
        expect_key 0F00 -H 1b 09
    else
        expect_two_keys 011B 0F09 -H 1b 09
    fi
    expect_two_keys 011B 011B -H 1b 1b
    expect_two_keys 011B 0082 -H 1b c3 a9
    # Alt and a digit is the function key: a way round terminals that keep
    # F1 or F10 for their own menus.
    expect_key 3B00 M-1
    expect_key 4400 M-0
    expect_key 4300 M-9
    # Keys the PC keyboard lacks arrive as the one key every screen refuses:
    # the euro sign, and xterm's default Alt+c (the letter with bit 7 set).
    expect_key FFFF -l '€'
    expect_key FFFF -H c3 a3
    expect_key 2E03 C-c
    expect_key 0F09 Tab
    expect_key 0F00 BTab
    expect_key 0E08 BSpace
    # Where the terminal's own Backspace is ^H, Ctrl-H is Backspace.
    if [ "$term" = vt100 ]; then expect_key 0E08 C-h; else expect_key 2308 C-h; fi
    expect_key 240A C-j
    expect_key 3920 Space
    expect_key 1559 Y
    expect_key 0221 '!'
    if [ "$term" = linux ]; then
        # No keypad application mode: the keypad types plain digits.
        expect_key 0231 KP1
        expect_key 0837 KP7
        # (tmux sends a line feed for keypad Enter outside application mode)
    else
        expect_key 4F31 KP1
        expect_key 4737 KP7
        expect_key 5230 KP0
        expect_key 1C0D KPEnter
    fi
    expect_key 0231 1
    # Ctrl-C was a key: the probe is still there.
    th_keys q
    [ "$(th_status)" = 0 ] || th_fail "the probe did not end with q"
    ;;
bells)
    start_probe
    expect_key 3062 b
    th_wait_bells 1 || th_fail "no bell"
    expect_key 1474 t
    th_wait_bells 2 || th_fail "no bell for the tone"
    expect_key 3062 b
    th_wait_bells 3 || th_fail "no third bell"
    th_keys q
    th_status >/dev/null
    [ "$(th_bells)" = 3 ] || th_fail "$(th_bells) bells, expected 3"
    ;;
signal-*)
    sig=${case_name#signal-}
    start_probe
    [ -f "$TH_DIR/fw.tmp" ] || th_fail "no work file to remove"
    expect_key 4800 Up
    if [ "$sig" = SEGV ]; then
        th_keys S
    else
        th_signal "$sig" || th_fail "no program to signal"
    fi
    status=$(th_status) || th_fail "the probe did not end on SIG$sig"
    want=$((128 + $(kill -l "$sig")))
    [ "$status" = "$want" ] || th_fail "SIG$sig: status $status, expected $want"
    th_expect_sane_terminal
    # Without an alternate screen too, nothing of the probe stays.
    th_gone "term_probe ready" && th_gone "key 1: " || th_fail "the probe's screen stayed after SIG$sig"
    [ ! -e "$TH_DIR/fw.tmp" ] || th_fail "the work file stayed after SIG$sig"
    ;;
small)
    # Too small at start: the screen asks for more, with the size there is,
    # and goes on once it has it; Escape or Ctrl-C gives up (refused).
    while read -r cols rows answer; do
        th_stop
        th_start
        TH_COLS=$cols TH_ROWS=$rows th_run "$TH_DIR" "$probe" "$TH_DIR/keys"
        th_wait_text "Please make the terminal at least 80 x 25." || th_fail "no request at $cols x $rows"
        th_wait_text "It is now $cols x $rows." || th_fail "size not shown at $cols x $rows"
        th_wait_text "Escape or Ctrl-C ends the program." || th_fail "no way out shown at $cols x $rows"
        if [ "$answer" = grow ]; then
            th_resize 70 20
            th_wait_text "It is now 70 x 20." || th_fail "size not shown again after shrinking"
            th_resize 80 25
            th_wait_text "term_probe ready" || th_fail "no screen once large enough"
            th_wait_text "mode 3" || th_fail "not the colour mode once large enough"
            expect_key 4800 Up
            th_keys q
            [ "$(th_status)" = 0 ] || th_fail "the probe did not end with q"
        else
            # Any other key is typed at a screen that cannot be seen.
            th_keys x "$answer"
            status=$(th_status) || th_fail "the probe did not end on $answer at $cols x $rows"
            [ "$status" = 1 ] || th_fail "status $status on $answer at $cols x $rows"
            th_wait_text refused 2 || th_fail "not refused on $answer at $cols x $rows"
        fi
        th_expect_sane_terminal
    done <<'ROWS'
79 25 Escape
80 24 C-c
50 10 grow
ROWS
    ;;
unaddressable)
    # A terminal that cannot place the cursor is refused whatever its size.
    for size in "80 25" "79 24"; do
        th_stop
        th_start
        TH_COLS=${size% *} TH_ROWS=${size#* } th_run "$TH_DIR" "$probe" "$TH_DIR/keys"
        status=$(th_status) || th_fail "the probe did not end at $size"
        [ "$status" = 1 ] || th_fail "status $status at $size"
        th_wait_text refused 2 || th_fail "not refused at $size"
        th_gone "at least 80 x 25" || th_fail "asked for a larger terminal at $size"
    done
    ;;
resize)
    start_probe
    th_resize 70 25
    th_wait_text "at least 80 x 25" || th_fail "no word about the small terminal"
    th_wait_text "It is now 70 x 25." || th_fail "no size shown"
    # During a run there is no giving up: what was edited would be lost.
    th_gone "Escape or Ctrl-C" || th_fail "a way out offered during a run"
    th_resize 100 30
    th_wait_text "term_probe ready" || th_fail "no redraw after growing"
    [ "$(th_row 8)" = "╒═══╕" ] || th_fail "not at the top-left"
    expect_key 4800 Up
    ;;
cursor)
    # What the program writes is logged by script(1) between it and tmux.
    command -v script >/dev/null 2>&1 || { echo "SKIP: script is not installed"; exit 77; }
    log=$TH_DIR/output
    th_run "$TH_DIR" script -qfc "$(th_quote "$probe") $(th_quote "$TH_DIR/keys")" "$log"
    th_wait_text "term_probe ready" || th_fail "the probe screen did not appear"
    [ "$(th_tmux display -p -t t '#{cursor_flag} #{cursor_x},#{cursor_y}')" = "1 0,12" ] ||
        th_fail "cursor not shown at row 12, column 0"
    expect_key 1769 i
    expect_key 1675 u
    expect_key 2368 h
    [ "$(th_tmux display -p -t t '#{cursor_flag}')" = 0 ] || th_fail "cursor not hidden"
    expect_key 2368 h
    [ "$(th_tmux display -p -t t '#{cursor_flag}')" = 1 ] || th_fail "cursor not shown again"
    th_keys q
    th_status >/dev/null || th_fail "the probe did not end"
    # Escape sequences in the order written: normal, insert, normal, reset.
    # At the end the terminal's own cursor (style 0), not the description's
    # reset, which for xterm is a steady block.
    case $term in
    # The cursor-style capability, or xterm's sequence where the terminal
    # obeys it without its description saying so.
    xterm-256color | rxvt-unicode-256color | xterm-kitty | mlterm) want='[3 q [1 q [3 q [0 q [?1049l' ;;
    screen) want='[34h [34l [34h' ;;  # no style: curs_set 1 and 2
    esac
    got=$(grep -aoE $'\e''\[([0-9] q|\?1049l|34[hl])' "$log" | tr -d '\033' | tr '\n' ' ' | sed 's/ $//')
    case $got in
    *"$want"*) ;;
    *) th_fail "cursor sequences under $term: $got, expected $want" ;;
    esac
    if [ "$term" = screen ]; then
        case $got in *' q'*) th_fail "a cursor style sent to screen: $got" ;; esac
    fi
    ;;
asks)
    # Only a terminal that takes xterm's cursor style is asked for the style
    # it has, and gets Escape before Alt keys for the run and its own setting
    # back at the end; the Linux console, vt100 and screen get none of it.
    command -v script >/dev/null 2>&1 || { echo "SKIP: script is not installed"; exit 77; }
    log=$TH_DIR/output
    th_run "$TH_DIR" script -qfc "$(th_quote "$probe") $(th_quote "$TH_DIR/keys")" "$log"
    th_wait_text "term_probe ready" || th_fail "the probe screen did not appear"
    expect_key 4800 Up
    th_keys q
    th_status >/dev/null || th_fail "the probe did not end"
    asked=$(grep -caF $'\eP$q q\e\\\e[c' "$log")
    alt=$(grep -aoE $'\e''\[\?1036[shr]' "$log" | tr -d '\033' | tr '\n' ' ')
    case $term in
    linux | vt100 | screen) want_asked=0 want_alt= ;;
    *) want_asked=1 want_alt='[?1036s [?1036h [?1036r ' ;;
    esac
    [ "$asked" = "$want_asked" ] || th_fail "asked for the cursor style $asked times under $term"
    [ "$alt" = "$want_alt" ] || th_fail "Alt's setting under $term: $alt, expected $want_alt"
    ;;
release)
    start_probe
    th_keys r
    key_count=1
    th_wait_text released || th_fail "no plain output after release"
    [ "$(th_alternate)" = 0 ] || th_fail "alternate screen on after release"
    th_expect_sane_terminal
    th_type hello
    th_keys Enter
    th_wait_text "term_probe ready" || th_fail "the screen was not taken again"
    [ "$(th_alternate)" = 1 ] || th_fail "alternate screen off after taking the screen again"
    expect_key 5000 Down
    th_keys q
    [ "$(th_status)" = 0 ] || th_fail "status after q"
    th_expect_sane_terminal
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "PASS: $case_name ($term)"
