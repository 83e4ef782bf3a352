#!/bin/sh
# The programs inside the package run: fwtable the example of its manual
# page, fwsetup as far as it goes without a program file.
# usage: check_deb_programs.sh DEB WIN_INI
deb=$1
ini=$2
. "$(dirname "$0")/../install/scratch.sh"

dpkg-deb -x "$deb" "$scratch/x" || { echo "FAIL: dpkg-deb -x $deb"; exit 1; }
bin=$scratch/x/usr/bin

mkdir -p "$scratch/dos/windows" "$scratch/work"
cp "$ini" "$scratch/dos/windows/WIN.INI"
out=$(cd "$scratch/work" && "$bin/fwtable" "$scratch/dos/windows" lpt1)
st=$?
want='FWTABLE 1.0 - Windows 3.0 soft font list installer for FONTWREN
Writes WINDOWS.TSR from the printer section of WIN.INI
3 fonts in win.ini definition
New WINDOWS.TSR file written'
[ "$st" = 0 ] || fail "fwtable: status $st, not 0"
[ "$out" = "$want" ] || fail "fwtable printed:
$out"
printf 'SERIF10.SFT,1\r\nSANS12.SFT,2\r\nSERIF14.SFT,5\r\n' >"$scratch/list"
cmp -s "$scratch/list" "$scratch/work/windows.tsr" || fail "windows.tsr is not the documented list"
[ "$(ls "$scratch/work")" = windows.tsr ] || fail "fwtable left: $(ls "$scratch/work")"

check_fwsetup_starts "$bin/fwsetup"

[ "$status" = 0 ] && echo "the packaged fwtable writes the documented list; fwsetup starts"
exit $status
