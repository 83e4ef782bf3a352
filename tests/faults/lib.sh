# Shared by the black-box fault tests: fwsetup runs in a private tmux server
# under dash, one server per run, in a scratch folder that goes at exit.
#
#   . lib.sh
#   fl_require tmux dash strace    # exit 77 (skipped) when one is missing
#   fl_start                       # $FL_DIR scratch folder, cleanup at exit
#   fl_folder NAME                 # a folder with a fresh sample fw.exe
#   fl_run DIR COMMAND [ARGS...]   # the command in a new 80x25 pane
#   fl_wait_text TEXT              # 0 once shown, 1 if the run ended first
#   fl_edit; fl_save               # one setting changed, then saved
#   fl_keys F10 Enter; fl_status; fl_screen; fl_alternate; fl_tty_flags
#
# The pane's shell runs the command and then sleeps, so its terminal stays
# open and can be read after the program has gone: dash leaves the terminal
# as the program left it, where an interactive bash would repair it.
#
# Needs FWSETUP and MAKE_SAMPLE (paths of the built programs) in the
# environment.

FL_FAILED=0
FL_RUNS=0
# Printed by the pane's shell after the command, at the start of a line
# wherever a killed command left the cursor: once the pane shows it,
# everything the command wrote is on the screen too.
FL_END="-- run ended --"

fl_require()
{
    local p
    for p in "$@"; do
        if ! command -v "$p" >/dev/null 2>&1; then
            echo "SKIP: $p is not installed"
            exit 77
        fi
    done
}

fl_start()
{
    FL_DIR=$(mktemp -d "${TMPDIR:-/tmp}/fwfaults.XXXXXX") || exit 1
    # fd calls are matched by strace against the resolved path.
    FL_DIR=$(cd "$FL_DIR" && pwd -P)
    mkdir "$FL_DIR/run" || exit 1
    export XDG_RUNTIME_DIR="$FL_DIR/run"
    FL_SOCK=
    trap fl_stop EXIT
    trap 'exit 1' INT TERM HUP
    # A leak check cannot work under ptrace, and every run here ends on purpose.
    export ASAN_OPTIONS=detect_leaks=0
}

fl_tmux()
{
    tmux -L "$FL_SOCK" -f /dev/null "$@"
}

# A sanitizer report or any other error output of the last run is a
# failure: on the terminal it would vanish with the alternate screen.
fl_check_stderr()
{
    [ -f "$FL_DIR/stderr" ] || return 0
    # strace says how it resolved a -P path: not an error.
    if grep -qv '^strace: Requested path' "$FL_DIR/stderr"; then
        echo "FAIL: error output of run $FL_RUNS:" >&2
        cat "$FL_DIR/stderr" >&2
        FL_FAILED=$((FL_FAILED + 1))
        rm -f "$FL_DIR/stderr"
    fi
}

fl_end_run()
{
    if [ -n "$FL_SOCK" ]; then
        fl_tmux kill-server >/dev/null 2>&1
        FL_SOCK=
    fi
}

fl_stop()
{
    fl_end_run
    [ -n "$FL_DIR" ] && fl_check_stderr
    [ -n "$FL_DIR" ] && rm -rf "$FL_DIR"
    FL_DIR=
}

# fl_folder NAME [SIZE]: $FL_DIR/NAME holding a fresh sample fw.exe (of SIZE
# bytes); prints the path.
fl_folder()
{
    local d="$FL_DIR/$1"
    rm -rf "$d"
    mkdir -p "$d" && "$MAKE_SAMPLE" "$d/fw.exe" ${2:+"$2"} || exit 1
    printf '%s\n' "$d"
}

fl_quote()
{
    printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}

# fl_run DIR COMMAND [ARGS...]: starts the command in DIR in a new server.
# $FL_DIR/pid gets the command's process id, $FL_DIR/status its exit status.
fl_run()
{
    local dir=$1 cmd="" w
    shift
    for w in "$@"; do
        cmd="$cmd $(fl_quote "$w")"
    done
    fl_end_run
    FL_RUNS=$((FL_RUNS + 1))
    FL_SOCK="fwfaults_$$_${FL_RUNS}_$RANDOM"
    fl_check_stderr
    rm -f "$FL_DIR/status" "$FL_DIR/pid" "$FL_DIR/bells" "$FL_DIR/stderr"
    : >"$FL_DIR/bells"
    cat >"$FL_DIR/run.sh" <<EOF
ulimit -c 0
cd $(fl_quote "$dir") || exit 1
export TERM=tmux-256color LANG=C.UTF-8
# The resident program's lock lives here: a loaded one elsewhere is no matter.
export XDG_RUNTIME_DIR=$(fl_quote "$FL_DIR/run")
FL_ERR=$(fl_quote "$FL_DIR/stderr") dash -c 'echo \$\$ >"\$0"; exec "\$@" 2>>"\$FL_ERR"' $(fl_quote "$FL_DIR/pid")$cmd
echo \$? >$(fl_quote "$FL_DIR/status.new")
mv $(fl_quote "$FL_DIR/status.new") $(fl_quote "$FL_DIR/status")
printf '\\r\\033[K%s\\r\\n' '$FL_END'
exec sleep 600
EOF
    # window-size must follow new-session: set before it, it stops the server.
    fl_tmux start-server \; set -g remain-on-exit on \; set -s escape-time 10 \
        \; set -g bell-action any \; set -g visual-bell off \; set -g monitor-bell on \
        \; set-hook -g alert-bell "run-shell 'echo bell >> $FL_DIR/bells'" \
        \; new-session -d -s t -x 80 -y 25 -e LANG=C.UTF-8 "dash $FL_DIR/run.sh" \
        \; set -g window-size manual
}

