#!/bin/bash
# The built fwsetup run from a script, with no terminal: --list, --set and
# --set-from as the README shows them, standard input, pipes and FIFOs,
# refusals on standard error, residency, the command lines that run the form,
# and a run beside an interactive one in a real terminal (tmux).
. "$(dirname "$0")/lib.sh"
th_require setsid flock cmp mkfifo
th_start

# script_run DIR ARGS...: fwsetup in DIR without a controlling terminal,
# standard input from $TH_DIR/in (empty unless written), standard output to
# $TH_DIR/out and standard error to $TH_DIR/err; prints the exit status.
: >"$TH_DIR/in"
script_run()
{
    local d=$1
    shift
    (cd "$d" && setsid "$FWSETUP" "$@" <"$TH_DIR/in" >"$TH_DIR/out" 2>"$TH_DIR/err")
    echo $?
}
out() { cat "$TH_DIR/out"; }
err() { cat "$TH_DIR/err"; }
quiet_run() { [ ! -s "$TH_DIR/err" ]; }
stamp() { stat -c '%i %Y.%y' "$1"; }
no_work_file() { [ ! -e "$1/fw.tmp" ]; }

# The three commands of the README.
a=$(fl_folder first)
b=$(fl_folder second)
status=$(script_run "$a" --list)
fl_check "list: status $status" [ "$status" = 0 ]
fl_check "list: said $(err)" quiet_run
fl_check "list: not 20 lines" [ "$(out | wc -l)" = 20 ]
fl_check "list: first line" [ "$(out | head -1)" = "hotkey-shift=Ctrl + Alt" ]
fl_check "list: no work file" no_work_file "$a"
status=$(script_run "$a" --set port=2 --set 'path1=D:\FONTS\*.SFT' --set swap-type=3)
fl_check "set: status $status: $(err)" [ "$status" = 0 ]
fl_check "set: output $(out)" [ ! -s "$TH_DIR/out" ]
fl_check "set: said $(err)" quiet_run
script_run "$a" --list >/dev/null
cp "$TH_DIR/out" "$a/site.txt"
fl_check "set: port" grep -qx 'port=2' "$a/site.txt"
fl_check "set: path1" grep -qxF 'path1=D:\FONTS\*.SFT' "$a/site.txt"
fl_check "set: swap-type" grep -qx 'swap-type=3' "$a/site.txt"
status=$(script_run "$b" --set-from "$a/site.txt")
fl_check "set-from: status $status: $(err)" [ "$status" = 0 ]
fl_check "set-from: the other folder's fw.exe differs" cmp -s "$a/fw.exe" "$b/fw.exe"
fl_check "set-from: work file left" no_work_file "$b"
echo "README commands: the settings of one folder set in another, byte for byte"

# Setting what is there already rewrites nothing.
before=$(stamp "$b/fw.exe")
sleep 0.01
status=$(script_run "$b" --set-from "$a/site.txt")
fl_check "same again: status $status" [ "$status" = 0 ]
fl_check "same again: fw.exe rewritten" [ "$(stamp "$b/fw.exe")" = "$before" ]

# Standard input, with comments, blanks and DOS line ends.
printf '# from a pipe\r\n\r\nbeep=N\r\n  \r\n#mouse=x\r\nfirst-id=321\r\n' >"$TH_DIR/in"
status=$(script_run "$b" --set-from -)
: >"$TH_DIR/in"
fl_check "stdin: status $status: $(err)" [ "$status" = 0 ]
script_run "$b" --list >/dev/null
fl_check "stdin: beep" grep -qx 'beep=N' "$TH_DIR/out"
fl_check "stdin: first-id" grep -qx 'first-id=321' "$TH_DIR/out"
echo "standard input: comments and blanks skipped, two settings made"

