#!/bin/sh
# fwtable killed with SIGKILL on entry to each of its system calls in turn:
# windows.tsr is afterwards always the old list or the new one, never missing
# or partial, and the next run replaces any work file the kill left behind.
# Usage: fwtable_kill_sweep.sh FWTABLE
set -u
fwtable=$1
. "$(dirname "$0")/fwtable_fixture.sh"
fixture 300
cp "$dir/old" "$dir/windows.tsr"
(cd "$dir" && "$fwtable" win lpt1 >/dev/null) || { echo "FAIL baseline run"; exit 1; }
cp "$dir/windows.tsr" "$dir/new"

# How often each system call comes in a clean run.
cp "$dir/old" "$dir/windows.tsr"
(cd "$dir" && strace -f -c -o "$dir/counts" "$fwtable" win lpt1 >/dev/null)
points=0 bad=0 stale=0
for sc in $(awk '$NF ~ /^[a-z_0-9]+$/ && $NF != "syscall" && $NF != "total" {print $NF}' "$dir/counts"); do
    n=$(awk -v s="$sc" '$NF == s {print $4}' "$dir/counts")
    k=1
    while [ "$k" -le "$n" ]; do
        cp "$dir/old" "$dir/windows.tsr"
        # strace dies by the same signal; the shell's "Killed" is not wanted.
        sh -c 'cd "$1" && exec strace -f -o /dev/null -e inject="$2":signal=KILL:when=$3 "$4" win lpt1' \
            sweep "$dir" "$sc" "$k" "$fwtable" >/dev/null 2>&1
        points=$((points + 1))
        if ! cmp -s "$dir/windows.tsr" "$dir/old" && ! cmp -s "$dir/windows.tsr" "$dir/new"; then
            echo "FAIL kill at $sc #$k: windows.tsr is neither the old nor the new list"
            bad=$((bad + 1))
        fi
        if [ -e "$dir/fwtable.tmp" ]; then
            stale=$((stale + 1))
            out=$(cd "$dir" && "$fwtable" win lpt1)
            if [ $? != 0 ] || [ -e "$dir/fwtable.tmp" ] || ! cmp -s "$dir/windows.tsr" "$dir/new"; then
                echo "FAIL after kill at $sc #$k the next run did not replace the work file: $out"
                bad=$((bad + 1))
            fi
        fi
        k=$((k + 1))
    done
done
echo "kill points: $points, bad: $bad, stale work files replaced: $stale"
[ "$points" -gt 10 ] && [ "$bad" = 0 ]
