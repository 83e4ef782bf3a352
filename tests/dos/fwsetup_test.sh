#!/bin/bash
# FWSETUP.COM in DOSBox against the Linux build, key script by key script.
#   fwsetup_test.sh CASE DOS_BIN FLOW_TEST SAMPLE_FW
# CASE colour or mono: every form run of the Linux flow tests that DOS can
# repeat (FLOW_TEST exports them, with the Linux video memory at each mark,
# the program file and exit status they left) runs again under KEYFEED on
# that machine, all in one DOSBox run; the screens at the marks and fw.exe
# must be the same bytes, the status and standard output the same.
# CASE size, resident, mode40, disk-full or aside: FWSETUP.COM's size
# limit; a resident Fontwren (FAKETSR); a 40-column mode (VMODE); a save on a
# floppy that fills up; a save cut short between its renames.
# Exits 77 (skipped) when DOSBox or the DOS programs are missing.
set -u
what=$1 bin=$2 flow_test=$3 make_sample=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/dosbox.sh"

# Everything the .COM holds shares one 64 KiB segment pair; the file itself
# stays small enough for a floppy beside fw.exe.
size_limit=40960

if [ ! -f "$bin/FWSETUP.COM" ]; then
    echo "FWSETUP.COM is not built (clang++ or ld missing): skipped"
    exit 77
fi
if [ "$what" = size ]; then
    size=$(stat -c %s "$bin/FWSETUP.COM")
    echo "FWSETUP.COM: $size bytes (limit $size_limit)"
    [ "$size" -le "$size_limit" ]
    exit
fi
dos_case fwsetup "$bin" FWSETUP.COM KEYFEED.COM FAKETSR.COM VMODE.COM DOSPROBE.COM
# No keys: a run that waits for one ends (status FEh) instead of hanging.
: >"$c/NOKEYS.SCR"

digits() {
    tr -dc 0-9 <"$1"
}

# The run's standard output (without DOS's CRs) and exit status.
expect_run() {
    local want_out=$1 want_status=$2 out
    out=$(tr -d '\r' <"$c/OUT.TXT")
    [ "$out" = "$want_out" ] || fail "standard output: $out"
    [ "$(digits "$c/STATUS.TXT")" = "$want_status" ] || fail "status $(digits "$c/STATUS.TXT")"
}

same_file() {
    local want=$1 got=$2 what=$3
    if [ ! -f "$got" ]; then
        fail "$what: not written"
    elif ! cmp -s "$want" "$got"; then
        fail "$what differs: $(cmp "$want" "$got" 2>&1 | head -n 1)"
    fi
}

case $what in
colour|mono)
    FWSETUP_DOS_CASES=$scratch/cases "$flow_test" >"$scratch/flow.log" 2>&1 ||
        { cat "$scratch/flow.log"; exit 1; }
    cases=$(ls "$scratch/cases/$what")
    [ -n "$cases" ] || { echo "FAIL: no cases exported"; exit 1; }
    lines=()
    for k in $cases; do
        mkdir "$c/$k"
        cp "$scratch/cases/$what/$k/FW.EXE" "$scratch/cases/$what/$k/KEYS.SCR" "$c/$k"/
        # CLS: the Linux form starts on a blank screen, and the windows
        # give back what they covered.
        lines+=("CD \\$k" "CLS" "\\KEYFEED KEYS.SCR" "\\FWSETUP > OUT.TXT"
                "CALL \\STATUS.BAT STATUS.TXT")
    done
    lines+=("CD \\")
    batch "${lines[@]}"
    dos_run "$c" "$what" || exit 1
    for k in $cases; do
        want=$scratch/cases/$what/$k/EXPECT got=$c/$k
        name="$k $(cat "$scratch/cases/$what/$k/NAME")"
        for shot in "$want"/SCRN*.BIN; do
            [ -e "$shot" ] || continue
            same_file "$shot" "$got/$(basename "$shot")" "$name: screen $(basename "$shot")"
        done
        extra=$(comm -13 <(cd "$want" && ls | grep '^SCRN' || true) <(cd "$got" && ls | grep '^SCRN' || true))
        [ -z "$extra" ] || fail "$name: screens Linux did not take: $extra"
        if [ -f "$want/FW.EXE" ]; then
            same_file "$want/FW.EXE" "$got/FW.EXE" "$name: fw.exe"
        elif [ -f "$got/FW.EXE" ]; then
            fail "$name: fw.exe left where Linux left none"
        fi
        [ "$(digits "$want/STATUS")" = "$(digits "$got/STATUS.TXT")" ] ||
            fail "$name: status $(digits "$got/STATUS.TXT"), Linux $(digits "$want/STATUS")"
        [ "$(cat "$want/OUT.TXT")" = "$(tr -d '\r' <"$got/OUT.TXT")" ] ||
            fail "$name: standard output differs: $(tr -d '\r' <"$got/OUT.TXT" | head -n 2)"
    done
    echo "$(echo "$cases" | wc -w) runs compared"
    ;;
resident)
    "$make_sample" "$c/FW.EXE" >/dev/null
    cp "$c/FW.EXE" "$scratch/before"
    batch "KEYFEED NOKEYS.SCR" "FAKETSR TSRFWREN" "FWSETUP > OUT.TXT" "CALL STATUS.BAT STATUS.TXT"
    dos_run "$c" colour || exit 1
    want=$'Sorry, Fontwren is already loaded into memory. Unload the program\n(thus removing it from memory - {fw -r}) and THEN configure it.'
    expect_run "$want" 1
    same_file "$scratch/before" "$c/FW.EXE" "fw.exe"
    [ ! -e "$c/FW.TMP" ] || fail "fw.tmp made"
    ;;
