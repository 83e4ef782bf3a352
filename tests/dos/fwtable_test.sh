#!/bin/bash
# FWTABLE.COM in DOSBox against the Linux program's own case table.
#   fwtable_test.sh CASE DOS_BIN CASES_TEST
# CASE size: FWTABLE.COM's size limit, and no 64-bit division routine in
#   it (numbers are divided 16 bits at a time).
# CASE rows: every row of the table that runs on DOS, all in one DOSBox run,
#   each in a folder of its own: the same messages (with DOS's CR LF line
#   ends, a line longer than 79 columns broken as DOS programs break it),
#   the same exit status and the same bytes of windows.tsr, and no work file
#   left.
# CASE disk-full: a floppy that fills up while the list is written keeps the
#   old list whole.
# CASE cut-short: a replace cut short between its delete and its rename left
#   only fwtable.tmp: the run writes a new windows.tsr, and a user's
#   windows.old stays as it was.
# CASE own-old: a user's WINDOWS.OLD, read-only or not, beside a new list.
# CASE critical: critical errors on the way of a new list (INJECT).
# CASE read-only: a read-only WINDOWS.TSR is refused before anything is
#   written.
# CASES_TEST is the built fwtable_cases_test, which writes the rows out.
# Exits 77 (skipped) when DOSBox or the DOS programs are missing.
set -u
what=$1 bin=$2 cases_test=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/dosbox.sh"

# The size the DOS build keeps FWTABLE.COM within.
size_limit=12288

if [ "$what" = size ]; then
    dos_size_within "$bin" FWTABLE.COM "$size_limit" || exit 1
    command -v nm >/dev/null 2>&1 || { echo "nm is not installed: skipped"; exit 77; }
    division=$(nm "$bin/FWTABLE.COM.elf" | grep -E ' (__u?divdi3|__u?moddi3)$')
    [ -z "$division" ] || { echo "64-bit division linked in: $division"; exit 1; }
    exit 0
fi
dos_case fwtable "$bin" FWTABLE.COM INJECT.COM

# "\n" as DOS writes it.
crlf() {
    sed 's/$/\r/'
}

# The one entry of a folder whose name is NAME in any case, as DOSBox
# makes new names in upper case.
entry() {
    local dir=$1 name=$2 e b
    for e in "$dir"/*; do
        b=${e##*/}
        [ "${b,,}" = "${name,,}" ] && echo "$e" && return
    done
    echo "$dir/$name"
}

# A folder's names in lower case, sorted, one a line.
names() {
    ls -A "$1" | tr 'A-Z' 'a-z' | sort
}

same_file() {
    local label=$1 got=$2 want=$3
    if [ ! -f "$got" ]; then
        fail "$label: ${got##*/} is missing"
    elif ! cmp -s "$got" "$want"; then
        fail "$label: ${got##*/} differs"
        diff <(od -c "$want") <(od -c "$got") | head -20
    fi
}

example_ini() {
    printf '%s\r\n' '[windows]' 'load=' '[Laser,LPT1]' 'SoftFonts=3' \
        'SoftFont1=C:\FONTS\SERIF10.MET,C:\FONTS\SERIF10.SFT' 'SoftFont2=C:\FONTS\SANS12.MET' \
        'SoftFont5=C:\FONTS\SERIF14.MET,C:\FONTS\SERIF14.SFT' 'C:\FONTS\SANS12.MET=C:\FONTS\SANS12.SFT'
}
example_list() {
    printf '%s\r\n' SERIF10.SFT,1 SANS12.SFT,2 SERIF14.SFT,5
}
banner() {
    printf '%s\r\n' 'FWTABLE 1.0 - Windows 3.0 soft font list installer for FONTWREN' \
        'Writes WINDOWS.TSR from the printer section of WIN.INI'
}

