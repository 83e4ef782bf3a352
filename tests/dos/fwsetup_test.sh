#!/bin/bash
# FWSETUP.COM in DOSBox against the Linux build, key script by key script.
#   fwsetup_test.sh CASE DOS_BIN FLOW_TEST SAMPLE_FW FWSETUP
# CASE colour or mono: every form run of the Linux flow tests that DOS can
# repeat (FLOW_TEST exports them, with the Linux video memory at each mark,
# the program file and exit status they left) runs again under KEYFEED on
# that machine, all in one DOSBox run; the screens at the marks and fw.exe
# must be the same bytes, the status and standard output the same.
# CASE restore-colour or restore-mono: the screen and cursor given back.
# CASE size, resident, mode40, disk-full, break, command-line, sharing,
# cut-short, own-old, critical, changed or read-only: FWSETUP.COM's size limit; a
# resident Fontwren (FAKETSR); a 40-column mode (VMODE); a save on a floppy
# that fills up; Ctrl-C and Ctrl-Break on the keyboard, DOS acting on breaks
# (DOSBREAK); quoted arguments and lines within 79 columns; saves under
# SHARE (SHARING); a save cut short
# between its delete and its rename; a user's FW.OLD beside a save; critical
# errors and failures on the way of a save (INJECT); fw.exe changed during
# the run (ALTER); a read-only FW.EXE.
# FWSETUP is the Linux build, whose save own-old compares with.
# Exits 77 (skipped) when DOSBox or the DOS programs are missing.
set -u
what=$1 bin=$2 flow_test=$3 make_sample=$4 linux_fwsetup=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/dosbox.sh"

# Everything the .COM holds shares one 64 KiB segment pair; the file itself
# stays small enough for a floppy beside fw.exe.
size_limit=40960

if [ "$what" = size ]; then
    dos_size_within "$bin" FWSETUP.COM "$size_limit"
    exit
fi
dos_case fwsetup "$bin" FWSETUP.COM KEYFEED.COM FAKETSR.COM VMODE.COM INJECT.COM SCRDUMP.COM CURSHAPE.COM \
    ALTER.COM DOSBREAK.COM SHARING.COM
# No keys: a run that waits for one ends (status FEh) instead of hanging.
: >"$c/NOKEYS.SCR"

digits() {
    tr -dc 0-9 <"$1"
}

# The run's standard output (without DOS's CRs, its lines as DOS breaks
# them) and exit status.
expect_run() {
    local want_out=$1 want_status=$2 out
    out=$(tr -d '\r' <"$c/OUT.TXT")
    [ "$out" = "$(printf '%s\n' "$want_out" | dos_lines)" ] || fail "standard output: $out"
    [ "$(digits "$c/STATUS.TXT")" = "$want_status" ] || fail "status $(digits "$c/STATUS.TXT")"
}

# The text on the screen of a SCRDUMP file, one line for each line written
# (a row filled to its end goes on in the next), trailing blanks and empty
# rows dropped: after a CLS, what the runs since then showed, standard error
# among it, which COMMAND.COM cannot redirect.
screen_text() {
    od -A n -v -t u1 -N 4000 "$1" | awk '
        { for (i = 1; i <= NF; i += 2) s = s sprintf("%c", $i) }
        END {
            for (r = 0; r < 25; r++) {
                row = substr(s, r * 80 + 1, 80)
                line = line row
                if (substr(row, 80, 1) != " ")
                    continue
                sub(/ +$/, "", line)
                if (line != "")
                    print line
                line = ""
            }
        }'
}

