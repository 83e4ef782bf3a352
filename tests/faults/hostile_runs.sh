#!/bin/bash
# Hostile ways of starting the built fwsetup: an argument of 10,000
# characters, no terminal at all, and standard input or output that is not
# a terminal.
. "$(dirname "$0")/lib.sh"
th_require setsid timeout
th_start

# first_chunk_kept NAME DIR: fw.tmp holds the first 32 KiB of fw.exe, as the
# work file is left when the screen cannot be used.
first_chunk_kept()
{
    fl_check "$1: no fw.tmp" [ -f "$2/fw.tmp" ] &&
        fl_check "$1: fw.tmp is not the first chunk" \
            cmp -s "$2/fw.tmp" <(head -c 32768 "$2/fw.exe")
}

# A 10,000-character argument is one the form ignores, as every argument
# list but "-q" and the scripting interface's: the form comes and ends as
# usual.
d=$(fl_folder long_argument)
ino=$(th_inode "$d/fw.exe")
long=$(head -c 10000 /dev/zero | tr '\0' 'x')
th_run "$d" "$FWSETUP" "$long"
if fl_past_help; then
    th_keys F10
    th_wait_text "Save the modified FONTWREN program?" && th_keys N Enter
fi
status=$(th_status)
fl_check "long_argument: exit status $status, not 1" [ "$status" = 1 ]
fl_check "long_argument: fw.exe replaced" [ "$(th_inode "$d/fw.exe")" = "$ino" ]
fl_check "long_argument: fw.tmp left" [ ! -e "$d/fw.tmp" ]
echo "long_argument: the form, status $status"

# Begun with "--", it is no option of the scripting interface: the usage
# text on standard error, status 2, no screen and no file touched.
th_run "$d" "$FWSETUP" "--$long"
status=$(th_status)
fl_check "long_option: exit status $status, not 2" [ "$status" = 2 ]
fl_check "long_option: no usage text" grep -q "^Usage: fwsetup \[-q\]" "$TH_DIR/stderr"
rm -f "$TH_DIR/stderr"
fl_check "long_option: the form came" eval '! th_screen | grep -q "Hit any key now to continue"'
fl_check "long_option: fw.exe replaced" [ "$(th_inode "$d/fw.exe")" = "$ino" ]
fl_check "long_option: fw.tmp made" [ ! -e "$d/fw.tmp" ]
echo "long_option: the usage text, status $status"

# No terminal at all: the message, status 1, the first chunk in fw.tmp.
d=$(fl_folder no_terminal)
sha=$(th_sha "$d/fw.exe")
(cd "$d" && setsid timeout -k 5 20 "$FWSETUP" </dev/null >"$TH_DIR/out" 2>"$TH_DIR/err")
status=$?
fl_check "no_terminal: exit status $status, not 1" [ "$status" = 1 ]
fl_check "no_terminal: output '$(cat "$TH_DIR/out")'" \
    [ "$(cat "$TH_DIR/out")" = "Sorry, we're in the wrong video mode" ]
fl_check "no_terminal: error output '$(cat "$TH_DIR/err")'" [ ! -s "$TH_DIR/err" ]
fl_check "no_terminal: fw.exe changed" [ "$(th_sha "$d/fw.exe")" = "$sha" ]
first_chunk_kept no_terminal "$d"
echo "no_terminal: status $status, $(cat "$TH_DIR/out"), fw.tmp $(stat -c %s "$d/fw.tmp") bytes"

# In a terminal, but with standard input elsewhere.
d=$(fl_folder stdin)
ino=$(th_inode "$d/fw.exe")
th_run "$d" dash -c 'exec "$0" </dev/null' "$FWSETUP"
fl_check "stdin: no message" th_wait_text "Sorry, we're in the wrong video mode"
status=$(th_status)
fl_check "stdin: exit status $status, not 1" [ "$status" = 1 ]
fl_check "stdin: fw.exe replaced" [ "$(th_inode "$d/fw.exe")" = "$ino" ]
fl_check "stdin: still on the alternate screen" [ "$(th_alternate)" = 0 ]
first_chunk_kept stdin "$d"
echo "stdin redirected: status $status, fw.tmp $(stat -c %s "$d/fw.tmp") bytes"

# The work file left this way does not stop the next run's save.
th_run "$d" "$FWSETUP"
fl_past_help && fl_save
status=$(th_status)
fl_check "stdin: next save status $status" [ "$status" = 1 ]
fl_check "stdin: next save left fw.tmp" [ ! -e "$d/fw.tmp" ]
fl_check "stdin: next save did not replace fw.exe" [ "$(th_inode "$d/fw.exe")" != "$ino" ]

# Standard output to a file: the form is drawn on the controlling terminal
# and the file gets the messages only.
out_to_file()
{
    th_run "$1" dash -c 'exec "$0" >"$1"' "$FWSETUP" "$TH_DIR/out"
}
d=$(fl_folder stdout)
ino=$(th_inode "$d/fw.exe")
out_to_file "$d"
if fl_edit; then
    fl_save
    status=$(th_status)
    fl_check "stdout: exit status $status, not 1" [ "$status" = 1 ]
    fl_check "stdout: fw.exe not replaced" [ "$(th_inode "$d/fw.exe")" != "$ino" ]
    fl_check "stdout: fw.tmp left behind" [ ! -e "$d/fw.tmp" ]
    fl_check "stdout: still on the alternate screen" [ "$(th_alternate)" = 0 ]
    fl_check "stdout: the file got '$(cat -v "$TH_DIR/out")'" [ ! -s "$TH_DIR/out" ]
    echo "stdout redirected: the form ran and saved, status $status"
else
    echo "FAIL: stdout: the form did not come" >&2
    th_show_screen
    TH_FAILED=$((TH_FAILED + 1))
fi

# Refused starts with standard output to a file: the line goes there, the
# terminal shows nothing of it.
while IFS='|' read -r name cols rows message; do
    d=$(fl_folder "stdout_$name")
    [ "$name" = no_program ] && rm "$d/fw.exe"
    TH_COLS=$cols TH_ROWS=$rows out_to_file "$d"
    if [ "$name" = too_small ]; then
        fl_check "$name: not asked to grow" th_wait_text "Please make the terminal at least 80 x 25."
        th_keys Escape
        fl_check "$name: no tone" th_wait_bells 1
    fi
    status=$(th_status)
    fl_check "$name: exit status $status, not 1" [ "$status" = 1 ]
    fl_check "$name: the file got '$(cat -v "$TH_DIR/out")'" [ "$(cat "$TH_DIR/out")" = "$message" ]
    fl_check "$name: the message on the terminal" th_gone "Sorry"
    echo "stdout redirected, $name: '$(cat "$TH_DIR/out")' in the file"
done <<'ROWS'
no_program|80|25|Sorry, can't find the FW.EXE program to modify.
too_small|80|24|Sorry, we're in the wrong video mode
ROWS

fl_finish
