#!/bin/bash
# The DOS runtime and platform layer in DOSBox: DOSPROBE and the helpers,
# each case one DOSBox run in a scratch folder.
#   runtime_test.sh CASE DOS_BIN DOS_EXPECT
# CASE: args format dirty-esp low-memory keys screen-colour screen-mono present
# sound mode40 files disk-full break critical refused-output resident.
# Exits 77 (skipped) when DOSBox or the DOS programs are missing.
set -u
what=$1 bin=$2 expect=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/dosbox.sh"

dos_case runtime "$bin" DOSPROBE.COM KEYFEED.COM FAKETSR.COM VMODE.COM DIRTYESP.COM EATMEM.COM INJECT.COM

# A DOS text file as the host writes text.
text_of() {
    tr -d '\r' <"$1"
}

# A DOS text file: every line ends in CR LF.
expect_text() {
    local file=$1 want=$2
    if [ ! -f "$c/$file" ]; then
        fail "$file was not written"
    elif [ "$(grep -c '' "$c/$file")" != "$(grep -c $'\r$' "$c/$file")" ]; then
        fail "$file has lines that do not end in CR LF"
    elif [ "$(text_of "$c/$file")" != "$want" ]; then
        fail "$file differs:"
        diff <(echo "$want") <(text_of "$c/$file")
    fi
}

expect_status() {
    expect_text "$1" "$2"
}

# The two photographs of DOSPROBE SCREEN against the host's video memory.
expect_screens() {
    local mode=$1
    mkdir "$scratch/want"
    "$expect" screen "$mode" "$scratch/want" || { fail "dos_expect screen $mode"; return; }
    for f in SCRN001.BIN SCRN002.BIN; do
        if [ ! -f "$c/$f" ]; then
            fail "$f was not written"
        elif ! cmp "$scratch/want/$f" "$c/$f"; then
            fail "$f is not the expected video memory"
        fi
    done
}

case $what in
format)
    batch "DOSPROBE FORMAT > FORMAT.TXT"
    dos_run "$c" colour || exit 1
    expect_text FORMAT.TXT "$("$expect" format)"
    ;;
args)
    # Blanks and tabs between arguments; a tail of 126 characters, the most
    # a command line holds; words grouped by double quotes, as the DOS C
    # runtimes grouped them (the shell must see an even number of quotes,
    # or it takes the redirection for part of the tail).
    long=$(printf 'x%.0s' $(seq 1 120))
    batch "DOSPROBE ARGS  C:\WINDOWS "$'\t'" LPT1 -q > ARGS.TXT" "DOSPROBE ARGS $long > LONG.TXT" \
        'DOSPROBE ARGS "two  words" a"b c"d "" q\"q\" s\\"t u" v\w "C:\FONTS\\" > QUOTED.TXT'
    dos_run "$c" colour || exit 1
    expect_text QUOTED.TXT "$(printf '%s\n' "argc=9" "[C:\DOSPROBE.COM]" "[ARGS]" "[two  words]" "[ab cd]" "[]" \
        '[q"q"]' '[s\t u]' '[v\w]' '[C:\FONTS\]' "argv[argc] is null: 1" "constructed: 1")"
    expect_text ARGS.TXT "$(printf '%s\n' "argc=5" "[C:\DOSPROBE.COM]" "[ARGS]" "[C:\WINDOWS]" "[LPT1]" "[-q]" \
        "argv[argc] is null: 1" "constructed: 1")"
    expect_text LONG.TXT "$(printf '%s\n' "argc=3" "[C:\DOSPROBE.COM]" "[ARGS]" "[$long]" \
        "argv[argc] is null: 1" "constructed: 1")"
    ;;
dirty-esp)
    # Started with garbage in the high word of ESP, as on some PCs.
    batch "DIRTYESP DOSPROBE.COM FORMAT > FORMAT.TXT" "$(dos_errorlevel ST.TXT)"
    dos_run "$c" colour || exit 1
    expect_text FORMAT.TXT "$("$expect" format)"
    expect_status ST.TXT 0
    ;;
low-memory)
    # Too little memory left for a 64 KiB data segment: a message and status
    # 8 (Insufficient memory) instead of a crash.
    batch "EATMEM" "DOSPROBE EXIT 0 > OUT.TXT" "$(dos_errorlevel ST.TXT)"
    dos_run "$c" colour || exit 1
    expect_text OUT.TXT "Not enough memory"
    expect_status ST.TXT 8
    ;;
keys)
    # More keys typed ahead than the BIOS buffer holds, keys typed one by
    # one, a mark between them; then a second run that reads past the end.
    ahead="1E61 3062 2E63 2064 1265 2166 2267 2368 1769 246A 256B 266C 326D 316E 186F 1970 1071 1372"
    dos_key_script "$c/KEYS.BIN" $(for k in $ahead; do echo "+$k"; done) 1F73 mark 1474 +2F76 011B
    batch "KEYFEED KEYS.BIN" "DOSPROBE KEYS > KEYS.TXT" "$(dos_errorlevel ST1.TXT)" \
        "DOSPROBE KEYS > MORE.TXT" "$(dos_errorlevel ST2.TXT)"
    dos_run "$c" colour || exit 1
    want=$(for k in $ahead; do echo "+$k"; done; printf '%s\n' -1F73 -1474 +2F76 -011B)
    expect_text KEYS.TXT "$want"
    expect_status ST1.TXT 0
    expect_text MORE.TXT ""
    expect_status ST2.TXT 254
    [ "$(stat -c %s "$c/SCRN001.BIN" 2>/dev/null)" = 4000 ] || fail "no 4,000-byte photograph at the mark"
    ;;