case $what in
rows)
    rows=$scratch/rows
    mkdir "$rows"
    if ! FWTABLE_DOS_ROWS=$rows "$cases_test" --gtest_filter=fwtable_rows.export_for_dos >"$scratch/export.log" 2>&1; then
        cat "$scratch/export.log"
        exit 1
    fi
    mkdir "$c/OUT"
    lines=("@ECHO OFF")
    i=0
    for row in "$rows"/*/; do
        row=${row%/}
        i=$((i + 1))
        f=$(printf 'R%03d' $i)
        cp -r "$row/tree" "$c/$f"
        # A path from the drive's root: the row's win.ini is there.
        for e in "$c/$f"/c:\\*; do
            [ -e "$e" ] && mv "$e" "$c/${e##*\\}"
        done
        names "$c/$f" >"$row/names"
        args=$(tr '\n' ' ' <"$row/args")
        lines+=("CD \\$f" "\\FWTABLE.COM $args>\\OUT\\$f.TXT" "CALL \\STATUS.BAT \\OUT\\$f.ST")
    done
    if [ $i -lt 50 ]; then
        fail "only $i rows were written out"
    fi
    printf '%s\r\n' "${lines[@]}" >"$c/RUN.BAT"
    dos_run "$c" colour || exit 1
    i=0
    for row in "$rows"/*/; do
        row=${row%/}
        i=$((i + 1))
        f=$(printf 'R%03d' $i)
        name=${row##*/}
        dos_lines <"$row/out" | crlf >"$row/out.dos"
        same_file "$name" "$(entry "$c/OUT" "$f.TXT")" "$row/out.dos"
        got=$(tr -d '\r' <"$(entry "$c/OUT" "$f.ST")" 2>/dev/null)
        [ "$got" = "$(cat "$row/status")" ] || fail "$name: status $got, not $(cat "$row/status")"
        same_file "$name" "$(entry "$c/$f" "$(cat "$row/list_name")")" "$row/list"
        [ "$(names "$c/$f")" = "$(cat "$row/names")" ] ||
            fail "$name: the folder holds $(names "$c/$f" | tr '\n' ' ')"
    done
    echo "$i rows run"
    ;;
disk-full)
    mkfs=$(dos_mkfs_fat) || { echo "mkfs.fat is not installed: skipped"; exit 77; }
    floppy=$scratch/a.img
    "$mkfs" -C "$floppy" 160 >/dev/null || exit 1
    {
        printf '%s\r\n' '[Laser,LPT1]' 'SoftFonts=300'
        for n in $(seq 1 300); do
            printf 'SoftFont%d=C:\\F\\ABCDEFGH.MET,C:\\FONTS\\ABCDEFGH.SFT\r\n' $n
        done
    } >"$c/WIN.INI"
    printf 'OLD.SFT,9\r\n' >"$c/OLD.TSR"
    # First the floppy gets win.ini and the old list, and tells its free
    # room; then a filler leaves 1 KiB of it, less than the new list needs.
    printf '%s\r\n' '@ECHO OFF' 'COPY WIN.INI A:\WIN.INI >NUL' 'COPY OLD.TSR A:\WINDOWS.TSR >NUL' \
        'DIR A:\ >DIR.TXT' >"$c/RUN.BAT"
    dos_run "$c" colour "$floppy" || exit 1
    free=$(tr -d ',.\r' <"$(entry "$c" DIR.TXT)" | sed -n 's/.* \([0-9][0-9]*\) [Bb]ytes free.*/\1/p')
    if [ -z "$free" ] || [ "$free" -lt 2048 ]; then
        fail "disk full: no free room found on the floppy (${free:-none})"
        exit 1
    fi
    head -c $((free - 1024)) /dev/zero >"$c/FILLER"
    printf '%s\r\n' '@ECHO OFF' 'COPY FILLER A:\FILLER >NUL' 'A:' 'C:\FWTABLE.COM A:\ LPT1 >C:\OUT.TXT' \
        'CALL C:\STATUS.BAT C:\STATUS.TXT' 'C:' 'COPY A:\WINDOWS.TSR AFTER.TSR >NUL' 'DIR /B A:\ >LEFT.TXT' \
        >"$c/RUN.BAT"
    dos_run "$c" colour "$floppy" || exit 1
    { banner; printf '%s\r\n' '300 fonts in win.ini definition' \
        "Error, can't write output file windows.tsr"; } >"$scratch/want"
    same_file "disk full" "$(entry "$c" OUT.TXT)" "$scratch/want"
    got=$(tr -d '\r' <"$(entry "$c" STATUS.TXT)" 2>/dev/null)
    [ "$got" = 255 ] || fail "disk full: status $got, not 255"
    same_file "disk full" "$(entry "$c" AFTER.TSR)" "$c/OLD.TSR"
    left=$(tr -d '\r' <"$(entry "$c" LEFT.TXT)" | tr 'A-Z' 'a-z' | sed 's/\.$//' | sort | tr '\n' ' ')
    [ "$left" = "filler win.ini windows.tsr " ] || fail "disk full: the floppy holds $left"
    ;;
