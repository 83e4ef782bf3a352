#!/bin/bash
# fwsetup in a real terminal, on a sample program file.
#   fwsetup_test.sh CASE FWSETUP MAKE_SAMPLE_FW [TERM]
# Cases: form, save, discard, small, leave, signal, edit, hotkey, alt-keys.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/harness.sh"
th_require
case_name=$1
fwsetup=$2
make_sample=$3
term=${4:-tmux-256color}
TH_TERM=$term
th_start
"$make_sample" "$TH_DIR/fw.exe" || exit 1
cp "$TH_DIR/fw.exe" "$TH_DIR/original.exe"
hint="Hit F10 when finished, F1 for Help"

# Up to the form: the opening screen with the help window, then any key.
start_form()
{
    th_run "$TH_DIR" "$fwsetup"
    th_wait_text "<Hit any key now to continue>" || th_fail "no help window"
    th_keys Space
    th_wait_text "$hint" || th_fail "no form after a key"
}

# A form line as the screen shows it with the marker (column 34) on it,
# and with its value (column 35).
at_marker()
{
    printf '│%-34s►' " $1"
}
value_is()
{
    printf '│%-35s%s' " $1" "$2"
}

# The screen row (0-based) where the marker stands.
marker_row()
{
    th_screen | grep -n '►' | head -1 | cut -d: -f1 | awk '{ print $1 - 1 }'
}

# Bytes written into a copy of the original program file at the block's
# offsets: patch FILE OFFSET 'printf format'.
block_at=$((32768 + 0x1235))
patch()
{
    printf "$3" | dd of="$1" bs=1 seek=$((block_at + $2)) conv=notrunc status=none
}

# F10, then the answer keys; the program must end with status 1.
answer_save_question()
{
    th_keys F10
    th_wait_text "Save the modified FONTWREN program? (Y/N)" || th_fail "no save question"
    th_keys "$@"
    status=$(th_status) || th_fail "fwsetup did not end after $*"
    [ "$status" = 1 ] || th_fail "status $status after $*"
    th_expect_sane_terminal
    [ ! -e "$TH_DIR/fw.tmp" ] || th_fail "fw.tmp left after $*"
}

case $case_name in
form)
    th_run "$TH_DIR" "$fwsetup"
    th_wait_text "<Hit any key now to continue>" || th_fail "no help window"
    screen=$(th_stable_screen)
    printf '%s\n' "$screen" | head -1 | grep -q '^╒═.*FWSETUP.*FW V2.9b.*═╕$' || th_fail "title border"
    printf '%s\n' "$screen" | grep -qF "F W S E T U P" || th_fail "no opening screen"
    [ "$(th_bells)" = 0 ] || th_fail "a bell before any key"
    th_keys x
    th_wait_text "$hint" || th_fail "no form after a key"
    screen=$(th_stable_screen)
    printf '%s\n' "$screen" | sed -n 25p | grep -qF "▌ $hint ▐" || th_fail "hint not in the bottom border"
    printf '%s\n' "$screen" | grep -qF "$(at_marker "Hot-Key Control/Shift/Alt:")" || th_fail "marker on line 0"
    printf '%s\n' "$screen" | sed -n 2,24p | grep -vq '^│.*│$' && th_fail "side borders"
    [ "$(marker_row)" = 1 ] || th_fail "marker on row $(marker_row) at the start"
    th_keys Down
    th_wait_text "$(at_marker "Hot-Key Data Key:")" || th_fail "Down did not move the marker"
    [ "$(marker_row)" = 2 ] || th_fail "marker on row $(marker_row) after Down"
    th_keys Up
    th_wait_text "$(at_marker "Hot-Key Control/Shift/Alt:")" || th_fail "Up did not move the marker"
    [ "$(th_bells)" = 0 ] || th_fail "a bell for a move"
    # Up on line 0 is refused; Down, typed ahead with it, is thrown away.
    th_keys Up Down
    th_wait_bells 1 || th_fail "no bell for Up on line 0"
    th_press_until F1 "<Hit any key now to continue>" || th_fail "F1"
    th_keys Enter
    th_wait_gone "<Hit any key now to continue>" || th_fail "help stayed"
    [ "$(marker_row)" = 1 ] || th_fail "marker on row $(marker_row): the key typed ahead was kept"
    th_keys Escape
    th_wait_bells 2 || th_fail "no bell for Escape in the form"
    th_press_until End "$(at_marker "Create Landscape fonts (Y/N):")" || th_fail "End"
    th_keys Home
    th_wait_text "$(at_marker "Hot-Key Control/Shift/Alt:")" || th_fail "Home"
    th_keys End
    th_wait_text "$(at_marker "Create Landscape fonts (Y/N):")" || th_fail "End again"
    [ "$(th_bells)" = 2 ] || th_fail "$(th_bells) bells, expected 2"
    ;;
