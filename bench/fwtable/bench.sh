#!/bin/sh
# fwtable against the floor of its job (bench_floor: the same reading,
# writing, flushes and rename, nothing else), cat and grep, on generated
# win.ini files. Usage: bench.sh BUILD_DIR   (HUGE=1 adds the 1 GB file;
# BENCH_DIR chooses the scratch folder, /tmp/fwtable-bench by default)
set -eu
build=$(cd "$1" && pwd)
run=$build/bench_run
fwtable=$build/fwtable
floor=$build/bench_floor
work=${BENCH_DIR:-/tmp/fwtable-bench}
mkdir -p "$work/typical/win" "$work/large/win" "$work/huge/win"
echo "scratch files in $work (kept for the next run; remove the folder when done)"

# Ordinary sections: about 1 MiB of key=value lines.
block=$work/other.ini
if [ ! -s "$block" ]; then
    awk 'BEGIN {
        for (s = 0; s < 800; s++) {
            printf "[Section %d]\r\n", s
            for (k = 0; k < 40; k++)
                printf "Key%d=Some ordinary value number %d of section %d\r\n", k, k, s
        }
    }' >"$block"
fi
printer=$work/printer.ini
awk 'BEGIN {
    printf "[HP LaserJet Series II,LPT1:]\r\nPaper Size=1\r\nSoftFonts=300\r\n"
    for (i = 1; i <= 300; i++) {
        if (i % 3 == 0)
            printf "SoftFont%d=C:\\PCLFONTS\\TMS%03dR.PFM\r\n", i, i
        else
            printf "SoftFont%d=C:\\PCLFONTS\\HV%03dR.PFM,C:\\PCLFONTS\\HV%03dR.SFP\r\n", i, i, i
    }
    for (i = 3; i <= 300; i += 3)
        printf "C:\\PCLFONTS\\TMS%03dR.PFM=C:\\PCLFONTS\\TMS%03dR.SFP\r\n", i, i
}' >"$printer"

# typical: the printer section among a few ordinary ones, about 27 KB.
{ head -c 8000 "$block" | sed '$d'; cat "$printer"; printf '[fonts]\r\nArial=ARIAL.FON\r\n'; } >"$work/typical/win/win.ini"
make_big() {  # FILE MB: that much of ordinary sections, then the printer section
    want=$(($2 * 1000000))
    [ -s "$1" ] && [ "$(stat -c %s "$1")" -ge "$want" ] && return 0
    copies=$((want / $(stat -c %s "$block")))
    i=0
    while [ $i -lt "$copies" ]; do cat "$block"; i=$((i + 1)); done >"$1"
    head -c $((want - $(stat -c %s "$1"))) "$block" | sed '$d' >>"$1"
    cat "$printer" >>"$1"
}
make_big "$work/large/win/win.ini" 50
[ "${HUGE:-0}" = 1 ] && make_big "$work/huge/win/win.ini" 1000

row() {  # LABEL RUNS DIR COMMAND...
    label=$1 runs=$2 dir=$3
    shift 3
    "$@" >/dev/null 2>&1 || true  # into the page cache
    set -- $("$run" "$runs" "$dir" "$@")
    printf '  %-22s %10s ms  %8s KiB peak RSS\n' "$label" "$1" "$2"
    eval "last_ms=$1"
}

echo "typical: $(stat -c %s "$work/typical/win/win.ini") bytes, 300 fonts"
# The floor must do the same job: its list is fwtable's, byte for byte.
d=$work/typical
(cd "$d" && "$fwtable" win lpt1 >/dev/null && cp windows.tsr fwtable.list &&
    "$floor" win lpt1 >/dev/null) || { echo "bench: a run failed in $d" >&2; exit 1; }
cmp -s "$d/windows.tsr" "$d/fwtable.list" ||
    { echo "bench: bench_floor's list differs from fwtable's" >&2; exit 1; }
# Most of the time is the flushes to disk, which vary with what else the disk
# is doing: the two take turns in short rounds, and each round gives a ratio.
rounds=15
: >"$work/rounds"
round=1
while [ $round -le $rounds ]; do
    set -- $("$run" 20 "$d" "$fwtable" win lpt1); t=$1 t_rss=$2
    set -- $("$run" 20 "$d" "$floor" win lpt1); fl=$1 fl_rss=$2
    echo "$t $fl" >>"$work/rounds"
    round=$((round + 1))
done
# LABEL COLUMN: the median of the rounds, and the lowest and highest.
spread() {
    awk -v c="$2" '{ print $c }' "$work/rounds" | sort -g |
        awk -v label="$1" '{ v[NR] = $1 } END {
            printf "  %-22s %10.3f ms  (rounds %.3f to %.3f)\n", label, v[int((NR + 1) / 2)], v[1], v[NR] }'
}
echo "  $rounds rounds of 20 runs each, taking turns:"
spread "fwtable" 1
spread "floor" 2
printf '  peak RSS: fwtable %s KiB, floor %s KiB\n' "$t_rss" "$fl_rss"
row "/bin/true (start only)" 300 "$d" /bin/true
awk '{ print $1 / $2 }' "$work/rounds" | sort -g |
    awk '{ r[NR] = $1 } END { printf "  fwtable / floor = %.2f (median of the rounds; lowest %.2f, highest %.2f)\n", r[int((NR + 1) / 2)], r[1], r[NR] }'
for size in large huge; do
    f=$work/$size/win/win.ini
    [ -s "$f" ] || continue
    [ "$size" = large ] && runs=11 || runs=3
    echo "$size: $(stat -c %s "$f") bytes"
    row "fwtable" $runs "$work/$size" "$fwtable" win lpt1; t=$last_ms
    # No LPT2 section: the whole file is read, nothing is written or flushed.
    row "fwtable, scan only" $runs "$work/$size" "$fwtable" win lpt2; sc=$last_ms
    row "cat" $runs "$work/$size" /bin/cat "$f"; c=$last_ms
    row "grep -c SoftFont" $runs "$work/$size" /bin/grep -c SoftFont "$f"; g=$last_ms
    awk -v t="$t" -v c="$c" -v g="$g" -v sc="$sc" 'BEGIN {
        printf "  fwtable / cat = %.2f (goal <= 2), fwtable / grep = %.2f (goal < 1); scan only / cat = %.2f\n",
            t / c, t / g, sc / c }'
done
