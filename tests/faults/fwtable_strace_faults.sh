#!/bin/sh
# The built fwtable under strace fault injection: each fault leaves the old
# windows.tsr byte for byte or the new one whole, no work file, one line
# saying what failed, and the documented status.
# Usage: fwtable_strace_faults.sh FWTABLE
set -u
fwtable=$1
fails=0
. "$(dirname "$0")/fwtable_fixture.sh"
fixture 200
i=1
while [ $i -le 200 ]; do
    printf 'SOFTFONTNUMBER%d.SFP,%d\r\n' $i $i
    i=$((i + 1))
done >"$dir/new"

banner='FWTABLE 1.0 - Windows 3.0 soft font list installer for FONTWREN
Writes WINDOWS.TSR from the printer section of WIN.INI'
counted='200 fonts in win.ini definition
'

# check NAME STATUS LINES LIST(old|new) -- strace options
check() {
    name=$1 want_status=$2 want_line=$3 want_list=$4
    shift 5
    cp "$dir/old" "$dir/windows.tsr"
    # The shell's word for a run ended by a signal is not wanted.
    { out=$(cd "$dir" && strace -f -o /dev/null "$@" "$fwtable" win lpt1 2>/dev/null); } 2>/dev/null
    status=$?
    problem=""
    [ "$status" = "$want_status" ] || problem="$problem status $status (want $want_status);"
    [ "$out" = "$banner
$want_line" ] || problem="$problem printed [$out];"
    cmp -s "$dir/windows.tsr" "$dir/$want_list" || problem="$problem windows.tsr is not the $want_list list;"
    [ ! -e "$dir/fwtable.tmp" ] || problem="$problem fwtable.tmp left;"
    if [ -n "$problem" ]; then
        echo "FAIL $name:$problem"
        fails=$((fails + 1))
    else
        echo "ok   $name"
    fi
}

work="-P fwtable.tmp -P $dir/fwtable.tmp"
check "no fault" 0 "${counted}New WINDOWS.TSR file written" new --
check "ENOSPC on the first write" 255 "${counted}Error, can't write output file windows.tsr" old -- \
    $work -e inject=write:error=ENOSPC:when=1
check "ENOSPC on the second write" 255 "${counted}Error, can't write output file windows.tsr" old -- \
    $work -e inject=write:error=ENOSPC:when=2
check "EIO on fsync of the list" 255 "${counted}Error, can't write output file windows.tsr" old -- \
    $work -e inject=fsync:error=EIO:when=1
check "EIO on close of the list" 255 "${counted}Error, can't write output file windows.tsr" old -- \
    $work -e inject=close:error=EIO:when=1
check "EIO on rename" 255 "${counted}Error, can't write output file windows.tsr" old -- \
    -e inject=rename:error=EIO
check "EACCES creating the work file" 1 "${counted}Error, can't open output file windows.tsr" old -- \
    $work -e inject=openat:error=EACCES
check "EIO on fsync of the folder" 255 "${counted}Error, can't write output file windows.tsr" new -- \
    -e inject=fsync:error=EIO:when=2
check "EINTR on the first write is retried" 0 "${counted}New WINDOWS.TSR file written" new -- \
    $work -e inject=write:error=EINTR:when=1
check "EINTR on every read of win.ini is retried" 0 "${counted}New WINDOWS.TSR file written" new -- \
    -P win/win.ini -P "$dir/win/win.ini" -e inject=read:error=EINTR:when=1..3
# The terminal closed while the list is written: no line more, the status
# of the signal.
check "SIGHUP on the second write" 129 "200 fonts in win.ini definition" old -- \
    $work -e inject=write:signal=HUP:when=2
check "EIO reading win.ini" 1 "Error, can't find win.ini file, [win/win.ini]" old -- -P win/win.ini -P "$dir/win/win.ini" -e inject=read:error=EIO:when=1
exit $((fails > 0))
