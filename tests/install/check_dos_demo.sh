#!/bin/sh
# tools/dos-demo (make dos-demo): the drive C: it gives DOSBox, made afresh
# under the build folder, the commands DOSBox starts with, and DOSBox's own
# messages kept out of the terminal. A stand-in dosbox records what it is
# given; where DOSBox is installed it then runs it headless on the same
# commands, followed by the ones README.TXT names, so the drive is seen to
# work as DOS sees it. Skipped (77) while the DOS build makes no FWSETUP.COM
# and FWTABLE.COM.
# usage: check_dos_demo.sh SOURCE_DIR MAKE_SAMPLE_FW DOS_BUILD
src=$1
make_sample=$2
dos=$3
. "$(dirname "$0")/scratch.sh"
for p in FWSETUP FWTABLE; do
    [ -f "$dos/$p.COM" ] || { echo "the DOS build makes no $p.COM: skipped"; exit 77; }
done

# A build folder named with a blank, as BUILD=/abs/path may give it.
build="$scratch/my build"
mkdir -p "$build/dos-demo" "$scratch/bin" || exit 1
ln -s "$make_sample" "$build/make_sample_fw" || exit 1
echo old >"$build/dos-demo/LEFT.TXT"
cat >"$scratch/bin/dosbox" <<'EOF'
#!/bin/sh
# Records its arguments and the drive it is to mount, then talks as DOSBox
# does on a machine without sound.
for a in "$@"; do printf '%s\n' "$a"; done >"$SCRATCH/args"
drive=$(sed -n 's/^@mount c "\(.*\)"$/\1/p' "$SCRATCH/args")
(cd "$drive" && find . | LC_ALL=C sort) >"$SCRATCH/drive"
echo "DOSBox version 0.74-3"
echo "ALSA lib confmisc.c:855:(parse_card) cannot find card '0'" >&2
[ -n "$REAL_DOSBOX" ] || exit 0
# The same commands headless, then the ones README.TXT names, their output
# into files on the drive.
cat >"$SCRATCH/headless.conf" <<CONF
[sdl]
output=surface
[mixer]
nosound=true
[speaker]
pcspeaker=false
CONF
HOME=$SCRATCH SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 30 "$REAL_DOSBOX" \
    -conf "$SCRATCH/headless.conf" "$@" -c "FWSETUP --list > LIST.TXT" \
    -c "FWTABLE C:\\WINDOWS LPT1 > TABLE.TXT" -c exit >/dev/null 2>&1
EOF
chmod 755 "$scratch/bin/dosbox"
real=$(command -v dosbox) || real=

out=$(cd "$scratch" && env PATH="$scratch/bin:$PATH" SCRATCH="$scratch" REAL_DOSBOX="$real" \
    sh "$src/tools/dos-demo" "my build" "$dos" 2>&1 </dev/null)
st=$?
[ "$st" = 0 ] || fail "dos-demo: status $st: $out"
expected="dos-demo: DOSBox on my build/dos-demo as drive C: (its messages: my build/dos-demo.log)
dos-demo: the drive stays in my build/dos-demo until the next run"
[ "$out" = "$expected" ] || fail "dos-demo printed (expected first):
$expected
---
$out"
grep -qF "ALSA lib" "$build/dos-demo.log" || fail "DOSBox's messages are not in dos-demo.log"

drive=$build/dos-demo
printf '%s\n' -c "@mount c \"$drive\"" -c @c: -c @cls -c "@type README.TXT" |
    cmp -s - "$scratch/args" || fail "DOSBox was started with: $(cat "$scratch/args")"
cat >"$scratch/expected" <<'EOF'
.
./FW.EXE
./FWSETUP.COM
./FWTABLE.COM
./README.TXT
./WINDOWS
./WINDOWS/WIN.INI
EOF
cmp -s "$scratch/expected" "$scratch/drive" || fail "the drive held: $(cat "$scratch/drive")"
"$make_sample" "$scratch/sample.exe" || exit 1
for pair in "FW.EXE $scratch/sample.exe" "FWSETUP.COM $dos/FWSETUP.COM" "FWTABLE.COM $dos/FWTABLE.COM" \
            "WINDOWS/WIN.INI $src/tools/sample_win.ini"; do
    set -- $pair
    cmp -s "$drive/$1" "$2" || fail "C:\\$1 is not $2"
done
# README.TXT: DOS text of at most 80 columns, naming what to type.
LC_ALL=C awk '!/\r$/ || length($0) > 81 { bad = 1 } END { exit bad }' "$drive/README.TXT" ||
    fail "README.TXT is not DOS text within 80 columns"
for command in FWSETUP "FWTABLE C:\\WINDOWS LPT1"; do
    grep -qF "  $command " "$drive/README.TXT" || fail "README.TXT does not name $command"
done

if [ -n "$real" ]; then
    # As DOS saw the drive: the settings of the sample, and the list of its
    # WIN.INI's three fonts.
    tr -d '\r' <"$drive/LIST.TXT" | grep -qx "port=1" ||
        fail "FWSETUP --list in DOSBox gave: $(cat "$drive/LIST.TXT")"
    tr -d '\r' <"$drive/TABLE.TXT" | grep -qx "New WINDOWS.TSR file written" ||
        fail "FWTABLE in DOSBox gave: $(cat "$drive/TABLE.TXT")"
    printf 'SERIF10.SFT,1\r\nSANS12.SFT,2\r\nSERIF14.SFT,5\r\n' | cmp -s - "$drive/WINDOWS.TSR" ||
        fail "FWTABLE in DOSBox wrote no WINDOWS.TSR of the sample's three fonts"
else
    echo "dosbox is not installed: the drive was not tried in DOSBox"
fi
[ "$status" = 0 ] && echo "dos-demo gives DOSBox the drive and the commands it should"
exit $status
