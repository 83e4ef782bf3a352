# Real-terminal test harness: programs run in a private tmux server, keys
# are sent by name and the pane is read back as text. Source it from bash:
#
#   . harness.sh
#   th_require [TOOL...]         # exit 77 (skipped) without tmux, dash, stty or TOOL
#   th_start                     # scratch folder $TH_DIR, cleanup at exit
#   th_run "$dir" ./prog args... # 80x25, or TH_COLS=79 TH_ROWS=25 th_run ...
#   th_wait_text "ready" || th_fail "no screen"
#   th_keys F1 Down Enter        # tmux key names; th_type 'literal text'
#   th_status                    # exit status once the program has ended
#   th_bells; th_alternate; th_tty_flags; th_pid; th_signal TERM
#   th_run_beside b DIR ./prog    # a second program, in a second terminal
#   th_in b th_keys F10           # any helper, aimed at that one
#
# Each run gets its own server, ended by the next run or at exit. The
# program runs under dash, which (unlike bash) leaves the terminal as the
# program left it, and the pane stays open after it ends so that its
# terminal can still be inspected. Its error output goes to a file: on the
# terminal it would vanish with the alternate screen. Any such output is a
# failure of the test.

TH_FAILED=0
TH_RUNS=0
TH_SOCK=
TH_BESIDE=
# Printed by the pane's shell after the command, at the start of a line
# wherever a killed command left the cursor: once the pane shows it,
# everything the command wrote is on the screen too.
TH_END="-- run ended --"

th_require()
{
    local p
    for p in tmux dash stty "$@"; do
        if ! command -v "$p" >/dev/null 2>&1; then
            echo "SKIP: $p is not installed"
            exit 77
        fi
    done
}

th_start()
{
    TH_DIR=$(mktemp -d "${TMPDIR:-/tmp}/fwterm.XXXXXX") || exit 1
    # strace matches descriptors against the resolved path.
    TH_DIR=$(cd "$TH_DIR" && pwd -P)
    mkdir "$TH_DIR/run" || exit 1
    # The resident program's lock lives here: a loaded one elsewhere is no matter.
    export XDG_RUNTIME_DIR="$TH_DIR/run"
    trap 'th_stop; [ "$TH_FAILED" = 0 ] || exit 1' EXIT
    trap 'exit 1' INT TERM HUP
}

# The current session's server: each program has a server of its own, as
# if in a terminal of its own.
th_sock()
{
    if [ "$(th_pane)" = t ]; then
        echo "$TH_SOCK"
    else
        echo "${TH_SOCK}_$(th_pane)"
    fi
}

th_tmux()
{
    tmux -L "$(th_sock)" -f /dev/null "$@"
}

# Ends the current run's server: the pane's terminal goes away.
th_end_run()
{
    [ -n "$TH_SOCK" ] || return 0
    local name
    for name in t $TH_BESIDE; do
        TH_PANE=$name th_tmux kill-server >/dev/null 2>&1
        # The server leaves its socket behind.
        rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$(TH_PANE=$name th_sock)"
    done
    TH_SOCK=
    TH_BESIDE=
}

th_stop()
{
    th_end_run
    if [ -n "$TH_DIR" ]; then
        th_check_stderr
        rm -rf "$TH_DIR"
    fi
    TH_DIR=
}

# Counts error output of the last run as a failure. Lines matching
# TH_STDERR_NOISE (a grep pattern) are not errors.
th_check_stderr()
{
    [ -s "$TH_DIR/stderr" ] || return 0
    if grep -qv -e "${TH_STDERR_NOISE:-^$}" "$TH_DIR/stderr"; then
        echo "FAIL: error output of run $TH_RUNS:" >&2
        cat "$TH_DIR/stderr" >&2
        TH_FAILED=$((TH_FAILED + 1))
    fi
    rm -f "$TH_DIR/stderr"
}

# One word quoted for a shell.
th_quote()
{
    printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}

# The program the helpers aim at: t, the one th_run starts, unless th_in
# names another.
th_pane()
{
    echo "${TH_PANE:-t}"
}

