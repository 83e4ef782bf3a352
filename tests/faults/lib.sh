# fwsetup-specific helpers of the black-box fault tests, on top of the
# real-terminal harness (tests/terminal/harness.sh):
#
#   . lib.sh
#   th_require strace              # exit 77 (skipped) when a tool is missing
#   th_start                       # $TH_DIR scratch folder, cleanup at exit
#   fl_folder NAME                 # a folder with a fresh sample fw.exe
#   th_run DIR COMMAND [ARGS...]   # the command in a new 80x25 pane
#   fl_edit; fl_save               # one setting changed, then saved
#   fl_check WHAT COMMAND...       # a failed check is counted, the test goes on
#   fl_finish                      # exit status from the count
#
# Needs FWSETUP and MAKE_SAMPLE (paths of the built programs) in the
# environment.

. "$(dirname "${BASH_SOURCE[0]}")/../terminal/harness.sh"

# strace says how it resolved a -P path: not an error.
TH_STDERR_NOISE='^strace: Requested path'
# A leak check cannot work under ptrace, and every run here ends on purpose.
export ASAN_OPTIONS=detect_leaks=0

# fl_folder NAME [SIZE]: $TH_DIR/NAME holding a fresh sample fw.exe (of SIZE
# bytes); prints the path.
fl_folder()
{
    local d="$TH_DIR/$1"
    rm -rf "$d"
    mkdir -p "$d" && "$MAKE_SAMPLE" "$d/fw.exe" ${2:+"$2"} || exit 1
    printf '%s\n' "$d"
}

# The program's help screen, passed with a key, then the form.
fl_past_help()
{
    th_wait_text "Hit any key now to continue" || return 1
    th_keys Space
    th_wait_text "Hit F10 when finished" || return 1
}

# In the form: an edit of "Parallel or Serial" begun with S, still open.
fl_edit_begin()
{
    th_keys Down Down S
    th_wait_text "Parallel or Serial (P/S):        ►S"
}

# The edit ended with Enter: the marker on the next line.
fl_edit_end()
{
    th_keys Enter
    th_wait_text "Printer Port # (1-3):            ►"
}

# Past the help screen, one setting changed: a save now makes new bytes.
fl_edit()
{
    fl_past_help && fl_edit_begin && fl_edit_end
}

# F10 and the default answer "Y": the save.
fl_save()
{
    th_keys F10
    th_wait_text "Save the modified FONTWREN program?" || return 1
    th_keys Enter
}

# Records a failed check and goes on; fl_finish decides the exit status.
fl_check()
{
    local what=$1
    shift
    if ! "$@"; then
        echo "FAIL: $what" >&2
        TH_FAILED=$((TH_FAILED + 1))
        return 1
    fi
    return 0
}

fl_finish()
{
    th_check_stderr
    if [ "$TH_FAILED" -ne 0 ]; then
        echo "$TH_FAILED check(s) failed" >&2
        exit 1
    fi
    exit 0
}