# A --set run's messages, read from the screen, and its status; its
# standard output, which carries only a listing, stays empty.
expect_set_run() {
    local want=$1 want_status=$2 screen=$3 out=$4 status=$5 what=$6 told
    told=$(screen_text "$screen")
    [ "$told" = "$(printf '%s\n' "$want" | dos_lines)" ] || fail "$what: told $told"
    [ ! -s "$out" ] || fail "$what: standard output $(tr -d '\r' <"$out")"
    [ "$(digits "$status")" = "$want_status" ] || fail "$what: status $(digits "$status")"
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
        [ "$(dos_lines <"$want/OUT.TXT")" = "$(tr -d '\r' <"$got/OUT.TXT")" ] ||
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
    # --set tells on standard error, which DOS cannot redirect: it is read
    # from the screen.
    batch "COPY FILLER A:\\FILLER >NUL" "A:" "CLS" "C:\\FWSETUP --set port=2 >C:\\OUT.TXT" \
        "CALL C:\\STATUS.BAT C:\\STATUS.TXT" "C:" "SCRDUMP SCREEN.BIN" "COPY A:\\FW.EXE AFTER.EXE >NUL" \
        "DIR /B A:\\ >LEFT.TXT"
    dos_run "$c" colour "$floppy" || exit 1
    told=$(screen_text "$c/SCREEN.BIN")
    case $told in
        Sorry,*) echo "told on the screen: $told" ;;
        *) fail "no failure told: $told" ;;
    esac
    [ ! -s "$c/OUT.TXT" ] || fail "standard output: $(tr -d '\r' <"$c/OUT.TXT")"
    [ "$(digits "$c/STATUS.TXT")" = 1 ] || fail "status $(digits "$c/STATUS.TXT")"
    same_file "$c/FW.EXE" "$c/AFTER.EXE" "fw.exe on the full floppy"
    # DIR /B gives a name without an extension a dot.
    [ "$(tr -d '\r' <"$c/LEFT.TXT" | sed 's/\.$//' | sort | tr '\n' ' ')" = "FILLER FW.EXE " ] ||
        fail "left on the floppy: $(tr -d '\r' <"$c/LEFT.TXT" | tr '\n' ' ')"
    ;;
restore-colour|restore-mono)
    # The user's screen and cursor (position and shape, the hidden bit too)
    # are given back at the end: the 4,000 bytes of video memory and the
    # cursor after the run are those before it, after a discard, a save, and
    # Ctrl-C and Ctrl-Break pressed in the form. A save that fails then
    # prints its message under the user's screen, at the user's cursor.
    machine=${what#restore-}
    "$make_sample" "$c/FW.EXE" >/dev/null
    printf 'C:\\> DIR\r\n\033[1;33;44m yellow on blue \033[0m plain \033[5;31mblinking red\033[0m\r\nlast line\r\n' \
        >"$c/USER.TXT"
    lines=()
    while read -r k shape keys; do
        mkdir "$c/$k"
        cp "$c/FW.EXE" "$c/$k/"
        dos_key_script "$c/$k/KEYS.SCR" $keys
        lines+=("CD \\$k" "CLS" "TYPE \\USER.TXT" "\\CURSHAPE $shape" "\\SCRDUMP BEFORE.BIN" "\\KEYFEED KEYS.SCR")
        # The failing save's message goes to the screen.
        if [ $k = FAILED ]; then
            lines+=("\\INJECT 40 2 5" "\\FWSETUP")
        else
            lines+=("\\FWSETUP >OUT.TXT")
        fi
        lines+=("\\SCRDUMP AFTER.BIN")
    done <<'RUNS'
DISCARD 0205 1C0D 5000 5000 5200 011B 4400 314E 1C0D
SAVE 0107 1C0D 4400 1559 1C0D
BREAK 2607 1C0D 2E03 0000 4400 314E 1C0D
FAILED 0003 1C0D 4400 1559 1C0D
RUNS
    batch "${lines[@]}" "CD \\"
    dos_run "$c" "$machine" || exit 1
    for k in DISCARD SAVE BREAK; do
        same_file "$c/$k/BEFORE.BIN" "$c/$k/AFTER.BIN" "$k: the screen and cursor after the run"
    done
    # The message on the row of the user's cursor, everything above as it
    # was.
    row=$(od -A n -t u1 -j 4001 -N 1 "$c/FAILED/BEFORE.BIN" | tr -d ' ')
    if [ -f "$c/FAILED/AFTER.BIN" ] && [ -n "$row" ]; then
        cmp -s -n $((row * 160)) "$c/FAILED/BEFORE.BIN" "$c/FAILED/AFTER.BIN" ||
            fail "FAILED: the user's screen above the message changed"
        told=$(dd if="$c/FAILED/AFTER.BIN" bs=160 skip="$row" count=1 2>/dev/null | od -A n -v -t u1 |
            awk '{ for (i = 1; i <= NF; i += 2) printf "%c", $i }')
        case $told in
            "Sorry, can't write fw.tmp: Access denied "*) ;;
            *) fail "FAILED: the cursor's row holds: $told" ;;
        esac
    else
        fail "FAILED: no screen taken"
    fi
    ;;