save)
    start_form
    before=$(th_inode "$TH_DIR/fw.exe")
    # Line 2 takes the port type: S for serial.
    th_keys Down Down
    th_wait_text "$(at_marker "Parallel or Serial (P/S):")P" || th_fail "line 2"
    th_keys S Enter
    th_wait_text "$(value_is "Parallel or Serial (P/S):" S)" || th_fail "the port type was not taken"
    answer_save_question Y Enter
    [ "$(th_inode "$TH_DIR/fw.exe")" != "$before" ] || th_fail "fw.exe was not replaced"
    cmp -s "$TH_DIR/fw.exe" "$TH_DIR/original.exe" && th_fail "fw.exe unchanged after Y"
    [ "$(stat -c %s "$TH_DIR/fw.exe")" = "$(stat -c %s "$TH_DIR/original.exe")" ] || th_fail "size changed"
    ;;
discard)
    start_form
    before=$(th_inode "$TH_DIR/fw.exe")
    th_keys Down Down S Enter
    th_wait_text "$(value_is "Parallel or Serial (P/S):" S)" || th_fail "the port type was not taken"
    answer_save_question N Enter
    cmp "$TH_DIR/fw.exe" "$TH_DIR/original.exe" || th_fail "fw.exe changed after N"
    [ "$(th_inode "$TH_DIR/fw.exe")" = "$before" ] || th_fail "fw.exe was replaced after N"
    ;;
small)
    # Too small at start: asked to grow, with the size there is. Escape or
    # Ctrl-C there is the wrong video mode: the tone, the message, status 1,
    # the first chunk left in fw.tmp. Grown, the program goes on.
    while read -r cols rows answer; do
        th_stop
        th_start
        "$make_sample" "$TH_DIR/fw.exe" || exit 1
        cp "$TH_DIR/fw.exe" "$TH_DIR/original.exe"
        TH_COLS=$cols TH_ROWS=$rows th_run "$TH_DIR" "$fwsetup"
        th_wait_text "Please make the terminal at least 80 x 25." || th_fail "no request at $cols x $rows"
        th_wait_text "It is now $cols x $rows." || th_fail "size not shown at $cols x $rows"
        if [ "$answer" = grow ]; then
            th_resize 80 25
            th_wait_text "<Hit any key now to continue>" || th_fail "no opening screen once large enough"
            th_keys Space
            th_wait_text "$hint" || th_fail "no form after a key"
            answer_save_question Enter
            cmp -s "$TH_DIR/fw.exe" "$TH_DIR/original.exe" || th_fail "fw.exe is not a copy of itself"
            [ "$(th_bells)" = 0 ] || th_fail "a tone for a terminal that grew"
            continue
        fi
        th_keys "$answer"
        status=$(th_status) || th_fail "fwsetup did not end on $answer at $cols x $rows"
        [ "$status" = 1 ] || th_fail "status $status on $answer at $cols x $rows"
        th_wait_text "Sorry, we're in the wrong video mode" 2 || th_fail "no message on $answer"
        th_wait_bells 1 || th_fail "no error tone on $answer"
        th_expect_sane_terminal
        cmp -s "$TH_DIR/fw.tmp" <(head -c 32768 "$TH_DIR/fw.exe") || th_fail "fw.tmp is not the first chunk"
        cmp -s "$TH_DIR/fw.exe" "$TH_DIR/original.exe" || th_fail "fw.exe changed"
    done <<'ROWS'