cut-short)
    # A replace cut short between deleting windows.tsr and renaming the work
    # file left the new list only in fwtable.tmp: the next run writes the
    # list afresh and the old work file goes. A user's WINDOWS.OLD stays.
    mkdir "$c/win"
    example_ini >"$c/win/win.ini"
    printf 'OLD.SFT,9\r\n' | tee "$c/FWTABLE.TMP" >"$c/WINDOWS.OLD"
    cp "$c/WINDOWS.OLD" "$scratch/old"
    printf '%s\r\n' '@ECHO OFF' 'FWTABLE win lpt1 >OUT.TXT' 'CALL STATUS.BAT STATUS.TXT' >"$c/RUN.BAT"
    dos_run "$c" colour || exit 1
    { banner; printf '%s\r\n' '3 fonts in win.ini definition' 'New WINDOWS.TSR file written'; } >"$scratch/want"
    same_file "cut short" "$(entry "$c" OUT.TXT)" "$scratch/want"
    example_list >"$scratch/list"
    same_file "cut short" "$(entry "$c" windows.tsr)" "$scratch/list"
    same_file "cut short" "$(entry "$c" windows.old)" "$scratch/old"
    [ ! -e "$(entry "$c" fwtable.tmp)" ] || fail "cut short: fwtable.tmp is left"
    ;;
own-old)
    # A user's own WINDOWS.OLD, read-only or not, is neither deleted,
    # renamed nor in the way of a new list. On a FAT image: DOSBox shows the
    # read-only bit only there.
    floppy=$scratch/a.img
    dos_fat_floppy "$floppy"
    example_ini >"$scratch/win.ini"
    printf 'MY.SFT,1\r\n' >"$scratch/mine"
    mmd -i "$floppy" ::WIN
    mcopy -i "$floppy" "$scratch/win.ini" ::WIN/WIN.INI
    for d in PLAIN RO; do
        mmd -i "$floppy" ::$d
        mcopy -i "$floppy" "$scratch/mine" ::$d/WINDOWS.TSR
        mcopy -i "$floppy" "$scratch/mine" ::$d/WINDOWS.OLD
    done
    mattrib -i "$floppy" +r ::RO/WINDOWS.OLD
    printf '%s\r\n' '@ECHO OFF' 'A:' 'CD \PLAIN' 'C:\FWTABLE A:\WIN LPT1 >C:\PLAIN.TXT' \
        'CALL C:\STATUS.BAT C:\PLAIN.ST' 'CD \RO' 'C:\FWTABLE A:\WIN LPT1 >C:\RO.TXT' \
        'CALL C:\STATUS.BAT C:\RO.ST' 'C:' >"$c/RUN.BAT"
    dos_run "$c" colour "$floppy" || exit 1
    { banner; printf '%s\r\n' '3 fonts in win.ini definition' 'New WINDOWS.TSR file written'; } >"$scratch/want"
    example_list >"$scratch/list"
    for d in PLAIN RO; do
        same_file "$d" "$(entry "$c" $d.TXT)" "$scratch/want"
        [ "$(tr -d '\r' <"$(entry "$c" $d.ST)")" = 0 ] || fail "$d: status $(tr -d '\r' <"$(entry "$c" $d.ST)")"
        mcopy -n -i "$floppy" ::$d/WINDOWS.TSR "$scratch/$d.TSR" && mcopy -n -i "$floppy" ::$d/WINDOWS.OLD "$scratch/$d.OLD"
        same_file "$d" "$scratch/$d.TSR" "$scratch/list"
        same_file "$d" "$scratch/$d.OLD" "$scratch/mine"
        left=$(dos_fat_names "$floppy" ::$d)
        [ "$left" = "WINDOWS.OLD WINDOWS.TSR " ] || fail "$d: left $left"
    done
    dos_fat_read_only "$floppy" ::RO/WINDOWS.OLD || fail "RO: WINDOWS.OLD is no longer read-only"
    ;;