break)
    # Ctrl-C and Ctrl-Break pressed on the keyboard in the form, and a Ctrl-C
    # pressed while the program ends, under DOSBREAK, which acts on breaks as
    # DOS does (DOSBox's DOS never looks for one). With BREAK on and with it
    # off before the run: DOS acts on no break during the run nor after it
    # (the batch goes on to its next line, where a break left for the shell
    # would stop it), and BREAK and interrupt 1Bh are as they were.
    "$make_sample" "$c/FW.EXE" >/dev/null
    dos_key_script "$c/KEYS.SCR" 1C0D '!2E03' 5000 '!0000' 4400 314E 1C0D '!2E03'
    lines=("DOSBREAK LOAD")
    for state in ON OFF; do
        mkdir "$c/$state"
        cp "$c/FW.EXE" "$c/$state/"
        lines+=("CD \\$state" "\\DOSBREAK $state" "\\DOSBREAK >BEFORE.TXT" "\\SCRDUMP BEFORE.BIN"
                "\\KEYFEED \\KEYS.SCR" "\\FWSETUP >OUT.TXT" "\\SCRDUMP AFTER.BIN" "\\DOSBREAK >AFTER.TXT"
                "ECHO next line>NEXT.TXT")
    done
    batch "${lines[@]}" "CD \\"
    dos_run "$c" colour || exit 1
    for state in ON OFF; do
        [ -f "$c/$state/NEXT.TXT" ] || fail "$state: the batch did not go on"
        before=$(tr -d '\r' <"$c/$state/BEFORE.TXT")
        case $before in
            "BREAK is ${state,,}, int 1Bh at "*) ;;
            *) fail "$state: before the run: $before" ;;
        esac
        after=$(tr -d '\r' <"$c/$state/AFTER.TXT" 2>/dev/null)
        [ "$after" = "$before" ] || fail "$state: after the run: $after"
        same_file "$c/$state/BEFORE.BIN" "$c/$state/AFTER.BIN" "$state: the screen and cursor after the run"
        same_file "$c/FW.EXE" "$c/$state/FW.EXE" "$state: fw.exe"
        [ -z "$(tr -d '\r' <"$c/$state/OUT.TXT")" ] || fail "$state: told $(tr -d '\r' <"$c/$state/OUT.TXT")"
    done
    ;;
command-line)
    # The command line as the DOS C runtimes split it: a value with blanks
    # in double quotes is one argument, saved as the Linux build saves it.
    # Every line FWSETUP prints fits 79 columns, broken at a blank, with the
    # Linux build's words; the usage text names the DOS document. Messages
    # go to standard error, which only the screen shows.
    "$make_sample" "$scratch/prog" >/dev/null
    cp "$scratch/prog" "$c/FW.EXE"
    name=a-setting-name-long-enough-to-carry-the-message-past-a-line
    path='C:\A\PATH\FAR\TOO\LONG\FOR\THE\FORTY\COLUMNS\OF\ITS\LINE\*.SFT'
    lines=()
    while IFS='|' read -r run args; do
        lines+=("CLS" "FWSETUP $args > $run.TXT" "CALL STATUS.BAT $run.ST" "SCRDUMP $run.BIN")
    done <<RUNS
