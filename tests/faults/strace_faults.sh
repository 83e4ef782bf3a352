#!/bin/bash
# The built fwsetup under strace fault injection, driven through a real
# terminal: start-up, a key past the help screen, one setting changed, F10,
# Enter ("Y"). Each failed system call must leave fw.exe as it was (same
# bytes, same inode) or wholly replaced by the new bytes, no fw.tmp, one
# "Sorry" line and exit status 1.
. "$(dirname "$0")/lib.sh"
th_require strace
th_start

injected=0
size=

# The bytes a save without faults makes.
d=$(fl_folder reference)
old_sha=$(th_sha "$d/fw.exe")
th_run "$d" "$FWSETUP"
fl_edit && fl_save
status=$(th_status)
new_sha=$(th_sha "$d/fw.exe")
if [ "$status" != 1 ] || [ "$new_sha" = "$old_sha" ] || [ -e "$d/fw.tmp" ]; then
    echo "FAIL: a save without faults did not make new bytes (status $status)" >&2
    th_show_screen
    exit 1
fi

# case NAME OLD|NEW "MESSAGE"|"" START|SAVE STRACE-OPTION...
# MESSAGE "" means no message at all. fw.exe has $size bytes (default 40000). START: the program ends before its
# screens. @D stands for the scratch folder of the case.
case_()
{
    local name=$1 outcome=$2 message=$3 phase=$4
    shift 4
    local d ino args=() a old_sha
    d=$(fl_folder "$name" $size)
    ino=$(th_inode "$d/fw.exe")
    old_sha=$(th_sha "$d/fw.exe")
    for a in "$@"; do
        args+=("${a//@D/$d}")
    done
    th_run "$d" strace -qq -o "$TH_DIR/$name.trace" "${args[@]}" "$FWSETUP"
    if [ "$phase" = SAVE ]; then
        if ! fl_edit || ! fl_save; then
            echo "FAIL: $name: the screens did not come" >&2
            th_show_screen
            TH_FAILED=$((TH_FAILED + 1))
            return
        fi
    fi
    local status screen sorry
    status=$(th_status)
    screen=$(th_screen)
    injected=$((injected + $(grep -c 'INJECTED' "$TH_DIR/$name.trace")))
    fl_check "$name: exit status $status, not 1" [ "$status" = 1 ]
    fl_check "$name: fw.exe missing" [ -f "$d/fw.exe" ] || return
    if [ "$outcome" = OLD ]; then
        fl_check "$name: fw.exe is not the old file" [ "$(th_sha "$d/fw.exe")" = "$old_sha" ]
        fl_check "$name: fw.exe was replaced" [ "$(th_inode "$d/fw.exe")" = "$ino" ]
    else
        fl_check "$name: fw.exe is not the new file" [ "$(th_sha "$d/fw.exe")" = "$new_sha" ]
        fl_check "$name: fw.exe was not replaced" [ "$(th_inode "$d/fw.exe")" != "$ino" ]
    fi
    fl_check "$name: fw.tmp left behind" [ ! -e "$d/fw.tmp" ]
    fl_check "$name: still on the alternate screen" [ "$(th_alternate)" = 0 ]
    sorry=$(printf '%s\n' "$screen" | grep -c 'Sorry')
    if [ -z "$message" ]; then
        fl_check "$name: $sorry unexpected message line(s)" [ "$sorry" = 0 ]
    else
        fl_check "$name: $sorry message lines, not 1" [ "$sorry" = 1 ]
        fl_check "$name: no line '$message'" grep -qxF -- "$message" <<<"$screen"
    fi
    if ! grep -q 'INJECTED' "$TH_DIR/$name.trace"; then
        echo "FAIL: $name: strace injected nothing" >&2
        TH_FAILED=$((TH_FAILED + 1))
    fi
    echo "$name: status $status, $(printf '%s\n' "$screen" | grep 'Sorry' || echo 'no message')"
}

# fw.tmp, by the name the program opens it with and by the path strace
# resolves its descriptor to.
tmp=(-P fw.tmp -P @D/fw.tmp)
io="Input/output error"

# The work file: made at start-up, the first chunk written there at once,
# the second chunk and the rest written on "Y".
case_ write_enospc_save OLD "Sorry, can't write fw.tmp: No space left on device" SAVE \
    "${tmp[@]}" -e inject=write:error=ENOSPC:when=2
case_ write_eio_save OLD "Sorry, can't write fw.tmp: $io" SAVE \
    "${tmp[@]}" -e inject=write:error=EIO:when=2
case_ write_eintr_save NEW "" SAVE \
    "${tmp[@]}" -e inject=write:error=EINTR:when=2
case_ write_enospc_start OLD "Sorry, can't write fw.tmp: No space left on device" START \
    "${tmp[@]}" -e inject=write:error=ENOSPC:when=1
case_ write_eintr_start NEW "" SAVE \
    "${tmp[@]}" -e inject=write:error=EINTR:when=1
case_ create_eacces OLD "Sorry, can't create a temporary work file" START \
    "${tmp[@]}" -e inject=openat:error=EACCES:when=1
# The lock on the new work file: without it the file is removed again.
case_ flock_enolck_start OLD "Sorry, can't create a temporary work file" START \
    "${tmp[@]}" -e inject=flock:error=ENOLCK:when=1
# The commit: mode bits, flush, close, rename, then the folder's flush.
case_ fchmod_eperm OLD "Sorry, can't write fw.tmp: Operation not permitted" SAVE \
    "${tmp[@]}" -e inject=fchmod:error=EPERM:when=1
case_ fsync_file_eio OLD "Sorry, can't write fw.tmp: $io" SAVE \
    -e inject=fsync:error=EIO:when=1
case_ close_eio OLD "Sorry, can't write fw.tmp: $io" SAVE \
    "${tmp[@]}" -e inject=close:error=EIO:when=1
case_ rename_eio OLD "Sorry, can't replace fw.exe: $io" SAVE \
    -e inject=rename:error=EIO:when=1
case_ rename_exdev OLD "Sorry, can't replace fw.exe: Invalid cross-device link" SAVE \
    -e inject=rename:error=EXDEV:when=1
case_ dir_fsync_eio NEW "Sorry, fw.exe was replaced but may not be safe on disk: $io" SAVE \
    -e inject=fsync:error=EIO:when=2
# Reading the program file: the first chunk at start-up, the rest at the save.
case_ read_eio_start OLD "Sorry, can't read fw.exe: $io" START \
    -P fw.exe -P @D/fw.exe -e inject=read:error=EIO:when=1

# A program file longer than two chunks: the rest is copied at the save.
size=70000
case_ big_read_eio_save OLD "Sorry, can't read fw.exe: $io" SAVE \
    -P fw.exe -P @D/fw.exe -e inject=read:error=EIO:when=3
case_ big_write_enospc_save OLD "Sorry, can't write fw.tmp: No space left on device" SAVE \
    "${tmp[@]}" -e inject=write:error=ENOSPC:when=3

echo "faults injected: $injected"
fl_finish
