#!/bin/bash
# fwsetup in a real terminal emulator: xterm on a virtual X display of its
# own, keys sent as X key events, the saved program file compared byte for
# byte and the terminal checked after the program has ended.
#   xterm_test.sh FWSETUP MAKE_SAMPLE_FW
# Exits 77 (skipped) where Xvfb, xterm or xdotool is missing.
for p in Xvfb xterm xdotool timeout cmp realpath; do
    if ! command -v "$p" >/dev/null 2>&1; then
        echo "SKIP: $p is not installed"
        exit 77
    fi
done
# The command runs in a scratch folder: absolute paths.
fwsetup=$(realpath -- "$1") || exit 2
make_sample=$(realpath -- "$2") || exit 2

dir=$(mktemp -d "${TMPDIR:-/tmp}/fwxterm.XXXXXX") || exit 1
xvfb_pid=
xterm_pid=
cleanup()
{
    [ -n "$xterm_pid" ] && kill "$xterm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail()
{
    echo "FAIL: $*" >&2
    if [ -s "$dir/xterm.log" ]; then
        echo "--- the last bytes xterm showed ---" >&2
        tail -c 600 "$dir/xterm.log" | cat -v >&2
        echo >&2
    fi
    exit 1
}

# wait_for SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds.
wait_for()
{
    local i limit=$(($1 * 20))
    shift
    for ((i = 0; i < limit; i++)); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# How often xterm has shown TEXT since it started.
shown_count()
{
    grep -aoF -- "$1" "$dir/xterm.log" 2>/dev/null | wc -l
}
shown_at_least()
{
    [ "$(shown_count "$2")" -ge "$1" ]
}

# The display: Xvfb picks a free number and writes it once it accepts
# clients, so parallel runs never meet. Only its own socket, no TCP.
unset DISPLAY XAUTHORITY WAYLAND_DISPLAY
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$dir/display" 2>"$dir/xvfb.err" &
xvfb_pid=$!
display_ready()
{
    kill -0 "$xvfb_pid" 2>/dev/null || return 0
    grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null
}
wait_for 30 display_ready && kill -0 "$xvfb_pid" 2>/dev/null ||
    fail "Xvfb did not start: $(cat "$dir/xvfb.err")"
export DISPLAY=":$(head -1 "$dir/display")"

# Around the program, with the cursor style STYLE set first ("-": xterm's
# own): the terminal settings, and what xterm reports of itself before and
# after, its cursor style (DECRQSS) and its modes (DECRQM): the alternate
# screen (1049), the cursor shown (25), the cursor keys (1) and Alt sending
# Escape (1036). Then the program's status.
#   in_xterm.sh DIR STYLE PROGRAM
cat >"$dir/in_xterm.sh" <<'EOF'
dir=$1
style=$2
shift 2
cd "$dir/work" || exit 1
[ "$style" = - ] || printf '\033[%s q' "$style"
report()
{
    local saved reply out i
    saved=$(stty -g)
    stty -echo -icanon min 1 time 0
    printf '\033P$q q\033\\'
    IFS= read -r -d '\' -t 5 reply
    out=$(printf '%s' "$reply" | tr -d '\033')
    printf '\033[?1049$p\033[?25$p\033[?1$p\033[?1036$p'
    for i in 1 2 3 4; do
        IFS= read -r -d y -t 5 reply || break
        out="$out ${reply#?}y"
    done
    stty "$saved"
    printf '%s\n' "$out" >"$1"
}
stty -a >"$dir/stty.before"
report "$dir/report.before"
printf '%s\n' "$TERM" >"$dir/term"
# Its number, for a signal.
bash -c 'echo $$ >"$1/pid"; shift; exec "$@"' in_xterm "$dir" "$@" 2>>"$dir/stderr"
echo $? >"$dir/status.new"
stty -a >"$dir/stty.after"
report "$dir/report.after"
mv "$dir/status.new" "$dir/status"
EOF

block_at=$((32768 + 0x1235))
# Bytes written at the block's offsets: patch FILE OFFSET 'printf format'.
patch()
{
    printf "$3" | dd of="$1" bs=1 seek=$((block_at + $2)) conv=notrunc status=none
}

# Sets $window once xterm's window is on the screen; also true once xterm
# has ended, since then it never will be.
xterm_mapped()
{
    kill -0 "$xterm_pid" 2>/dev/null || return 0
    window=$(xdotool search --onlyvisible --pid "$xterm_pid" 2>/dev/null | head -1)
    [ -n "$window" ]
}

# start_xterm NAME STYLE RESOURCE: fwsetup in a fresh sample folder, in an
# 80 x 25 xterm with its default resources but RESOURCE ("-": none), the
# cursor style STYLE set first ("-": xterm's own), up to the opening screen.
# Sets $work and $window.
start_xterm()
{
    rm -rf "$dir/work" "$dir/status" "$dir/report."* "$dir/pid" "$dir/stderr" "$dir/xterm.log"
    local resource=()
    [ "$3" = - ] || resource=(-xrm "$3")
    mkdir "$dir/work" || exit 1
    work=$dir/work
    "$make_sample" "$work/fw.exe" || exit 1
    cp "$work/fw.exe" "$dir/original.exe"
    mkdir -p "$dir/run"
    XDG_RUNTIME_DIR=$dir/run LC_ALL=C.UTF-8 \
        xterm -geometry 80x25 -u8 -l -lf "$dir/xterm.log" -title "fwsetup $1" "${resource[@]}" \
        -e bash "$dir/in_xterm.sh" "$dir" "$2" "$fwsetup" 2>"$dir/xterm.err" &
    xterm_pid=$!
    wait_for 30 xterm_mapped || fail "no xterm window: $(cat "$dir/xterm.err")"
    kill -0 "$xterm_pid" 2>/dev/null || fail "xterm ended at once: $(cat "$dir/xterm.err")"
    timeout 10 xdotool windowfocus --sync "$window" || fail "xterm did not take the focus"
    # The first screen is drawn from blank, so its texts reach xterm whole.
    wait_for 30 shown_at_least 1 "continue>" || fail "no opening screen"
}

# Keys as X key events from the XTEST extension, to the window with the
# focus: xterm takes them as typed (it ignores events sent to a window).
keys()
{
    xdotool key --clearmodifiers "$@" || fail "xdotool key $*"
}
type_text()
{
    xdotool type --clearmodifiers -- "$1" || fail "xdotool type $1"
}

# The program's end: its status (1 unless given), the terminal as it was
# (its settings, and all xterm reports of itself), the work file gone, and
# xterm closing once its command is done. What xterm reported before the run
# must be BEFORE, so that the case starts where it says.
#   expect_clean_end NAME BEFORE [STATUS]
expect_clean_end()
{
    wait_for 30 test -f "$dir/status" || fail "fwsetup did not end ($1)"
    [ "$(cat "$dir/status")" = "${3:-1}" ] || fail "status $(cat "$dir/status") ($1)"
    cmp -s "$dir/stty.before" "$dir/stty.after" ||
        fail "terminal settings changed ($1): $(diff "$dir/stty.before" "$dir/stty.after")"
    [ "$(cat "$dir/report.before")" = "$2" ] ||
        fail "xterm before the run ($1): $(cat -v "$dir/report.before"), expected $2"
    [ "$(cat "$dir/report.after")" = "$2" ] ||
        fail "xterm after the run ($1): $(cat -v "$dir/report.after"), before it $2"
    [ ! -s "$dir/stderr" ] || fail "error output ($1): $(cat "$dir/stderr")"
    [ ! -e "$work/fw.tmp" ] || fail "fw.tmp left ($1)"
    wait_for 10 eval '! kill -0 "$xterm_pid" 2>/dev/null' || fail "xterm stayed open ($1)"
    wait "$xterm_pid" 2>/dev/null
    xterm_pid=
}

expect_file()
{
    cmp "$work/fw.exe" "$1" || fail "fw.exe is not the original with the edits ($2)"
}

# What xterm reports at its defaults: a steady block, no alternate screen,
# the cursor shown, normal cursor keys, Alt not sending Escape.
defaults='P1$r2 q [?1049;2$y [?25;1$y [?1;2$y [?1036;2$y'

# 1: the hot key, a font path in insert mode, F1, a number; F10 and Y.
start_xterm keys - -
grep -q ' rows 25; columns 80;' "$dir/stty.before" || fail "not 80 x 25: $(head -1 "$dir/stty.before")"
keys space
# Hot key: Ctrl + Alt stepped on twice to L-Shift + Ctrl + Alt, then K.
keys space space Return k Return
# Line 2, then down to the main font path C:\FONTS\*.SFP: Insert opens it in
# insert mode, and MY goes in behind C:\.
keys Down Down Down Insert Right Right Right
type_text MY
keys Return
# Line 6: the help, and any key takes it away.
keys F1
wait_for 20 shown_at_least 2 "continue>" || fail "F1 did not show the help"
keys space
# Line 10, the first soft font ID: 250 typed over 100.
keys Down Down Down Down
type_text 250
keys Return F10 y Return
expect_clean_end "keys" "$defaults"
expected=$dir/expected.exe
cp "$dir/original.exe" "$expected"
patch "$expected" 10 '\372\000'
patch "$expected" 28 '\016\000'
patch "$expected" 30 '\045\000'
patch "$expected" 32 '\113\000'
patch "$expected" 54 '\\MYFONTS\\\000'
expect_file "$expected" "keys"

# 2: Alt+1 for F1 and Alt+0 for F10, around a printer memory of 1024: at
# xterm's defaults, where Alt sets the key's top bit, and where Alt sends
# Escape first (as in lxterminal and xfce4-terminal), there with a steady
# underline for a cursor.
while read -r name style resource before; do
    start_xterm "$name" "$style" "$resource"
    keys space alt+1
    wait_for 20 shown_at_least 2 "continue>" || fail "Alt+1 did not show the help ($name)"
    keys space End Up Up Up Up Up Up
    type_text 1024
    keys Return alt+0 y Return
    expect_clean_end "$name" "$before"
    cp "$dir/original.exe" "$expected"
    patch "$expected" 44 '\000\004'
    expect_file "$expected" "$name"
done <<'ROWS'
alt-keys - - P1$r2 q [?1049;2$y [?25;1$y [?1;2$y [?1036;2$y
alt-keys-escape 4 XTerm*metaSendsEscape:true P1$r4 q [?1049;2$y [?25;1$y [?1;2$y [?1036;1$y
ROWS

# 3: a signal while the form is up: the terminal as it was all the same.
start_xterm signal 4 -
keys space
wait_for 20 shown_at_least 1 "Main disk drive path" || fail "no form before the signal"
kill -TERM "$(cat "$dir/pid")" || fail "no fwsetup to signal"
expect_clean_end signal 'P1$r4 q [?1049;2$y [?25;1$y [?1;2$y [?1036;2$y' 143
expect_file "$dir/original.exe" signal

echo "PASS: fwsetup in xterm ($(cat "$dir/term"))"