QUOTED|--set "hotkey-shift=Ctrl + Alt" --set hotkey-key=K
NAME|--set $name=1
VALUE|--set path1=$path
HELP|--help
USAGE|--nonsense
RUNS
    batch "${lines[@]}"
    dos_run "$c" colour || exit 1
    # The Linux build on the same arguments, each run on a copy of its own.
    linux() {
        local run=$1
        shift
        mkdir "$scratch/$run"
        cp "$scratch/prog" "$scratch/$run/fw.exe"
        (cd "$scratch/$run" && "$linux_fwsetup" "$@" >OUT 2>ERR; echo $? >STATUS)
    }
    linux QUOTED --set 'hotkey-shift=Ctrl + Alt' --set hotkey-key=K
    linux NAME --set "$name=1"
    linux VALUE --set "path1=$path"
    for run in QUOTED NAME VALUE HELP USAGE; do
        [ -f "$c/$run.TXT" ] && [ -f "$c/$run.BIN" ] || { fail "$run: no output"; continue; }
        wide=$( (tr -d '\r' <"$c/$run.TXT"; screen_text "$c/$run.BIN") | awk 'length > 79')
        [ -z "$wide" ] || fail "$run: lines over 79 columns: $wide"
    done
    for run in QUOTED NAME VALUE; do
        [ "$(dos_lines <"$scratch/$run/ERR")" = "$(screen_text "$c/$run.BIN")" ] ||
            fail "$run: told $(screen_text "$c/$run.BIN")"
        [ ! -s "$c/$run.TXT" ] || fail "$run: standard output $(tr -d '\r' <"$c/$run.TXT")"
        [ "$(digits "$c/$run.ST")" = "$(cat "$scratch/$run/STATUS")" ] ||
            fail "$run: status $(digits "$c/$run.ST"), Linux $(cat "$scratch/$run/STATUS")"
    done
    same_file "$scratch/QUOTED/fw.exe" "$c/FW.EXE" "fw.exe after the quoted value"
    # --help on standard output, the usage after a wrong option on standard
    # error.
    tr -d '\r' <"$c/HELP.TXT" >"$scratch/help"
    screen_text "$c/USAGE.BIN" >"$scratch/usage"
    for run in help usage; do
        grep -q 'DOC\\FWTOOLS\\FWSETUP.TXT' "$scratch/$run" || fail "$run: the DOS document is not named"
        ! grep -q '\<man\>' "$scratch/$run" || fail "$run: names man"
    done
    [ "$(digits "$c/HELP.ST")" = 0 ] || fail "HELP: status $(digits "$c/HELP.ST")"
    [ "$(digits "$c/USAGE.ST")" = 2 ] || fail "USAGE: status $(digits "$c/USAGE.ST")"
    # A listing is data another program reads back: a line longer than the
    # screen (path 3 with a 64-character folder and a 12-character pattern,
    # as the block may hold them) stays whole, as the Linux build lists it.
    rm -f "$c"/FW.* "$c"/LIST.TXT
    cp "$scratch/prog" "$c/FW.EXE"
    at=$(grep -obUa 'FW V2.9b' "$c/FW.EXE" | cut -d: -f1)
    put() {
        printf "$2" | dd of="$c/FW.EXE" bs=1 seek=$((at + $1)) conv=notrunc status=none
    }
    put 50 '\003\000'
    put $((54 + 2 * 65)) "\\\\$(printf 'LONGFOLDER%.0s' 1 2 3 4 5)\\\\ELEVENCHARS\\\\\000"
    put $((314 + 2 * 13)) 'PATTERNS.SFT\000'
    mkdir "$scratch/list"
    cp "$c/FW.EXE" "$scratch/list/fw.exe"
    (cd "$scratch/list" && "$linux_fwsetup" --list >LIST) || fail "the Linux build's listing"
    awk 'length > 79 { n++ } END { exit !n }' "$scratch/list/LIST" || fail "no listing line is over 79 columns"
    batch "FWSETUP --list > LIST.TXT"
    dos_run "$c" colour || exit 1
    [ "$(tr -d '\r' <"$c/LIST.TXT")" = "$(cat "$scratch/list/LIST")" ] ||
        fail "listing: $(tr -d '\r' <"$c/LIST.TXT" | grep path3)"
    ;;
