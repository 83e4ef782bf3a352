#!/bin/bash
# Two fwsetup runs in one folder, each in its own terminal (two tmux
# sessions of one server), on a program file of 65,536 bytes: the second
# run ends at once with the work-file message and touches nothing, and the
# first run's save is whole, its edit kept. Then another program replaces
# fw.exe while the form is up: the save leaves that program's file alone.
. "$(dirname "$0")/lib.sh"
th_require
th_start

busy="Sorry, can't create a temporary work file"
changed="Sorry, fw.exe was changed by another program while FWSETUP ran; your changes were not saved."
edited="First Soft Font ID Number:        700"

# The message is longer than a line: the pane is read with wrapped lines
# joined.
message_shown()
{
    th_tmux capture-pane -p -J -t t | grep -qF -- "$1"
}

# second_run_refused NAME DIR: a second fwsetup in DIR, beside the first,
# ends at once with the message and leaves the first one's work file.
second_run_refused()
{
    local name=$1 d=$2 tmp_sha status
    tmp_sha=$(th_sha "$d/fw.tmp")
    th_run_beside b "$d" "$FWSETUP"
    status=$(th_in b th_status)
    fl_check "$name: second run's status $status, not 1" [ "$status" = 1 ]
    fl_check "$name: second run without its message" th_in b th_wait_text "$busy"
    fl_check "$name: second run showed the form" eval '! th_in b th_screen | grep -q "Hit F10 when finished"'
    fl_check "$name: the first run's work file changed" [ "$(th_sha "$d/fw.tmp")" = "$tmp_sha" ]
    echo "$name: the second run ended with status $status: $(th_in b th_screen | grep Sorry)"
}

# first_run_saved NAME DIR OLD_SHA: the first run's save replaced fw.exe by
# a whole file of 65,536 bytes and left no work file.
first_run_saved()
{
    local name=$1 d=$2 status
    status=$(th_status)
    fl_check "$name: first run's status $status, not 1" [ "$status" = 1 ]
    fl_check "$name: the first run printed a message" eval '! th_screen | grep -q Sorry'
    fl_check "$name: fw.exe is $(stat -c %s "$d/fw.exe" 2>&1) bytes" [ "$(stat -c %s "$d/fw.exe")" = 65536 ]
    fl_check "$name: fw.tmp left behind" [ ! -e "$d/fw.tmp" ]
}

# A edits line 10 and saves, B was started while A showed its help screen.
d=$(fl_folder edit_and_save 65536)
old_sha=$(th_sha "$d/fw.exe")
th_run "$d" "$FWSETUP"
if th_wait_text "Hit any key now to continue" && [ -f "$d/fw.tmp" ]; then
    second_run_refused edit_and_save "$d"
    fl_past_help
    th_keys Down Down Down Down Down Down Down Down Down Down
    th_type 7
    th_keys Enter
    fl_check "edit_and_save: the edit was not taken" th_wait_text "$edited"
    fl_save
    first_run_saved edit_and_save "$d"
    fl_check "edit_and_save: fw.exe has the old bytes" [ "$(th_sha "$d/fw.exe")" != "$old_sha" ]
    # The next run shows the first run's edit.
    th_run "$d" "$FWSETUP"
    fl_past_help
    fl_check "edit_and_save: the edit is lost" th_wait_text "$edited"
    th_keys F10
    th_wait_text "Save the modified FONTWREN program?" && th_keys N Enter
    fl_check "edit_and_save: the check run did not end" [ "$(th_status)" = 1 ]
    echo "edit_and_save: the first run's edit was saved whole"
else
    echo "FAIL: edit_and_save: the first run did not start" >&2
    th_show_screen
    TH_FAILED=$((TH_FAILED + 1))
fi

# A saves without an edit, B was started while A showed the form.
d=$(fl_folder save_unchanged 65536)
old_sha=$(th_sha "$d/fw.exe")
ino=$(th_inode "$d/fw.exe")
th_run "$d" "$FWSETUP"
if fl_past_help; then
    second_run_refused save_unchanged "$d"
    fl_save
    first_run_saved save_unchanged "$d"
    fl_check "save_unchanged: fw.exe bytes changed" [ "$(th_sha "$d/fw.exe")" = "$old_sha" ]
    fl_check "save_unchanged: fw.exe not replaced" [ "$(th_inode "$d/fw.exe")" != "$ino" ]
    echo "save_unchanged: fw.exe replaced by a whole copy"
else
    echo "FAIL: save_unchanged: the first run did not start" >&2
    TH_FAILED=$((TH_FAILED + 1))
fi

# Another program puts a new fw.exe in place while the form is up.
d=$(fl_folder replaced_meanwhile 65536)
th_run "$d" "$FWSETUP"
if fl_edit; then
    printf 'a new version' >"$d/new.exe" && mv "$d/new.exe" "$d/fw.exe"
    fl_save
    status=$(th_status)
    fl_check "replaced_meanwhile: status $status, not 1" [ "$status" = 1 ]
    fl_check "replaced_meanwhile: no message" message_shown "$changed"
    fl_check "replaced_meanwhile: the new fw.exe was overwritten" \
        [ "$(cat "$d/fw.exe")" = "a new version" ]
    fl_check "replaced_meanwhile: fw.tmp left behind" [ ! -e "$d/fw.tmp" ]
    echo "replaced_meanwhile: status $status, the other program's fw.exe kept"
else
    echo "FAIL: replaced_meanwhile: the form did not come" >&2
    TH_FAILED=$((TH_FAILED + 1))
fi

fl_finish