critical)
    # Faults on the way of a new list, raised by INJECT as DOS raises them
    # (a critical error, "!code", goes through interrupt 24h): one run each.
    # fn n code | windows.tsr afterwards (old or none) | fwtable.tmp
    # afterwards (none or new).
    mkdir "$c/win"
    example_ini >"$c/win/win.ini"
    printf 'OLD.SFT,9\r\n' >"$scratch/old"
    example_list >"$scratch/list"
    { banner; printf '%s\r\n' '3 fonts in win.ini definition' "Error, can't write output file windows.tsr"; } \
        >"$scratch/want"
    while IFS='|' read -r inject list tmp; do
        rm -f "$c"/WINDOWS.* "$c"/FWTABLE.TMP "$c"/OUT.TXT "$c"/STATUS.TXT
        cp "$scratch/old" "$c/WINDOWS.TSR"
        printf '%s\r\n' '@ECHO OFF' "INJECT $inject" 'FWTABLE win lpt1 >OUT.TXT' 'CALL STATUS.BAT STATUS.TXT' >"$c/RUN.BAT"
        dos_run "$c" colour || exit 1
        same_file "$inject" "$(entry "$c" OUT.TXT)" "$scratch/want"
        got=$(tr -d '\r' <"$(entry "$c" STATUS.TXT)")
        [ "$got" = 255 ] || fail "$inject: status $got"
        case $list in
            old) same_file "$inject" "$(entry "$c" windows.tsr)" "$scratch/old" ;;
            none) [ ! -e "$(entry "$c" windows.tsr)" ] || fail "$inject: windows.tsr is there" ;;
        esac
        case $tmp in
            none) [ ! -e "$(entry "$c" fwtable.tmp)" ] || fail "$inject: fwtable.tmp is left" ;;
            new) same_file "$inject" "$(entry "$c" fwtable.tmp)" "$scratch/list" ;;
        esac
    done <<'ROWS'
68 1 !02|old|none
3E 3 !0A|old|none
41 1 !00|old|none
56 1 !0C|none|new
ROWS
    ;;
read-only)
    # A read-only WINDOWS.TSR is refused before anything is written.
    floppy=$scratch/a.img
    dos_fat_floppy "$floppy"
    example_ini >"$scratch/win.ini"
    printf 'MY.SFT,1\r\n' >"$scratch/mine"
    mcopy -i "$floppy" "$scratch/win.ini" ::WIN.INI
    mcopy -i "$floppy" "$scratch/mine" ::WINDOWS.TSR
    mattrib -i "$floppy" +r ::WINDOWS.TSR
    printf '%s\r\n' '@ECHO OFF' 'A:' 'C:\FWTABLE A:\ LPT1 >C:\OUT.TXT' 'CALL C:\STATUS.BAT C:\STATUS.TXT' 'C:' \
        >"$c/RUN.BAT"
    dos_run "$c" colour "$floppy" || exit 1
    { banner; printf '%s\r\n' '3 fonts in win.ini definition' "Error, can't open output file windows.tsr"; } \
        >"$scratch/want"
    same_file "read-only" "$(entry "$c" OUT.TXT)" "$scratch/want"
    [ "$(tr -d '\r' <"$(entry "$c" STATUS.TXT)")" = 1 ] || fail "read-only: status $(tr -d '\r' <"$(entry "$c" STATUS.TXT)")"
    mcopy -n -i "$floppy" ::WINDOWS.TSR "$scratch/after"
    same_file "read-only" "$scratch/after" "$scratch/mine"
    left=$(dos_fat_names "$floppy" ::)
    [ "$left" = "WIN.INI WINDOWS.TSR " ] || fail "read-only: left $left"
    ;;
*)
    echo "fwtable_test.sh: unknown case $what" >&2
    exit 2
    ;;
esac

[ $failures = 0 ] || exit 1
echo "PASS"