sharing)
    # With SHARE loaded, or on a network drive, DOS refuses to delete or
    # rename a file that is open (SHARING does so): fw.exe is closed once its
    # two chunks are read, and again once a save has copied the rest of a
    # longer one, so the save replaces it, by the form and by --set: a
    # program of 40,000 bytes and one of 100,000.
    dos_key_script "$c/KEYS.SCR" 1C0D 4400 1C0D
    lines=("SHARING FW.EXE")
    for size in 40 100; do
        "$make_sample" "$scratch/prog$size" ${size}000 >/dev/null
        mkdir "$scratch/want$size"
        cp "$scratch/prog$size" "$scratch/want$size/fw.exe"
        (cd "$scratch/want$size" && "$linux_fwsetup" --set port=2 >/dev/null) || fail "the Linux build's save"
        for run in FORM SET; do
            mkdir "$c/$run$size"
            cp "$scratch/prog$size" "$c/$run$size/FW.EXE"
        done
        lines+=("CD \\FORM$size" "\\KEYFEED \\KEYS.SCR" "\\FWSETUP > OUT.TXT" "CALL \\STATUS.BAT STATUS.TXT"
                "CD \\SET$size" "\\FWSETUP --set port=2 > OUT.TXT" "CALL \\STATUS.BAT STATUS.TXT")
    done
    batch "${lines[@]}" "CD \\"
    dos_run "$c" colour || exit 1
    for size in 40 100; do
        for run in FORM SET; do
            d=$c/$run$size
            [ -z "$(tr -d '\r' <"$d/OUT.TXT")" ] || fail "$run $size: told $(tr -d '\r' <"$d/OUT.TXT")"
            want_status=0
            [ $run = FORM ] && want_status=1
            [ "$(digits "$d/STATUS.TXT")" = $want_status ] || fail "$run $size: status $(digits "$d/STATUS.TXT")"
            [ ! -e "$d/FW.TMP" ] || fail "$run $size: fw.tmp is left"
        done
        same_file "$scratch/prog$size" "$c/FORM$size/FW.EXE" "FORM $size: fw.exe"
        same_file "$scratch/want$size/fw.exe" "$c/SET$size/FW.EXE" "SET $size: fw.exe"
    done
    ;;
cut-short)
    # A save cut short between deleting fw.exe and renaming the work file
    # leaves the new program whole only in fw.tmp: the next run names it.
    # Nothing else beside a missing fw.exe is named, each in a folder of its
    # own: a work file holding only the first chunk, a user's FW.OLD, a
    # folder FW.OLD.
    "$make_sample" "$scratch/prog" >/dev/null
    mkdir "$c/CUT" "$c/PART" "$c/OLD" "$c/OLDDIR" "$c/OLDDIR/FW.OLD"
    cp "$scratch/prog" "$c/CUT/FW.TMP"
    head -c 32768 "$scratch/prog" >"$c/PART/FW.TMP"
    cp "$scratch/prog" "$c/OLD/FW.OLD"
    cp -r "$c" "$scratch/before"
    lines=("KEYFEED NOKEYS.SCR")
    for d in CUT PART OLD OLDDIR; do
        lines+=("CD \\$d" "\\FWSETUP > \\$d.TXT" "CALL \\STATUS.BAT \\$d.ST")
    done
    batch "${lines[@]}" "CD \\"
    dos_run "$c" colour || exit 1
    none="Sorry, can't find the FW.EXE program to modify."
    for d in CUT PART OLD OLDDIR; do
        want=$none
        [ $d = CUT ] && want+=$'\nfw.tmp holds the program from a save that was cut short: RENAME fw.tmp FW.EXE'
        [ "$(tr -d '\r' <"$c/$d.TXT")" = "$want" ] || fail "$d: told $(tr -d '\r' <"$c/$d.TXT")"
        [ "$(digits "$c/$d.ST")" = 1 ] || fail "$d: status $(digits "$c/$d.ST")"
        diff -r "$scratch/before/$d" "$c/$d" >/dev/null || fail "$d: the folder changed"
    done
    # The command the message gives, then a run that reads the program.
    told=$(tr -d '\r' <"$c/CUT.TXT" | sed -n 's/.*: \(RENAME .*\)$/\1/p')
    batch "CD CUT" "$told" "\\FWSETUP --list > LIST.TXT" "CALL \\STATUS.BAT STATUS.TXT" "CD \\"
    dos_run "$c" colour || exit 1
    [ "$(digits "$c/CUT/STATUS.TXT")" = 0 ] || fail "after $told: status $(digits "$c/CUT/STATUS.TXT")"
    same_file "$scratch/prog" "$c/CUT/FW.EXE" "fw.exe after $told"
    grep -q '^hotkey-shift=' "$c/CUT/LIST.TXT" || fail "after $told: no settings listed"
    ;;