screen-colour | screen-mono)
    machine=${what#screen-}
    mode=3
    [ "$machine" = mono ] && mode=7
    dos_key_script "$c/SCREEN.BIN" mark 011B mark 011B
    batch "DOSPROBE MODE > MODE.TXT" "CLS" "KEYFEED SCREEN.BIN" "DOSPROBE SCREEN" "$(dos_errorlevel ST.TXT)"
    dos_run "$c" "$machine" || exit 1
    expect_text MODE.TXT "mode $mode"
    expect_status ST.TXT 0
    expect_screens "$mode"
    ;;
present)
    batch "DOSPROBE PRESENT > PRESENT.TXT"
    dos_run "$c" colour || exit 1
    expect_text PRESENT.TXT "$(printf '%s: 1\n' "first present writes every cell" "unchanged cell left alone" \
        "changed cell written" "release writes every cell")"
    ;;
sound)
    batch "DOSPROBE SOUND > SOUND.TXT"
    dos_run "$c" colour || exit 1
    expect_text SOUND.TXT "$(printf '%s\n' "ticks waited: 3" "speaker off: 1")"
    ;;
mode40)
    batch "DOSPROBE MODE > MODE.TXT"
    dos_run "$c" colour40 || exit 1
    expect_text MODE.TXT "mode 1"
    ;;
files)
    batch "DOSPROBE FILES > FILES.TXT" \
        "DOSPROBE EXIT 0" "$(dos_errorlevel ST0.TXT)" \
        "DOSPROBE EXIT 1" "$(dos_errorlevel ST1.TXT)" \
        "DOSPROBE EXIT 77" "$(dos_errorlevel ST77.TXT)" \
        "DOSPROBE EXIT 255" "$(dos_errorlevel ST255.TXT)" \
        "DOSPROBE EXIT 256" "$(dos_errorlevel ST256.TXT)" \
        "DOSPROBE NONSENSE" "$(dos_errorlevel ST2.TXT)"
    dos_run "$c" colour || exit 1
    expect_text FILES.TXT "$(cat "$here/files.expected")"
    for s in 0 1 77 255 2; do
        expect_status "ST$s.TXT" "$s"
    done
    expect_status ST256.TXT 0
    # What the file services left on the disk, seen from the host.
    [ "$(cat "$c/OTHER.DAT" 2>/dev/null)" = other ] || fail "OTHER.DAT was not kept as it was"
    for gone in NEW.DAT MOVED.DAT; do
        [ -e "$c/$gone" ] && fail "$gone is still there"
    done
    want_big=$(for i in $(seq 0 19); do head -c 4096 /dev/zero | tr '\0' "\\$(printf %03o "$i")"; done | md5sum)
    [ "$(md5sum <"$c/BIG.DAT")" = "$want_big" ] || fail "BIG.DAT does not hold its 20 chunks"
    ;;
disk-full)
    mkfs=$(dos_mkfs_fat) || { echo "mkfs.fat is not installed: skipped"; exit 77; }
    "$mkfs" -C "$scratch/floppy.img" 160 >/dev/null || exit 1
    batch "DOSPROBE FILL A:\FILL.DAT > FILL.TXT"
    dos_run "$c" colour "$scratch/floppy.img" || exit 1
    expect_text FILL.TXT "$(printf '%s\n' "create-new: 0" "write until full: 39 Disk full" \
        "more than the last whole block kept: 1" "commit: 0" "close: 0")"
    ;;
break)
    # DOS's own handler would end the program, and the shell would then ask
    # whether to end the batch file: a run that hangs.
    batch "DOSPROBE BREAK > BREAK.TXT" "$(dos_errorlevel ST.TXT)"
    dos_run "$c" colour || exit 1
    expect_text BREAK.TXT "$(printf '%s\n' "before the break" "after the break")"
    expect_status ST.TXT 5
    ;;
critical)
    # The handler the runtime installs answers Fail and keeps every other
    # register; a call it failed then reports the error DOS gave it. The
    # same through INJECT, which raises the error as DOS does, on an open.
    batch "DOSPROBE CRITICAL > CRIT.TXT" "$(dos_errorlevel ST.TXT)" "INJECT 3D 1 !02" "DOSPROBE FILES > FILES.TXT"
    dos_run "$c" colour || exit 1
    expect_text CRIT.TXT "$(printf '%s\n' "code before: FF" "answer: 3" "registers kept: 1" "after: Drive not ready")"
    expect_status ST.TXT 0
    grep -q '^open NEW.DAT: 21 Drive not ready' "$c/FILES.TXT" || fail "the failed open told: $(grep '^open NEW' "$c/FILES.TXT")"
    ;;
refused-output)
    # C's output calls say when DOS refused what they wrote.
    batch "DOSPROBE REFUSED"
    dos_run "$c" colour || exit 1
    expect_text REFUSED.TXT "$(printf '%s\n' "fputs: -1" "puts: -1" "putchar: -1" "printf: -1")"
    ;;
resident)
    batch "DOSPROBE RESIDENT > ALONE.TXT" "FAKETSR TSRFWREN" "DOSPROBE RESIDENT > LOADED.TXT"
    dos_run "$c" colour || exit 1
    expect_text ALONE.TXT "$(printf '%s\n' "TSRFWREN: 0 (number 0)" "TSRFWREX: 0 (number 0)")"
    expect_text LOADED.TXT "$(printf '%s\n' "TSRFWREN: 1 (number 0)" "TSRFWREX: 0 (number 0)")"
    ;;
*)
    echo "unknown case $what"
    exit 2
    ;;
esac

[ $failures = 0 ] && echo "ok: $what" && exit 0
exit 1
