# Real-terminal test harness: programs run in a private tmux server, keys
# are sent by name and the pane is read back as text. Source it from bash:
#
#   . harness.sh
#   th_require                   # exit 77 (skipped) without tmux or dash
#   th_start                     # private server name, scratch folder $TH_DIR
#   th_run 80 25 tmux-256color "$dir" ./prog args...
#   th_wait_text "ready" || th_fail "no screen"
#   th_keys F1 Down Enter        # tmux key names; th_type 'literal text'
#   th_status                    # exit status once the program has ended
#   th_bells; th_alternate; th_tty_flags
#
# The program runs under dash, which (unlike bash) leaves the terminal as
# the program left it, and the pane stays open after it ends so that its
# terminal can still be inspected. th_start arranges for the server and the
# scratch folder to go at exit.

th_require()
{
    for p in tmux dash stty; do
        if ! command -v "$p" >/dev/null 2>&1; then
            echo "SKIP: $p is not installed"
            exit 77
        fi
    done
}

th_start()
{
    TH_DIR=$(mktemp -d "${TMPDIR:-/tmp}/fwterm.XXXXXX") || exit 1
    TH_SOCK="fwterm_$$_$RANDOM"
    TH_BELLS="$TH_DIR/bells"
    : >"$TH_BELLS"
    trap th_stop EXIT
}

th_tmux()
{
    tmux -L "$TH_SOCK" -f /dev/null "$@"
}

th_stop()
{
    th_tmux kill-server >/dev/null 2>&1
    # The server leaves its socket behind.
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$TH_SOCK"
    [ -n "$TH_DIR" ] && rm -rf "$TH_DIR"
    TH_DIR=
}

# One word quoted for a shell.
th_quote()
{
    printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}

# th_run COLS ROWS TERM DIR COMMAND [ARGS...]: the command in DIR, in a pane
# of exactly COLS x ROWS with TERM and LANG=C.UTF-8. One program per test.
th_run()
{
    local cols=$1 rows=$2 term=$3 dir=$4
    shift 4
    local cmd="" w
    for w in "$@"; do
        cmd="$cmd $(th_quote "$w")"
    done
    rm -f "$TH_DIR/status"
    cat >"$TH_DIR/run.sh" <<EOF
ulimit -c 0
cd $(th_quote "$dir") || exit 1
TERM=$(th_quote "$term") LANG=C.UTF-8 $cmd
echo \$? >$(th_quote "$TH_DIR/status.new")
mv $(th_quote "$TH_DIR/status.new") $(th_quote "$TH_DIR/status")
exec sleep 86400
EOF
    # window-size must follow new-session: set earlier, it stops the server.
    th_tmux start-server \; set -g remain-on-exit on \; set -s escape-time 10 \
        \; set -g bell-action any \; set -g visual-bell off \; set -g monitor-bell on \
        \; set-hook -g alert-bell "run-shell 'echo bell >> $TH_BELLS'" \
        \; new-session -d -s t -x "$cols" -y "$rows" -e LANG=C.UTF-8 "dash $TH_DIR/run.sh" \
        \; set -g window-size manual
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

th_fail()
{
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    th_screen >&2
    echo "--------------" >&2
    exit 1
}

# Polls until the pane shows TEXT; 1 after SECONDS (default 10).
th_wait_text()
{
    local text=$1 limit=$(((${2:-10}) * 50)) i=0
    while [ $i -lt $limit ]; do
        th_screen 2>/dev/null | grep -qF -- "$text" && return 0
        th_tmux has-session -t t 2>/dev/null || return 1
        sleep 0.02
        i=$((i + 1))
    done
    return 1
}

# Polls until the pane no longer shows TEXT.
th_wait_gone()
{
    local text=$1 limit=$(((${2:-10}) * 50)) i=0
    while [ $i -lt $limit ]; do
        th_screen 2>/dev/null | grep -qF -- "$text" || return 0
        sleep 0.02
        i=$((i + 1))
    done
    return 1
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

# The exit status of the command once it has ended; empty after SECONDS.
th_status()
{
    local limit=$(((${1:-10}) * 50)) i=0
    while [ $i -lt $limit ]; do
        if [ -f "$TH_DIR/status" ]; then
            cat "$TH_DIR/status"
            return 0
        fi
        sleep 0.02
        i=$((i + 1))
    done
    return 1
}

# Bells the pane has rung so far.
th_bells()
{
    wc -l <"$TH_BELLS" | tr -d ' '
}

# Polls until at least N bells have rung.
th_wait_bells()
{
    local n=$1 limit=$(((${2:-10}) * 50)) i=0
    while [ $i -lt $limit ]; do
        [ "$(th_bells)" -ge "$n" ] && return 0
        sleep 0.02
        i=$((i + 1))
    done
    return 1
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

# The process id of the program running in the pane (the shell's child).
th_pid()
{
    local shell
    shell=$(th_tmux display -p -t t '#{pane_pid}')
    pgrep -P "$shell" | head -1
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