own-old)
    # A user's own FW.OLD, read-only or not, is neither deleted, renamed nor
    # in the way of a save. On a FAT image: DOSBox shows the read-only bit
    # only there.
    floppy=$scratch/a.img
    dos_fat_floppy "$floppy"
    "$make_sample" "$scratch/prog" >/dev/null
    printf 'my own backup\r\n' >"$scratch/mine"
    mkdir "$scratch/want"
    cp "$scratch/prog" "$scratch/want/fw.exe"
    (cd "$scratch/want" && "$linux_fwsetup" --set port=2) || fail "the Linux build's save"
    for d in PLAIN RO; do
        mmd -i "$floppy" ::$d
        mcopy -i "$floppy" "$scratch/prog" ::$d/FW.EXE
        mcopy -i "$floppy" "$scratch/mine" ::$d/FW.OLD
    done
    mattrib -i "$floppy" +r ::RO/FW.OLD
    batch "A:" "CD \\PLAIN" "C:\\FWSETUP --set port=2 >C:\\PLAIN.TXT" "CALL C:\\STATUS.BAT C:\\PLAIN.ST" \
        "CD \\RO" "C:\\FWSETUP --set port=2 >C:\\RO.TXT" "CALL C:\\STATUS.BAT C:\\RO.ST" "C:"
    dos_run "$c" colour "$floppy" || exit 1
    for d in PLAIN RO; do
        [ -z "$(tr -d '\r' <"$c/$d.TXT")" ] || fail "$d: told $(tr -d '\r' <"$c/$d.TXT")"
        [ "$(digits "$c/$d.ST")" = 0 ] || fail "$d: status $(digits "$c/$d.ST")"
        mcopy -n -i "$floppy" ::$d/FW.EXE "$scratch/$d.EXE" && mcopy -n -i "$floppy" ::$d/FW.OLD "$scratch/$d.OLD"
        same_file "$scratch/want/fw.exe" "$scratch/$d.EXE" "$d: fw.exe"
        same_file "$scratch/mine" "$scratch/$d.OLD" "$d: FW.OLD"
        left=$(dos_fat_names "$floppy" ::$d)
        [ "$left" = "FW.EXE FW.OLD " ] || fail "$d: left $left"
    done
    dos_fat_read_only "$floppy" ::RO/FW.OLD || fail "RO: FW.OLD is no longer read-only"
    ;;
critical)
    # Faults on the way of a save, raised by INJECT as DOS raises them (a
    # critical error, "!code", goes through interrupt 24h) or returned as
    # DOS returns an error: one run each. The first close is fw.exe's, once
    # its two chunks are read. fn n code | what the run tells |
    # fw.exe afterwards (old, new or none) | fw.tmp afterwards (none or new).
    "$make_sample" "$scratch/prog" >/dev/null
    mkdir "$scratch/want"
    cp "$scratch/prog" "$scratch/want/fw.exe"
    (cd "$scratch/want" && "$linux_fwsetup" --set port=2) || fail "the Linux build's save"
    kept=$'\nfw.tmp holds the saved program: RENAME fw.tmp FW.EXE'
    while IFS='|' read -r inject told exe tmp; do
        rm -f "$c"/FW.* "$c"/OUT.TXT "$c"/STATUS.TXT
        cp "$scratch/prog" "$c/FW.EXE"
        batch "INJECT $inject" "CLS" "FWSETUP --set port=2 > OUT.TXT" "CALL STATUS.BAT STATUS.TXT" \
            "SCRDUMP SCREEN.BIN"
        dos_run "$c" colour || exit 1
        told=${told//\\n/$'\n'}
        told=${told//+kept/$kept}
        expect_set_run "$told" 1 "$c/SCREEN.BIN" "$c/OUT.TXT" "$c/STATUS.TXT" "$inject"
        case $exe in
            old) same_file "$scratch/prog" "$c/FW.EXE" "$inject: fw.exe" ;;
            none) [ ! -e "$c/FW.EXE" ] || fail "$inject: fw.exe is there" ;;
        esac
        case $tmp in
            none) [ ! -e "$c/FW.TMP" ] || fail "$inject: fw.tmp is left" ;;
            new) same_file "$scratch/want/fw.exe" "$c/FW.TMP" "$inject: fw.tmp" ;;
        esac
    done <<'ROWS'
