#!/bin/bash
# What FWSETUP.COM and FWTABLE.COM check before anything else: the
# processor and the DOS version.
#   start_test.sh CASE DOS_BIN SAMPLE_FW
# CASE processor: the code before the programs pass their checks holds
#   only 8086 instructions (read from the binaries, up to machine_ok); and
#   with the check made to see an 8086 or an 80286 (its test value patched
#   in a copy, since DOSBox emulates no older processor) each program
#   refuses with its one line and status 1, touching no file.
# CASE dos-version: under VER SET 2 11 each program refuses with its line
#   and status 1, touching no file; under VER SET 3 0 both still save.
# Exits 77 (skipped) when DOSBox, objdump or the DOS programs are missing.
set -u
what=$1 bin=$2 make_sample=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/dosbox.sh"

dos_case start "$bin" FWSETUP.COM FWTABLE.COM

digits() {
    tr -dc 0-9 <"$1"
}

# A folder for each program with what it would touch: FW.EXE, or win.ini
# and an old WINDOWS.TSR; a copy of it is kept in $scratch/before.
setup_folders() {
    mkdir -p "$c/SETUP" "$c/TABLE/WIN"
    "$make_sample" "$c/SETUP/FW.EXE" >/dev/null
    printf '%s\r\n' '[Laser,LPT1]' 'SoftFonts=1' 'SoftFont1=C:\F\A.MET,C:\F\A.SFT' >"$c/TABLE/WIN/WIN.INI"
    printf 'OLD.SFT,9\r\n' >"$c/TABLE/WINDOWS.TSR"
    rm -rf "$scratch/before"
    cp -r "$c" "$scratch/before"
}

# Each program was refused with the line given, status 1, and left its
# folder as it was.
expect_refused() {
    local label=$1 line=$2 p
    for p in SETUP TABLE; do
        [ "$(tr -d '\r' <"$c/$p.TXT")" = "$line" ] || fail "$label, $p: told $(tr -d '\r' <"$c/$p.TXT")"
        [ "$(digits "$c/$p.ST")" = 1 ] || fail "$label, $p: status $(digits "$c/$p.ST")"
        diff -r "$scratch/before/$p" "$c/$p" >/dev/null || fail "$label, $p: its folder changed"
    done
}

# Batch lines that run the programs named (FWSETUP --set port=2, FWTABLE)
# in the folders SETUP and TABLE with the suffix given; output and status go
# to SETUP.TXT, SETUP.ST ... in the root.
run_both() {
    local setup=$1 table=$2 suffix=${3:-}
    lines+=("CD \\SETUP$suffix" "\\$setup --set port=2 >\\SETUP$suffix.TXT"
            "CALL \\STATUS.BAT \\SETUP$suffix.ST"
            "CD \\TABLE$suffix" "\\$table WIN LPT1 >\\TABLE$suffix.TXT"
            "CALL \\STATUS.BAT \\TABLE$suffix.ST" "CD \\")
}

# An awk function: the value of a hex number (awk has none of its own).
hex='function hex(s,  v, i) { v = 0; for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1; return v }'

# Prefixes first (segment, lock, rep), then the opcode: the instructions
# (address|bytes|text) that use a 32-bit operand or address prefix or that
# an 8086 does not know.
not_8086() {
    awk -F'|' '{
        split($2, b, " "); i = 1
        while (b[i] ~ /^(26|2e|36|3e|f0|f2|f3)$/) i++
        if (b[i] ~ /^(66|67|0f|6[0-9a-f]|c0|c1|c8|c9)$/) print
    }'
}

case $what in
processor)
    command -v objdump >/dev/null 2>&1 || { echo "objdump is not installed: skipped"; exit 77; }
    for p in FWSETUP FWTABLE; do
        elf=$bin/$p.COM.elf
        ok=$(nm "$elf" | sed -n 's/^0*\([0-9a-f]*\) t machine_ok$/\1/p')
        [ -n "$ok" ] || { fail "$p: no machine_ok in $elf"; continue; }
        objdump -D -b binary -m i8086 --adjust-vma=0x100 "$c/$p.COM" |
            sed -n 's/^ *\([0-9a-f]*\):\t\([0-9a-f ]*\)\t\(.*\)$/\1|\2|\3/p' >"$scratch/$p.asm"
        before=$(awk -F'|' -v end=$((16#$ok)) "$hex"' hex($1) < end' "$scratch/$p.asm")
        [ "$(echo "$before" | wc -l)" -ge 20 ] || fail "$p: only $(echo "$before" | wc -l) instructions before machine_ok"
        bad=$(echo "$before" | not_8086)
        [ -z "$bad" ] || fail "$p: not 8086 code before machine_ok: $bad"
        # The same reading finds the 32-bit code that follows.
        after=$(awk -F'|' -v end=$((16#$ok)) "$hex"' hex($1) >= end' "$scratch/$p.asm" | head -n 40 | not_8086)
        [ -n "$after" ] || fail "$p: no 32-bit instruction found after machine_ok"
        # The two test values, each patched to 0 in a copy (an immediate is
        # an instruction's last two bytes): FLAGS bits 12-15 that stay set
        # (8086) and that stay clear (80286).
        for cpu in 8086:'cmp    $0xf000,%cx' 80286:'or     $0x7000,%ax'; do
            line=$(grep -F "|${cpu#*:}" <<<"$before")
            [ -n "$line" ] || { fail "$p: no '${cpu#*:}' before machine_ok"; continue; }
            IFS='|' read -r at bytes _ <<<"$line"
            n=$(wc -w <<<"$bytes")
            cp "$c/$p.COM" "$c/${p:2:1}${cpu%%:*}.COM"
            printf '\0\0' | dd of="$c/${p:2:1}${cpu%%:*}.COM" bs=1 seek=$((16#$at - 0x100 + n - 2)) conv=notrunc \
                2>/dev/null
        done
    done
    for cpu in 8086 80286; do
        setup_folders
        lines=()
        run_both S$cpu T$cpu
        batch "${lines[@]}"
        dos_run "$c" colour || exit 1
        expect_refused "as on an $cpu" "This program needs an 80386 processor or later"
    done
    ;;
dos-version)
    setup_folders
    lines=("VER SET 2 11")
    run_both FWSETUP FWTABLE
    batch "${lines[@]}"
    dos_run "$c" colour || exit 1
    expect_refused "DOS 2.11" "This program needs DOS 3.0 or later"
    # Under DOS 3.0 both save, as under DOSBox's own version.
    cp -r "$c/SETUP" "$c/SETUP30"
    cp -r "$c/TABLE" "$c/TABLE30"
    lines=("VER SET 3 0")
    run_both FWSETUP FWTABLE 30
    lines+=("VER SET 5 0")
    run_both FWSETUP FWTABLE
    batch "${lines[@]}"
    dos_run "$c" colour || exit 1
    for p in SETUP TABLE; do
        [ "$(digits "$c/${p}30.ST")" = 0 ] || fail "DOS 3.0, $p: status $(digits "$c/${p}30.ST")"
        [ "$(digits "$c/$p.ST")" = 0 ] || fail "DOS 5.0, $p: status $(digits "$c/$p.ST")"
        diff -r "$c/${p}30" "$c/$p" >/dev/null || fail "DOS 3.0, $p: not what DOS 5.0 writes"
        diff -r "$scratch/before/$p" "$c/$p" >/dev/null && fail "$p: nothing was written"
    done
    ;;
*)
    echo "start_test.sh: unknown case $what" >&2
    exit 2
    ;;
esac
[ "$failures" = 0 ] && echo "ok: $what"