79 25 Escape
80 24 C-c
80 24 grow
ROWS
    ;;
leave)
    # Without an alternate screen nothing of the program stays, and the
    # shell goes on at the start of the last line.
    th_run "$TH_DIR" dash -c '"$0"; echo "after, status $?"' "$fwsetup"
    th_wait_text "<Hit any key now to continue>" || th_fail "no help window"
    th_keys Space
    th_wait_text "$hint" || th_fail "no form after a key"
    th_keys F10
    th_wait_text "Save the modified FONTWREN program? (Y/N)" || th_fail "no save question"
    th_keys N Enter
    th_status >/dev/null || th_fail "fwsetup did not end"
    screen=$(th_screen)
    # The shell's line went out on the last row, then the marker line
    # scrolled it up one.
    want=$(printf '%.0s\n' $(seq 22); printf 'after, status 1\n%s' "$TH_END")
    [ "$screen" = "$want" ] || th_fail "the screen after the end is not empty with the shell on the last line"
    ;;
signal)
    start_form
    th_keys Down Down S Enter
    th_wait_text "$(value_is "Parallel or Serial (P/S):" S)" || th_fail "the port type was not taken"
    [ -e "$TH_DIR/fw.tmp" ] || th_fail "no work file"
    th_signal TERM || th_fail "no program to signal"
    status=$(th_status) || th_fail "fwsetup did not end on SIGTERM"
    [ "$status" = 143 ] || th_fail "status $status after SIGTERM"
    th_expect_sane_terminal
    [ ! -e "$TH_DIR/fw.tmp" ] || th_fail "fw.tmp left after SIGTERM"
    cmp "$TH_DIR/fw.exe" "$TH_DIR/original.exe" || th_fail "fw.exe changed by SIGTERM"
    ;;
edit)
    # Several kinds of field, edited as a user would, then saved.
    start_form
    th_keys Down Down
    th_wait_text "$(at_marker "Parallel or Serial (P/S):")P" || th_fail "line 2"
    th_keys s Enter
    th_wait_text "$(at_marker "Printer Port # (1-3):")1" || th_fail "P/S did not move on"
    th_keys 2 Enter
    th_wait_text "$(at_marker "Ignore Printer Port Status (Y/N):")N" || th_fail "port did not move on"
    th_keys y Enter
    th_wait_text "$(at_marker "Main disk drive path & wild card:")C:" || th_fail "Y/N did not move on"
    # Typed over C:\FONTS\*.SFP; two Deletes take the rest away.
    th_type 'd:\NEW\*.SFT'
    th_keys DC DC Enter
    th_wait_text "$(value_is "Main disk drive path & wild card:" 'd:\NEW\*.SFT')" || th_fail "path not taken"
    th_press_until Down "$(at_marker "First Soft Font ID Number:")" || th_fail "line 10"
    th_type 25
    th_keys Escape
    th_wait_text "$(at_marker "First Soft Font ID Number:")100" || th_fail "Escape did not put 100 back"
    th_type 250
    th_keys Enter
    th_wait_text "$(value_is "First Soft Font ID Number:" 250)" || th_fail "number not taken"
    answer_save_question Y Enter
    expected="$TH_DIR/expected.exe"
    cp "$TH_DIR/original.exe" "$expected"
    patch "$expected" 10 '\372\000'
    patch "$expected" 12 '\000\000'
    patch "$expected" 14 '\001\000'
    patch "$expected" 16 '\001\000'
    patch "$expected" 46 '\004\000'
    patch "$expected" 54 '\\NEW\\\000'
    patch "$expected" 314 '*.SFT\000'
    cmp "$TH_DIR/fw.exe" "$expected" || th_fail "fw.exe is not the original with the edits"
    ;;
