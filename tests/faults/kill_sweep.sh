#!/bin/bash
# The kill sweep: fwsetup's run with a save, killed with SIGKILL at the
# entry of each of its file system calls in turn (strace counts them per
# call name), so that every gap between two of them is a point where the
# process may die. One setting is changed before the save, so the new file
# differs from the old. After each kill fw.exe must be whole, the old file or
# the new one, never missing or partial. A stale fw.tmp left by a kill must not
# stop the next run: a normal save afterwards works and leaves none.
. "$(dirname "$0")/lib.sh"
th_require strace sha256sum
th_start

calls=(openat write fchmod fsync close rename unlink)
trace_set=$(IFS=,; echo "${calls[*]}")

# drive: the keys of an edit and a save, as far as the program gets.
drive()
{
    fl_edit && fl_save
    th_status
}

# The baseline: how often a save makes each call, and the new bytes.
d=$(fl_folder baseline)
old_sha=$(th_sha "$d/fw.exe")
old_size=$(stat -c %s "$d/fw.exe")
th_run "$d" strace -qq -o "$TH_DIR/baseline.trace" -e trace="$trace_set" "$FWSETUP"
status=$(drive)
new_sha=$(th_sha "$d/fw.exe")
if [ "$status" != 1 ] || [ -e "$d/fw.tmp" ] || [ "$new_sha" = "$old_sha" ]; then
    echo "FAIL: the baseline save did not work (status $status)" >&2
    th_show_screen
    exit 1
fi
declare -A count
for c in "${calls[@]}"; do
    count[$c]=$(grep -c "^$c(" "$TH_DIR/baseline.trace")
done

points=0 bad=0 kept_old=0 got_new=0 not_killed=0 stale=0 recovered=0
declare -A stale_sizes

for c in "${calls[@]}"; do
    for ((n = 1; n <= count[$c]; n++)); do
        name="${c}_$n"
        d=$(fl_folder "$name")
        ino=$(th_inode "$d/fw.exe")
        th_run "$d" strace -qq -o /dev/null -e inject="$c":signal=KILL:when=$n "$FWSETUP"
        status=$(drive)
        points=$((points + 1))
        if [ "$status" != 137 ]; then
            # The call came fewer times in this run than in the baseline.
            not_killed=$((not_killed + 1))
            echo "$name: not killed (status $status)"
        fi
        sha=$(th_sha "$d/fw.exe" 2>/dev/null)
        if [ "$sha" = "$old_sha" ] && [ "$(th_inode "$d/fw.exe")" = "$ino" ]; then
            kept_old=$((kept_old + 1))
        elif [ "$sha" = "$new_sha" ]; then
            got_new=$((got_new + 1))
        else
            bad=$((bad + 1))
            echo "FAIL: $name: fw.exe is $(stat -c '%s bytes' "$d/fw.exe" 2>&1)," \
                "neither the old nor the new $old_size bytes" >&2
            continue
        fi
        [ -e "$d/fw.tmp" ] || continue
        stale=$((stale + 1))
        size=$(stat -c %s "$d/fw.tmp")
        # One normal save over each kind of stale work file seen.
        [ -n "${stale_sizes[$size]}" ] && continue
        stale_sizes[$size]=$name
        ino=$(th_inode "$d/fw.exe")
        th_run "$d" "$FWSETUP"
        status=$(drive)
        if [ "$status" = 1 ] && [ ! -e "$d/fw.tmp" ] &&
            [ "$(th_sha "$d/fw.exe")" = "$new_sha" ] && [ "$(th_inode "$d/fw.exe")" != "$ino" ] &&
            ! th_screen | grep -q Sorry; then
            recovered=$((recovered + 1))
            echo "$name: stale fw.tmp of $size bytes, the next save replaced it"
        else
            bad=$((bad + 1))
            echo "FAIL: $name: after a stale fw.tmp of $size bytes the next save" \
                "gave status $status" >&2
            th_show_screen
        fi
    done
done

# The same points with SIGTERM: the program's handler must still leave
# fw.exe whole, remove the work file and give the terminal back. Only the
# calls on fw.exe, fw.tmp and their folder are counted here: between them
# nothing on disk changes.
d=$(fl_folder term_baseline)
paths=(-P fw.exe -P fw.tmp -P . -P "$d" -P "$d/fw.exe" -P "$d/fw.tmp")
th_run "$d" strace -qq -o "$TH_DIR/term.trace" -e trace="$trace_set" "${paths[@]}" "$FWSETUP"
status=$(drive)
term_points=0 term_bad=0
for c in "${calls[@]}"; do
    total=$(grep -c "^$c(" "$TH_DIR/term.trace")
    for ((n = 1; n <= total; n++)); do
        name="term_${c}_$n"
        d=$(fl_folder "$name")
        paths=(-P fw.exe -P fw.tmp -P . -P "$d" -P "$d/fw.exe" -P "$d/fw.tmp")
        th_run "$d" strace -qq -o /dev/null "${paths[@]}" \
            -e inject="$c":signal=TERM:when=$n "$FWSETUP"
        status=$(drive)
        term_points=$((term_points + 1))
        sha=$(th_sha "$d/fw.exe" 2>/dev/null)
        flags=$(th_tty_flags)
        if [ "$status" != 143 ] || [ -e "$d/fw.tmp" ] || [ "$(th_alternate)" != 0 ] ||
            [ "$flags" != "icrnl icanon echo" ] ||
            { [ "$sha" != "$old_sha" ] && [ "$sha" != "$new_sha" ]; }; then
            term_bad=$((term_bad + 1))
            echo "FAIL: $name: status $status, terminal '$flags'," \
                "fw.tmp $(stat -c %s "$d/fw.tmp" 2>&1), fw.exe $(stat -c %s "$d/fw.exe" 2>&1)" >&2
            th_show_screen
        fi
    done
done

echo "baseline calls: $(for c in "${calls[@]}"; do printf '%s %s, ' "$c" "${count[$c]}"; done)"
echo "kill points swept: $points; fw.exe old $kept_old, new $got_new, bad $bad;" \
    "not reached $not_killed; stale fw.tmp $stale (sizes: ${!stale_sizes[*]})," \
    "later saves over them: $recovered"
echo "SIGTERM points swept: $term_points; bad $term_bad"
th_check_stderr
[ "$bad" = 0 ] && [ "$term_bad" = 0 ] && [ "$TH_FAILED" = 0 ] || exit 1
# A sweep that never killed would prove nothing.
[ $((points - not_killed)) -gt 0 ] || exit 1
exit 0