# Any file that can be read: /dev/stdin, the shell's <(...), a FIFO; a
# folder is refused for what it is.
printf 'printer-memory=1024\n' >"$TH_DIR/in"
status=$(script_run "$b" --set-from /dev/stdin)
: >"$TH_DIR/in"
fl_check "/dev/stdin: status $status: $(err)" [ "$status" = 0 ]
status=$(script_run "$b" --set-from <(printf '  window-row=9\n  # a comment\n'))
fl_check "<(...): status $status: $(err)" [ "$status" = 0 ]
mkfifo "$TH_DIR/fifo"
printf 'window-column=3\n' >"$TH_DIR/fifo" &
status=$(script_run "$b" --set-from "$TH_DIR/fifo")
wait
fl_check "FIFO: status $status: $(err)" [ "$status" = 0 ]
script_run "$b" --list >/dev/null
fl_check "/dev/stdin: not set" grep -qx 'printer-memory=1024' "$TH_DIR/out"
fl_check "<(...): not set" grep -qx 'window-row=9' "$TH_DIR/out"
fl_check "FIFO: not set" grep -qx 'window-column=3' "$TH_DIR/out"
status=$(script_run "$b" --set-from "$TH_DIR")
fl_check "folder: status $status" [ "$status" = 2 ]
fl_check "folder: said $(err)" [ "$(err)" = "Sorry, can't read $TH_DIR: Is a directory" ]
echo "/dev/stdin, <(...) and a FIFO read, a folder refused"

# Standard output carries only the listing: a listing made in the wrong
# folder is empty, and the reason is on standard error.
status=$(script_run "$TH_DIR" --list)
fl_check "wrong folder: status $status" [ "$status" = 1 ]
fl_check "wrong folder: output $(out)" [ ! -s "$TH_DIR/out" ]
fl_check "wrong folder: said $(err)" [ "$(err)" = "Sorry, can't find the FW.EXE program to modify." ]
echo "messages on standard error, the listing alone on standard output"

# A refused value: status 2, one line, fw.exe byte for byte.
sha=$(th_sha "$b/fw.exe")
before=$(stamp "$b/fw.exe")
status=$(script_run "$b" --set mouse=Y --set window-row=29)
fl_check "refused: status $status" [ "$status" = 2 ]
fl_check "refused: output $(out)" [ ! -s "$TH_DIR/out" ]
fl_check "refused: message $(err)" [ "$(err)" = 'Sorry, window-row=29 was refused: "Upper Left Corner Y position:" takes a number from 0 to 28.' ]
fl_check "refused: fw.exe changed" [ "$(th_sha "$b/fw.exe")" = "$sha" ]
fl_check "refused: fw.exe replaced" [ "$(stamp "$b/fw.exe")" = "$before" ]
fl_check "refused: work file left" no_work_file "$b"

# Arguments it does not know: the usage text, status 2, nothing touched.
long=$(head -c 10000 /dev/zero | tr '\0' 'x')
for args in "--bogus" "--$long" "--set" "--list -q"; do
    # shellcheck disable=SC2086
    status=$(script_run "$b" $args)
    fl_check "usage for ${args:0:12}: status $status" [ "$status" = 2 ]
    fl_check "usage for ${args:0:12}: $(err | head -1)" eval 'err | grep -q "^Usage: fwsetup"'
    fl_check "usage for ${args:0:12}: output" [ ! -s "$TH_DIR/out" ]
    fl_check "usage for ${args:0:12}: fw.exe changed" [ "$(stamp "$b/fw.exe")" = "$before" ]
    fl_check "usage for ${args:0:12}: work file" no_work_file "$b"
done
echo "refusals: status 2, fw.exe untouched"

# Every other argument list runs the form, which keeps standard output: with
# no terminal it is the wrong video mode, and its work file stays.
set -f
for args in "-q -q" "-Q" "foo" "/q" "/?" "$long"; do
    # shellcheck disable=SC2086
    status=$(script_run "$b" $args)
    fl_check "form for ${args:0:12}: status $status" [ "$status" = 1 ]
    fl_check "form for ${args:0:12}: $(out)" [ "$(out)" = "Sorry, we're in the wrong video mode" ]
    fl_check "form for ${args:0:12}: said $(err)" quiet_run
    fl_check "form for ${args:0:12}: fw.exe changed" [ "$(stamp "$b/fw.exe")" = "$before" ]
    fl_check "form for ${args:0:12}: no work file left" [ -f "$b/fw.tmp" ]
    rm -f "$b/fw.tmp"