mode40)
    "$make_sample" "$c/FW.EXE" >/dev/null
    cp "$c/FW.EXE" "$scratch/before"
    batch "KEYFEED NOKEYS.SCR" "FWSETUP > OUT.TXT" "CALL STATUS.BAT STATUS.TXT"
    dos_run "$c" colour40 || exit 1
    expect_run "Sorry, we're in the wrong video mode" 1
    same_file "$scratch/before" "$c/FW.EXE" "fw.exe"
    # The work file keeps the first 32 KiB chunk, read before the mode.
    head -c 32768 "$scratch/before" >"$scratch/first"
    same_file "$scratch/first" "$c/FW.TMP" "fw.tmp left"
    ;;
disk-full)
    mkfs=$(dos_mkfs_fat) || { echo "mkfs.fat is not installed: skipped"; exit 77; }
    floppy=$scratch/a.img
    "$mkfs" -C "$floppy" 160 >/dev/null || exit 1
    "$make_sample" "$c/FW.EXE" >/dev/null
    batch "COPY FW.EXE A:\FW.EXE >NUL" "DIR A:\ >DIR.TXT"
    dos_run "$c" colour "$floppy" || exit 1
    free=$(tr -d ',.\r' <"$c/DIR.TXT" | sed -n 's/.* \([0-9][0-9]*\) [Bb]ytes free.*/\1/p')
    if [ -z "$free" ] || [ "$free" -lt 16384 ]; then
        fail "no free room found on the floppy (${free:-none})"
        exit 1
    fi
    # 8 KiB left: the work file, a copy of fw.exe, cannot be written whole.
    head -c $((free - 8192)) /dev/zero >"$c/FILLER"
    # --set tells on standard error, which DOS cannot redirect: the screen
    # is photographed when DOSPROBE next waits for a key.
    dos_key_script "$c/SCREEN.SCR" mark 011B
    batch "COPY FILLER A:\FILLER >NUL" "CLS" "KEYFEED SCREEN.SCR" "A:" "C:\FWSETUP --set port=2 >C:\OUT.TXT" \
        "CALL C:\STATUS.BAT C:\STATUS.TXT" "C:" "DOSPROBE KEYS >NUL" "COPY A:\FW.EXE AFTER.EXE >NUL" \
        "DIR /B A:\ >LEFT.TXT"
    dos_run "$c" colour "$floppy" || exit 1
    [ ! -s "$c/OUT.TXT" ] || fail "standard output: $(tr -d '\r' <"$c/OUT.TXT")"
    told=$(od -An -v -tu1 -w2 "$c/SCRN001.BIN" 2>/dev/null | awk '{ printf "%c", $1 }' | fold -w 80 |
        grep -o "Sorry, can't write fw.tmp: .*[^ ]")
    echo "told on the screen: $told"
    [ -n "$told" ] || fail "no failure told on the screen"
    [ "$(digits "$c/STATUS.TXT")" = 1 ] || fail "status $(digits "$c/STATUS.TXT")"
    same_file "$c/FW.EXE" "$c/AFTER.EXE" "fw.exe on the full floppy"
    # DIR /B gives a name without an extension a dot.
    [ "$(tr -d '\r' <"$c/LEFT.TXT" | sed 's/\.$//' | sort | tr '\n' ' ')" = "FILLER FW.EXE " ] ||
        fail "left on the floppy: $(tr -d '\r' <"$c/LEFT.TXT" | tr '\n' ' ')"
    ;;
aside)
    # A save cut short between its renames: only the aside copy is left.
    "$make_sample" "$c/FW.OLD" >/dev/null
    cp "$c/FW.OLD" "$scratch/before"
    batch "KEYFEED NOKEYS.SCR" "FWSETUP > OUT.TXT" "CALL STATUS.BAT STATUS.TXT"
    dos_run "$c" colour || exit 1
    want=$'Sorry, can\'t find the FW.EXE program to modify.\nfw.old holds the program from a save that was cut short: RENAME fw.old FW.EXE'
    expect_run "$want" 1
    same_file "$scratch/before" "$c/FW.OLD" "fw.old"
    [ ! -e "$c/FW.TMP" ] || fail "fw.tmp made"
    # The command the message gives, then a run that reads the program.
    told=$(tr -d '\r' <"$c/OUT.TXT" | sed -n 's/.*: \(RENAME .*\)$/\1/p')
    batch "$told" "FWSETUP --list > LIST.TXT" "CALL STATUS.BAT STATUS.TXT"
    dos_run "$c" colour || exit 1
    [ "$(digits "$c/STATUS.TXT")" = 0 ] || fail "after $told: status $(digits "$c/STATUS.TXT")"
    same_file "$scratch/before" "$c/FW.EXE" "fw.exe after $told"
    grep -q '^hotkey-shift=' "$c/LIST.TXT" || fail "after $told: no settings listed"
    ;;
*)
    echo "fwsetup_test.sh: unknown case $what" >&2
    exit 2
    ;;
esac
[ "$failures" = 0 ]