# th_in NAME COMMAND...: COMMAND (a helper) aimed at the program NAME.
th_in()
{
    local TH_PANE=$1
    shift
    "$@"
}

# th_file FILE: $TH_DIR/FILE for program t, $TH_DIR/NAME.FILE for the others.
th_file()
{
    if [ "$(th_pane)" = t ]; then
        echo "$TH_DIR/$1"
    else
        echo "$TH_DIR/$(th_pane).$1"
    fi
}

# th_write_script DIR COMMAND [ARGS...]: the shell script of the current
# program's pane; prints its path.
th_write_script()
{
    local dir=$1 cmd="" w status pid script
    shift
    for w in "$@"; do
        cmd="$cmd $(th_quote "$w")"
    done
    status=$(th_file status)
    pid=$(th_file pid)
    script=$(th_file run.sh)
    rm -f "$status" "$pid"
    cat >"$script" <<EOF
ulimit -c 0
cd $(th_quote "$dir") || exit 1
export TERM=$(th_quote "${TH_TERM:-tmux-256color}") LANG=C.UTF-8
export XDG_RUNTIME_DIR=$(th_quote "$XDG_RUNTIME_DIR")
TH_ERR=$(th_quote "$TH_DIR/stderr") dash -c 'echo \$\$ >"\$0"; exec "\$@" 2>>"\$TH_ERR"' $(th_quote "$pid")$cmd
echo \$? >$(th_quote "$status.new")
mv $(th_quote "$status.new") $(th_quote "$status")
printf '\\r\\033[K%s\\r\\n' '$TH_END'
exec sleep 600
EOF
    echo "$script"
}

# th_run DIR COMMAND [ARGS...]: the command in DIR, in a new server's pane of
# exactly TH_COLS x TH_ROWS (80 x 25) with TERM=$TH_TERM (tmux-256color) and
# LANG=C.UTF-8. $TH_DIR/pid gets its process id, $TH_DIR/status its status.
th_run()
{
    th_end_run
    th_check_stderr
    TH_RUNS=$((TH_RUNS + 1))
    TH_SOCK="fwterm_$$_${TH_RUNS}_$RANDOM"
    : >"$TH_DIR/bells"
    TH_PANE=t th_start_server "$(TH_PANE=t th_write_script "$@")"
}

# th_start_server SCRIPT: the current program's server, running SCRIPT.
th_start_server()
{
    local script=$1
    # window-size must follow new-session: set earlier, it stops the server.
    th_tmux start-server \; set -g remain-on-exit on \; set -s escape-time 10 \
        \; set -g bell-action any \; set -g visual-bell off \; set -g monitor-bell on \
        \; set-hook -g alert-bell "run-shell 'echo bell >> $TH_DIR/bells'" \
        \; new-session -d -s t -x "${TH_COLS:-80}" -y "${TH_ROWS:-25}" -e LANG=C.UTF-8 \
        "dash $script" \; set -g window-size manual
}

# th_run_beside NAME DIR COMMAND [ARGS...]: like th_run, but beside the
# program already running, in a second terminal (a server of its own) that
# ends with the current run. th_in NAME aims the helpers at it.
th_run_beside()
{
    local name=$1
    shift
    TH_BESIDE="$TH_BESIDE $name"
    TH_PANE=$name th_start_server "$(TH_PANE=$name th_write_script "$@")"
}

# Keys by tmux name (F1, Up, BSpace, C-c, M-x, KP7 ...), sent in one go.
th_keys()
{
    th_tmux send-keys -t t "$@"
}

# Literal text.
th_type()
{
    th_tmux send-keys -t t -l "$1"
}

# The pane as text: one line per row, trailing blanks trimmed.
th_screen()
{
    th_tmux capture-pane -p -t t
}

# Row N (0-based) of the pane.
th_row()
{
    th_screen | sed -n "$(($1 + 1))p"
}

th_show_screen()
{
    echo "--- screen ---" >&2
    th_screen >&2 2>/dev/null
    echo "--------------" >&2
}

th_fail()
{
    echo "FAIL: $*" >&2
    th_show_screen
    exit 1
}