done
set +f
echo "-q -q, -Q, foo, /q, /? and a long argument: the form"

# Fontwren resident: --set refuses as the form does, --list reads.
exec {lock}>"$XDG_RUNTIME_DIR/TSRFWREN.lock"
flock -x "$lock"
status=$(script_run "$b" --set beep=Y)
fl_check "resident set: status $status" [ "$status" = 1 ]
fl_check "resident set: $(err | head -1)" eval 'err | grep -q "^Sorry, Fontwren is already loaded into memory"'
status=$(script_run "$b" --list)
fl_check "resident list: status $status" [ "$status" = 0 ]
exec {lock}>&-
rm -f "$XDG_RUNTIME_DIR/TSRFWREN.lock"
fl_check "resident: fw.exe changed" [ "$(stamp "$b/fw.exe")" = "$before" ]

# In a terminal too small for the form: no screen, no waiting for it to grow.
d=$(fl_folder small)
TH_COLS=40 TH_ROWS=10 th_run "$d" "$FWSETUP" --set port=3
status=$(th_status)
fl_check "small terminal: --set status $status" [ "$status" = 0 ]
fl_check "small terminal: asked to grow" eval '! th_screen | grep -q "at least 80 x 25"'
TH_COLS=40 TH_ROWS=10 th_run "$d" "$FWSETUP" --list
status=$(th_status)
fl_check "small terminal: --list status $status" [ "$status" = 0 ]
fl_check "small terminal: --list did not end with its last line" th_wait_text "landscape=N"
script_run "$d" --list >/dev/null
fl_check "small terminal: --set did not set the port" grep -qx 'port=3' "$TH_DIR/out"
echo "small terminal: --set and --list end at once"

# Beside the form in a terminal: the form holds the work file, so --set ends
# at once and touches nothing, --list shows what fw.exe holds, and the
# form's own edit is saved whole; afterwards --set goes through.
d=$(fl_folder beside 65536)
old_sha=$(th_sha "$d/fw.exe")
th_run "$d" "$FWSETUP"
if fl_past_help; then
    tmp_sha=$(th_sha "$d/fw.tmp")
    status=$(script_run "$d" --set port=3)
    fl_check "beside: --set status $status" [ "$status" = 1 ]
    fl_check "beside: --set said $(err)" [ "$(err)" = "Sorry, can't create a temporary work file" ]
    fl_check "beside: fw.exe changed" [ "$(th_sha "$d/fw.exe")" = "$old_sha" ]
    fl_check "beside: the form's work file changed" [ "$(th_sha "$d/fw.tmp")" = "$tmp_sha" ]
    fl_edit_begin && fl_edit_end
    status=$(script_run "$d" --list)
    fl_check "beside: --list status $status" [ "$status" = 0 ]
    fl_check "beside: --list shows the edit the form has not saved" grep -qx 'port-type=P' "$TH_DIR/out"
    fl_save
    status=$(th_status)
    fl_check "beside: the form's status $status" [ "$status" = 1 ]
    fl_check "beside: the form said Sorry" eval '! th_screen | grep -q Sorry'
    script_run "$d" --list >/dev/null
    fl_check "beside: the form's edit was not saved" grep -qx 'port-type=S' "$TH_DIR/out"
    status=$(script_run "$d" --set port=3)
    fl_check "beside: --set after the form, status $status" [ "$status" = 0 ]
    script_run "$d" --list >/dev/null
    fl_check "beside: --set after the form" grep -qx 'port=3' "$TH_DIR/out"
    fl_check "beside: both edits" grep -qx 'port-type=S' "$TH_DIR/out"
    fl_check "beside: fw.exe is not whole" [ "$(stat -c %s "$d/fw.exe")" = 65536 ]
    echo "beside the form: --set refused while it ran, its edit and then --set's both saved"
else
    echo "FAIL: beside: the form did not come" >&2
    th_show_screen
    TH_FAILED=$((TH_FAILED + 1))
fi

fl_finish
