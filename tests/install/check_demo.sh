#!/bin/bash
# tools/demo (make demo) in a real terminal: the demo folder made afresh
# under the build folder, its name still on the screen after the form, what
# the form did to fw.exe and what to try next.
#   check_demo.sh CASE SOURCE_DIR FWSETUP MAKE_SAMPLE_FW
# Cases: save (two settings changed), discard (the answer N).
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../terminal/harness.sh"
th_require cksum
case_name=$1
demo=$2/tools/demo
th_start
# A build folder of its own, named with a blank, as BUILD=/abs/path gives it.
build="$TH_DIR/my build"
mkdir -p "$build/demo" || exit 1
ln -s "$3" "$build/fwsetup" && ln -s "$4" "$build/make_sample_fw" || exit 1
echo old >"$build/demo/left-from-before"

th_run "$TH_DIR" sh "$demo" "$build"
th_wait_text "<Hit any key now to continue>" || th_fail "no help window"
th_keys Space
th_wait_text "Hit F10 when finished" || th_fail "no form after a key"
[ ! -e "$build/demo/left-from-before" ] || th_fail "the demo folder was not made afresh"

case $case_name in
save)
    # Port 1 becomes 2; the empty third path gets one.
    th_keys Down Down Down
    th_keys 2 Enter Down Down Down
    th_type 'D:\X\*.*'
    th_keys Enter F10
    th_wait_text "Save the modified FONTWREN program? (Y/N)" || th_fail "no save question"
    th_keys Enter
    outcome="demo: $build/demo/fw.exe was saved; the settings that changed:"
    ;;
discard)
    th_keys F10
    th_wait_text "Save the modified FONTWREN program? (Y/N)" || th_fail "no save question"
    th_keys N Enter
    outcome="demo: $build/demo/fw.exe is as it was: no setting changed"
    ;;
*)
    echo "usage: check_demo.sh save|discard SOURCE_DIR FWSETUP MAKE_SAMPLE_FW" >&2
    exit 2
    ;;
esac

status=$(th_status) || th_fail "the demo did not end"
[ "$status" = 0 ] || th_fail "the demo ended with status $status"
th_expect_sane_terminal
# Lines the pane wrapped, joined again.
screen=$(th_tmux capture-pane -p -J -t t)
expected="demo: fwsetup on a sample fw.exe in $build/demo (made afresh each run)
$outcome"
[ "$case_name" = save ] && expected="$expected
    port=2 (was 1)
    path3=D:\X\*.* (was empty)"
expected="$expected
demo: try next
    cd '$build'/demo && ../fwsetup --list # the settings as text, one a line
    man -l '$build'/man/fwsetup.1 # the manual"
printf '%s\n' "$screen" | grep -vxF -e "" -e "$TH_END" >"$TH_DIR/shown"
printf '%s\n' "$expected" | cmp -s - "$TH_DIR/shown" ||
    th_fail "the demo said (expected first):
$expected
---
$(cat "$TH_DIR/shown")"

# What it says to try works in the folder it names.
list=$(cd "$build/demo" && ../fwsetup --list) || th_fail "fwsetup --list in the demo folder"
case $case_name in
save) want="port=2" ;;
discard) want="port=1" ;;
esac
printf '%s\n' "$list" | grep -qx "$want" || th_fail "fwsetup --list does not give $want: $list"
echo "the demo ($case_name) says where, what changed and what next"