3F 1 !0B|Sorry, can't read fw.exe: Read fault|old|none
40 2 !00|Sorry, can't write fw.tmp: Write protect error|old|none
68 1 !02|Sorry, can't write fw.tmp: Drive not ready|old|none
3E 2 !0A|Sorry, can't write fw.tmp: Write fault|old|none
41 1 !00|Sorry, can't replace fw.exe: Write protect error|old|none
56 1 !0C|Sorry, can't replace fw.exe: General failure+kept|none|new
56 1 5|Sorry, can't replace fw.exe: Access denied+kept|none|new
ROWS
    # The command the last message gives puts the saved program in place.
    batch "RENAME fw.tmp FW.EXE"
    dos_run "$c" colour || exit 1
    same_file "$scratch/want/fw.exe" "$c/FW.EXE" "fw.exe after RENAME"
    ;;
changed)
    # fw.exe changed by another program while a run holds its settings
    # (ALTER, just before the work file is flushed, or for a program longer
    # than two chunks just before the save opens fw.exe again to copy the
    # rest): the save is refused and fw.exe stays as that program left it,
    # whether its size changed or only its DOS date and time (the same
    # bytes, written again: the file dates from 2000 before).
    while read -r size when; do
        "$make_sample" "$scratch/prog" "$size" >/dev/null
        for how in S T; do
            rm -f "$c"/FW.* "$c"/OUT.TXT "$c"/STATUS.TXT
            cp "$scratch/prog" "$c/FW.EXE"
            touch -d '2000-01-01 12:00:00' "$c/FW.EXE"
            cp "$scratch/prog" "$scratch/left"
            [ $how = S ] && printf x >>"$scratch/left"
            batch "ALTER $when FW.EXE $how" "CLS" "FWSETUP --set port=2 > OUT.TXT" "CALL STATUS.BAT STATUS.TXT" \
                "SCRDUMP SCREEN.BIN"
            dos_run "$c" colour || exit 1
            expect_set_run "Sorry, fw.exe was changed by another program while FWSETUP ran; your changes were not saved." \
                1 "$c/SCREEN.BIN" "$c/OUT.TXT" "$c/STATUS.TXT" "$size $when $how"
            same_file "$scratch/left" "$c/FW.EXE" "$size $when $how: fw.exe"
            [ ! -e "$c/FW.TMP" ] || fail "$size $when $how: fw.tmp is left"
        done
    done <<'RUNS'
40000 68 1
100000 68 1
100000 3D 2
RUNS
    ;;
read-only)
    # A read-only FW.EXE is refused before anything is written, by the form
    # and by a script.
    floppy=$scratch/a.img
    dos_fat_floppy "$floppy"
    "$make_sample" "$scratch/prog" >/dev/null
    mcopy -i "$floppy" "$scratch/prog" ::FW.EXE
    mattrib -i "$floppy" +r ::FW.EXE
    batch "KEYFEED NOKEYS.SCR" "A:" "C:\\FWSETUP >C:\\FORM.TXT" "CALL C:\\STATUS.BAT C:\\FORM.ST" \
        "CLS" "C:\\FWSETUP --set port=2 >C:\\SET.TXT" "CALL C:\\STATUS.BAT C:\\SET.ST" "C:" "SCRDUMP SET.BIN"
    dos_run "$c" colour "$floppy" || exit 1
    refused="Sorry, fw.exe is read-only: make it writable, then run FWSETUP again."
    out=$(tr -d '\r' <"$c/FORM.TXT")
    [ "$out" = "$refused" ] || fail "FORM: told $out"
    [ "$(digits "$c/FORM.ST")" = 1 ] || fail "FORM: status $(digits "$c/FORM.ST")"
    expect_set_run "$refused" 1 "$c/SET.BIN" "$c/SET.TXT" "$c/SET.ST" SET
    mcopy -n -i "$floppy" ::FW.EXE "$scratch/after"
    same_file "$scratch/prog" "$scratch/after" "fw.exe"
    [ "$(dos_fat_names "$floppy" ::)" = "FW.EXE " ] || fail "left: $(dos_fat_names "$floppy" ::)"
    ;;
*)
    echo "fwsetup_test.sh: unknown case $what" >&2
    exit 2
    ;;
esac
[ "$failures" = 0 ]