hotkey)
    # Ctrl + Alt stepped on to L-Shift + Ctrl + Alt, then K as the data key.
    start_form
    th_keys Space
    th_wait_text "$(at_marker "Hot-Key Control/Shift/Alt:")R-Shift + Ctrl + Alt" || th_fail "first press"
    th_keys Space
    th_wait_text "L-Shift + Ctrl + Alt" || th_fail "second press"
    th_keys Enter
    th_wait_text "$(at_marker "Hot-Key Data Key:")F" || th_fail "Enter did not move to the data key"
    th_keys '!'
    th_wait_bells 1 || th_fail "! started an edit"
    th_press_until k "$(at_marker "Hot-Key Data Key:")k" || th_fail "k not shown"
    th_keys Enter
    th_wait_text "$(value_is "Hot-Key Data Key:" K)" || th_fail "K not taken"
    answer_save_question Enter
    expected="$TH_DIR/expected.exe"
    cp "$TH_DIR/original.exe" "$expected"
    patch "$expected" 28 '\016\000'
    patch "$expected" 30 '\045\000'
    patch "$expected" 32 '\113\000'
    cmp "$TH_DIR/fw.exe" "$expected" || th_fail "fw.exe is not the original with the new hot key"
    ;;
alt-keys)
    # Alt+1 and Alt+0 stand for F1 and F10; a key the PC lacks is refused.
    start_form
    th_keys M-1
    th_wait_text "<Hit any key now to continue>" || th_fail "Alt+1 did not show the help"
    # The help screen takes any key, this one too, and does nothing more.
    th_type '€'
    th_wait_gone "<Hit any key now to continue>" || th_fail "the euro sign did not close the help"
    th_wait_text "$(at_marker "Hot-Key Control/Shift/Alt:")" || th_fail "no form after the help"
    [ "$(th_bells)" = 0 ] || th_fail "a bell for the key that closed the help"
    # In the form it rings, and Down typed right behind it is thrown away:
    # once the help has come and gone, every key before it has been read.
    th_keys -l '€' \; send-keys -t t Down
    th_wait_bells 1 || th_fail "no bell for the euro sign"
    th_press_until M-1 "<Hit any key now to continue>" || th_fail "Alt+1 after the bell"
    th_keys Enter
    th_wait_gone "<Hit any key now to continue>" || th_fail "help stayed"
    [ "$(marker_row)" = 1 ] || th_fail "marker on row $(marker_row): the Down typed ahead was kept"
    th_keys -H c3 a3 \; send-keys -t t Down
    th_wait_bells 2 || th_fail "no bell for xterm's Alt+c"
    th_press_until F1 "<Hit any key now to continue>" || th_fail "F1 after the bell"
    th_keys Enter
    th_wait_gone "<Hit any key now to continue>" || th_fail "help stayed"
    [ "$(marker_row)" = 1 ] || th_fail "marker on row $(marker_row): the Down typed ahead was kept"
    [ "$(th_bells)" = 2 ] || th_fail "$(th_bells) bells, expected 2"
    th_keys M-0
    th_wait_text "Save the modified FONTWREN program? (Y/N)" || th_fail "Alt+0 did not end the form"
    th_keys N Enter
    status=$(th_status) || th_fail "fwsetup did not end"
    [ "$status" = 1 ] || th_fail "status $status"
    th_expect_sane_terminal
    cmp "$TH_DIR/fw.exe" "$TH_DIR/original.exe" || th_fail "fw.exe changed after N"
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "PASS: fwsetup $case_name ($term)"