# th_poll SECONDS COMMAND...: runs COMMAND every 20 ms until it gives 0;
# 1 after SECONDS or once it gives 2 (no use waiting longer).
th_poll()
{
    local limit=$(($1 * 50)) i=0 r
    shift
    while [ $i -lt $limit ]; do
        "$@"
        r=$?
        [ $r = 0 ] && return 0
        [ $r = 2 ] && return 1
        sleep 0.02
        i=$((i + 1))
    done
    return 1
}

# 0 when the pane shows TEXT, 2 when it never will: the command has ended.
th_shown()
{
    local screen
    screen=$(th_screen 2>/dev/null) || return 2
    grep -qF -- "$1" <<<"$screen" && return 0
    grep -qF -- "$TH_END" <<<"$screen" && return 2
    return 1
}

th_gone()
{
    ! th_screen 2>/dev/null | grep -qF -- "$1"
}

# Polls until the pane shows TEXT; 1 once the command has ended without it,
# or after SECONDS (default 20).
th_wait_text()
{
    th_poll "${2:-20}" th_shown "$1"
}

# Polls until the pane no longer shows TEXT.
th_wait_gone()
{
    th_poll "${2:-20}" th_gone "$1"
}

# Polls until two captures in a row are the same, and prints it.
th_stable_screen()
{
    local a b i=0
    a=$(th_screen)
    while [ $i -lt 500 ]; do
        sleep 0.05
        b=$(th_screen)
        [ "$a" = "$b" ] && break
        a=$b
        i=$((i + 1))
    done
    printf '%s\n' "$b"
}

# Sends KEY until the pane shows TEXT, at most TRIES (10) times: a key that
# arrives while an error tone is still sounding is thrown away as typed ahead.
th_press_until()
{
    local i
    for ((i = 0; i < ${3:-10}; i++)); do
        th_keys "$1"
        th_wait_text "$2" 1 && return 0
    done
    return 1
}

# The command's exit status once it has ended and all it wrote is on the
# screen; "none" and 1 after SECONDS (default 20).
th_status()
{
    if th_poll "${1:-20}" th_ended; then
        cat "$(th_file status)"
    else
        echo none
        return 1
    fi
}

th_ended()
{
    [ -f "$(th_file status)" ] && th_screen 2>/dev/null | grep -qF -- "$TH_END"
}

# The process id of the command (dash execs it, so this is the program).
th_pid()
{
    th_poll 10 test -s "$(th_file pid)"
    cat "$(th_file pid)"
}

# Sends a signal (INT, TERM, HUP, ...) to the program in the pane.
th_signal()
{
    local pid
    pid=$(th_pid)
    [ -n "$pid" ] || return 1
    kill -s "$1" "$pid"
}

th_resize()
{
    th_tmux resize-window -t t -x "$1" -y "$2"
}

# Bells the pane has rung so far.
th_bells()
{
    wc -l <"$TH_DIR/bells" | tr -d ' '
}

# Polls until at least N bells have rung.
th_wait_bells()
{
    th_poll "${2:-10}" th_bells_at_least "$1"
}

th_bells_at_least()
{
    [ "$(th_bells)" -ge "$1" ] 2>/dev/null || return 1
}

# 1 while the pane shows the alternate screen, else 0.
th_alternate()
{
    th_tmux display -p -t t '#{alternate_on}'
}

# The pane's terminal flags that a full-screen program changes, as stty
# prints them: "icrnl icanon echo" when the terminal is sane.
th_tty_flags()
{
    stty -F "$(th_tmux display -p -t t '#{pane_tty}')" -a |
        tr ' ' '\n' | grep -xE -- '-?(icrnl|icanon|echo)' | tr '\n' ' ' | sed 's/ $//'
}

# Fails unless the program gave the terminal back as it found it.
th_expect_sane_terminal()
{
    [ "$(th_alternate)" = 0 ] || th_fail "the alternate screen is still on"
    local flags
    flags=$(th_tty_flags)
    [ "$flags" = "icrnl icanon echo" ] || th_fail "terminal left with: $flags"
}

th_inode() { stat -c %i "$1"; }
th_sha() { sha256sum <"$1" | cut -d' ' -f1; }