fl_keys()
{
    fl_tmux send-keys -t t "$@"
}

fl_screen()
{
    fl_tmux capture-pane -p -t t
}

# Polls until the pane shows TEXT; 1 once the command has ended without it,
# or after SECONDS (default 20).
fl_wait_text()
{
    local i=0 limit=$(((${2:-20}) * 50)) screen
    while [ $i -lt $limit ]; do
        screen=$(fl_screen 2>/dev/null)
        grep -qF -- "$1" <<<"$screen" && return 0
        grep -qF -- "$FL_END" <<<"$screen" && return 1
        sleep 0.02
        i=$((i + 1))
    done
    return 1
}

# The command's exit status once it has ended and all it wrote is on the
# screen; "none" after 20 seconds.
fl_status()
{
    local i=0
    while [ $i -lt 1000 ]; do
        if [ -f "$FL_DIR/status" ] && fl_screen 2>/dev/null | grep -qF -- "$FL_END"; then
            cat "$FL_DIR/status"
            return 0
        fi
        sleep 0.02
        i=$((i + 1))
    done
    echo none
}

fl_pid()
{
    local i=0
    while [ $i -lt 500 ] && [ ! -s "$FL_DIR/pid" ]; do
        sleep 0.02
        i=$((i + 1))
    done
    cat "$FL_DIR/pid"
}

fl_bells()
{
    wc -l <"$FL_DIR/bells" | tr -d ' '
}

fl_wait_bells()
{
    local i=0
    while [ $i -lt 500 ]; do
        [ "$(fl_bells)" -ge "$1" ] && return 0
        sleep 0.02
        i=$((i + 1))
    done
    return 1
}

fl_alternate()
{
    fl_tmux display -p -t t '#{alternate_on}'
}

# "icrnl icanon echo" when the pane's terminal is sane.
fl_tty_flags()
{
    stty -F "$(fl_tmux display -p -t t '#{pane_tty}')" -a |
        tr ' ' '\n' | grep -xE -- '-?(icrnl|icanon|echo)' | tr '\n' ' ' | sed 's/ $//'
}

# The program's help screen, passed with a key, then the form.
fl_past_help()
{
    fl_wait_text "Hit any key now to continue" || return 1
    fl_keys Space
    fl_wait_text "Hit F10 when finished" || return 1
}

# In the form: an edit of "Parallel or Serial" begun with S, still open.
fl_edit_begin()
{
    fl_keys Down Down S
    fl_wait_text "Parallel or Serial (P/S):        ►S"
}

# The edit ended with Enter: the marker on the next line.
fl_edit_end()
{
    fl_keys Enter
    fl_wait_text "Printer Port # (1-3):            ►"
}

# Past the help screen, one setting changed: a save now makes new bytes.
fl_edit()
{
    fl_past_help && fl_edit_begin && fl_edit_end
}

# F10 and the default answer "Y": the save.
fl_save()
{
    fl_keys F10
    fl_wait_text "Save the modified FONTWREN program?" || return 1
    fl_keys Enter
}

# Records a failed check and goes on; the summary decides the exit status.
fl_check()
{
    local what=$1
    shift
    if ! "$@"; then
        echo "FAIL: $what" >&2
        FL_FAILED=$((FL_FAILED + 1))
        return 1
    fi
    return 0
}

fl_show_screen()
{
    echo "--- screen ---" >&2
    fl_screen >&2 2>/dev/null
    echo "--------------" >&2
}

fl_finish()
{
    fl_check_stderr
    if [ "$FL_FAILED" -ne 0 ]; then
        echo "$FL_FAILED check(s) failed" >&2
        exit 1
    fi
    exit 0
}

fl_inode() { stat -c %i "$1"; }
fl_sha() { sha256sum <"$1" | cut -d' ' -f1; }
