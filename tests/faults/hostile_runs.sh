#!/bin/bash
# Hostile ways of starting the built fwsetup: an argument of 10,000
# characters, and standard input or output that is not a terminal.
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

# A 10,000-character argument is not "-q" and is otherwise ignored.
d=$(fl_folder long_argument)
ino=$(th_inode "$d/fw.exe")
long=$(head -c 10000 /dev/zero | tr '\0' 'x')
th_run "$d" "$FWSETUP" "$long"
if fl_past_help; then
    th_keys F10
    fl_check "long_argument: no save question" th_wait_text "Save the modified FONTWREN program?"
    th_keys N Enter
    status=$(th_status)
    fl_check "long_argument: exit status $status, not 1" [ "$status" = 1 ]
    fl_check "long_argument: fw.exe replaced" [ "$(th_inode "$d/fw.exe")" = "$ino" ]
    fl_check "long_argument: fw.tmp left behind" [ ! -e "$d/fw.tmp" ]
    fl_check "long_argument: a message" eval '! th_screen | grep -q Sorry'
    echo "long_argument: the program ran, status $status"
else
    echo "FAIL: long_argument: the form did not come" >&2
    th_show_screen
    TH_FAILED=$((TH_FAILED + 1))
fi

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

# In a terminal, but with one of the two streams elsewhere.
for redirect in stdin stdout; do
    d=$(fl_folder "$redirect")
    ino=$(th_inode "$d/fw.exe")
    if [ $redirect = stdin ]; then
        th_run "$d" dash -c 'exec "$0" </dev/null' "$FWSETUP"
        fl_check "$redirect: no message" th_wait_text "Sorry, we're in the wrong video mode"
    else
        th_run "$d" dash -c 'exec "$0" >"$1"' "$FWSETUP" "$TH_DIR/out"
    fi
    status=$(th_status)
    fl_check "$redirect: exit status $status, not 1" [ "$status" = 1 ]
    fl_check "$redirect: fw.exe replaced" [ "$(th_inode "$d/fw.exe")" = "$ino" ]
    fl_check "$redirect: still on the alternate screen" [ "$(th_alternate)" = 0 ]
    [ $redirect = stdout ] &&
        fl_check "$redirect: output '$(cat "$TH_DIR/out")'" \
            [ "$(cat "$TH_DIR/out")" = "Sorry, we're in the wrong video mode" ]
    first_chunk_kept "$redirect" "$d"
    echo "$redirect redirected: status $status, fw.tmp $(stat -c %s "$d/fw.tmp") bytes"

    # The work file left this way does not stop the next run's save.
    th_run "$d" "$FWSETUP"
    fl_past_help && fl_save
    status=$(th_status)
    fl_check "$redirect: next save status $status" [ "$status" = 1 ]
    fl_check "$redirect: next save left fw.tmp" [ ! -e "$d/fw.tmp" ]
    fl_check "$redirect: next save did not replace fw.exe" [ "$(th_inode "$d/fw.exe")" != "$ino" ]
done

fl_finish
