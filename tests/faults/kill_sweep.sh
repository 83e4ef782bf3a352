#!/bin/bash
# The kill sweep: fwsetup's run with a save, killed with SIGKILL at the
# entry of each of its file system calls in turn (strace counts them per
# call name), so that every gap between two of them is a point where the
# process may die. After each kill fw.exe must be whole, the old file or the
# new one, never missing or partial. A stale fw.tmp left by a kill must not
# stop the next run: a normal save afterwards works and leaves none.
. "$(dirname "$0")/lib.sh"
fl_require tmux dash stty strace sha256sum
fl_start

calls=(openat write fchmod fsync close rename unlink)
trace_set=$(IFS=,; echo "${calls[*]}")

# drive: the keys of a save, as far as the program gets.
drive()
{
    fl_past_help && fl_save
    fl_status
}

# The baseline: how often a save makes each call.
d=$(fl_folder baseline)
fl_run "$d" strace -qq -o "$FL_DIR/baseline.trace" -e trace="$trace_set" "$FWSETUP"
status=$(drive)
if [ "$status" != 1 ] || [ -e "$d/fw.tmp" ]; then
    echo "FAIL: the baseline save did not work (status $status)" >&2
    fl_show_screen
    exit 1
fi
declare -A count
for c in "${calls[@]}"; do
    count[$c]=$(grep -c "^$c(" "$FL_DIR/baseline.trace")
done

old_sha=$(fl_sha "$d/fw.exe")
old_size=$(stat -c %s "$d/fw.exe")
points=0 bad=0 kept_old=0 got_new=0 not_killed=0 stale=0 recovered=0
declare -A stale_sizes

for c in "${calls[@]}"; do
    for ((n = 1; n <= count[$c]; n++)); do
        name="${c}_$n"
        d=$(fl_folder "$name")
        ino=$(fl_inode "$d/fw.exe")
        fl_run "$d" strace -qq -o /dev/null -e inject="$c":signal=KILL:when=$n "$FWSETUP"
        status=$(drive)
        points=$((points + 1))
        if [ "$status" != 137 ]; then
            # The call came fewer times in this run than in the baseline.
            not_killed=$((not_killed + 1))
            echo "$name: not killed (status $status)"
        fi
        if [ ! -f "$d/fw.exe" ] || [ "$(fl_sha "$d/fw.exe")" != "$old_sha" ]; then
            bad=$((bad + 1))
            echo "FAIL: $name: fw.exe is $(stat -c '%s bytes' "$d/fw.exe" 2>&1)," \
                "expected $old_size bytes, sha256 $old_sha" >&2
            continue
        fi
        if [ "$(fl_inode "$d/fw.exe")" = "$ino" ]; then
            kept_old=$((kept_old + 1))
        else
            got_new=$((got_new + 1))
        fi
        [ -e "$d/fw.tmp" ] || continue
        stale=$((stale + 1))
        size=$(stat -c %s "$d/fw.tmp")
        # One normal save over each kind of stale work file seen.
        [ -n "${stale_sizes[$size]}" ] && continue
        stale_sizes[$size]=$name
        ino=$(fl_inode "$d/fw.exe")
        fl_run "$d" "$FWSETUP"
        status=$(drive)
        if [ "$status" = 1 ] && [ ! -e "$d/fw.tmp" ] &&
            [ "$(fl_sha "$d/fw.exe")" = "$old_sha" ] && [ "$(fl_inode "$d/fw.exe")" != "$ino" ] &&
            ! fl_screen | grep -q Sorry; then
            recovered=$((recovered + 1))
            echo "$name: stale fw.tmp of $size bytes, the next save replaced it"
        else
            bad=$((bad + 1))
            echo "FAIL: $name: after a stale fw.tmp of $size bytes the next save" \
                "gave status $status" >&2
            fl_show_screen
        fi
    done
done

echo "baseline calls: $(for c in "${calls[@]}"; do printf '%s %s, ' "$c" "${count[$c]}"; done)"
echo "kill points swept: $points; fw.exe old $kept_old, new $got_new, bad $bad;" \
    "not reached $not_killed; stale fw.tmp $stale (sizes: ${!stale_sizes[*]})," \
    "later saves over them: $recovered"
[ "$bad" = 0 ] || exit 1
# A sweep that never killed would prove nothing.
[ $((points - not_killed)) -gt 0 ] || exit 1
exit 0
