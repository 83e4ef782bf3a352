#!/bin/bash
# Signals and a crash while fwsetup holds a real terminal (tmux, under dash).
# Afterwards the terminal must be out of the alternate screen with icrnl,
# icanon and echo back, the exit status that of the signal (128 + n),
# fw.exe untouched and no fw.tmp.
. "$(dirname "$0")/lib.sh"
th_require
th_start

tested=0

# Brings a run to PLACE: help, form, edit (a setting half typed) or question
# (the save question, after a setting was changed).
go_to()
{
    case $1 in
    help) th_wait_text "Hit any key now to continue" ;;
    form) fl_past_help ;;
    edit) fl_past_help && fl_edit_begin ;;
    question)
        fl_edit && th_keys F10 && th_wait_text "Save the modified FONTWREN program?"
        ;;
    esac
}

# after NAME DIR INODE SHA STATUS: the checks every signal case shares.
after()
{
    local name=$1 d=$2 ino=$3 sha=$4 want=$5 status
    status=$(th_status)
    fl_check "$name: exit status $status, not $want" [ "$status" = "$want" ]
    fl_check "$name: still on the alternate screen" [ "$(th_alternate)" = 0 ]
    local flags
    flags=$(th_tty_flags)
    fl_check "$name: terminal left '$flags'" [ "$flags" = "icrnl icanon echo" ]
    fl_check "$name: fw.exe changed" [ -f "$d/fw.exe" ] &&
        fl_check "$name: fw.exe bytes changed" [ "$(th_sha "$d/fw.exe")" = "$sha" ] &&
        fl_check "$name: fw.exe replaced" [ "$(th_inode "$d/fw.exe")" = "$ino" ]
    fl_check "$name: fw.tmp left behind" [ ! -e "$d/fw.tmp" ]
    echo "$name: status $status, alternate screen $(th_alternate), terminal '$flags'"
    tested=$((tested + 1))
}

# signal_case PLACE SIGNAL: kill -s SIGNAL while fwsetup shows PLACE.
signal_case()
{
    local place=$1 sig=$2 name="$1_$2" d ino sha pid
    d=$(fl_folder "$name")
    ino=$(th_inode "$d/fw.exe")
    sha=$(th_sha "$d/fw.exe")
    th_run "$d" "$FWSETUP"
    pid=$(th_pid)
    if ! go_to "$place" || [ ! -e "$d/fw.tmp" ]; then
        echo "FAIL: $name: did not reach the $place with a work file" >&2
        th_show_screen
        TH_FAILED=$((TH_FAILED + 1))
        return
    fi
    kill -s "$sig" "$pid"
    after "$name" "$d" "$ino" "$sha" $((128 + $(kill -l "$sig")))
}

# crash_case PLACE: the test build hit with F12 there (SIGSEGV).
crash_case()
{
    local place=$1 name="$1_crash" d ino sha
    d=$(fl_folder "$name")
    ino=$(th_inode "$d/fw.exe")
    sha=$(th_sha "$d/fw.exe")
    th_run "$d" "$FWSETUP_CRASH"
    if ! go_to "$place" || [ ! -e "$d/fw.tmp" ]; then
        echo "FAIL: $name: did not reach the $place with a work file" >&2
        th_show_screen
        TH_FAILED=$((TH_FAILED + 1))
        return
    fi
    th_keys F12
    after "$name" "$d" "$ino" "$sha" 139
}

for place in help form edit question; do
    for sig in INT TERM HUP QUIT; do
        signal_case $place $sig
    done
    crash_case $place
done

# The terminal itself goes away (its window is closed) while the form is
# shown: the program must end by itself and still remove fw.tmp.
d=$(fl_folder hangup)
sha=$(th_sha "$d/fw.exe")
th_run "$d" "$FWSETUP"
pid=$(th_pid)
if fl_past_help; then
    th_end_run
    i=0
    while kill -0 "$pid" 2>/dev/null && [ $i -lt 500 ]; do
        sleep 0.02
        i=$((i + 1))
    done
    fl_check "hangup: the program is still running" eval "! kill -0 $pid 2>/dev/null"
    fl_check "hangup: fw.tmp left behind" [ ! -e "$d/fw.tmp" ]
    fl_check "hangup: fw.exe changed" [ "$(th_sha "$d/fw.exe")" = "$sha" ]
    echo "hangup: the program ended, fw.tmp $([ -e "$d/fw.tmp" ] && echo left || echo removed)"
    tested=$((tested + 1))
else
    echo "FAIL: hangup: the form did not come" >&2
    TH_FAILED=$((TH_FAILED + 1))
fi

# Ctrl-C typed in the form is a key like any other the form does not take:
# the bell, and the program goes on to a normal save.
d=$(fl_folder ctrl_c)
ino=$(th_inode "$d/fw.exe")
th_run "$d" "$FWSETUP"
if fl_past_help; then
    bells=$(th_bells)
    th_keys C-c
    fl_check "ctrl_c: no bell" th_wait_bells $((bells + 1))
    fl_check "ctrl_c: the form went away" th_wait_text "Hit F10 when finished"
    fl_check "ctrl_c: the program ended" [ ! -f "$TH_DIR/status" ]
    # The error tone throws away keys typed while it sounds.
    th_press_until F10 "Save the modified FONTWREN program?" 20
    th_keys Enter
    status=$(th_status)
    fl_check "ctrl_c: exit status $status, not 1" [ "$status" = 1 ]
    fl_check "ctrl_c: fw.exe not replaced" [ "$(th_inode "$d/fw.exe")" != "$ino" ]
    fl_check "ctrl_c: fw.tmp left behind" [ ! -e "$d/fw.tmp" ]
    echo "ctrl_c: bells $bells -> $(th_bells), status $status"
else
    echo "FAIL: ctrl_c: the form did not come" >&2
    TH_FAILED=$((TH_FAILED + 1))
fi

echo "signal cases: $tested"
fl_finish
