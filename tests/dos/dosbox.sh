# DOSBox as a headless test machine; sourced by the DOS test scripts.
#
#   dos_run DIR MACHINE [FLOPPY]
# runs DIR/RUN.BAT in DOSBox with DIR mounted as drive C: and its current
# directory, and returns when DOSBox has ended. MACHINE is colour (VGA,
# mode 3), mono (Hercules, mode 7) or colour40 (VGA, switched to mode 1 by
# VMODE.COM, which must then be in DIR). FLOPPY, a FAT floppy image, becomes
# drive A:, a drive that really fills up: DOSBox does not hold a folder to
# the free size it reports. Files the programs write are in DIR afterwards;
# DOSBox's configuration for the run is made beside DIR and removed. Nothing
# is shown and nothing is heard.
#
#   dos_errorlevel FILE
# prints the batch line that writes the exit status of the program run just
# before it to FILE, as a number: "CALL STATUS.BAT FILE", a batch file that
# dos_run puts in DIR.

dos_have_dosbox() {
    command -v dosbox >/dev/null 2>&1
}

# The size case of a program, which needs no DOSBox: whether DIR/PROGRAM
# keeps within LIMIT bytes, its size said. Exits 77 (skipped) when the
# program is not built.
dos_size_within() {
    local dir=$1 program=$2 limit=$3 size
    if [ ! -f "$dir/$program" ]; then
        echo "$program is not built (clang++ or ld missing): skipped"
        exit 77
    fi
    size=$(stat -c %s "$dir/$program")
    echo "$program: $size bytes (limit $limit)"
    [ "$size" -le "$limit" ]
}

# mkfs.fat lives in /usr/sbin, which is not on every user's PATH.
dos_mkfs_fat() {
    PATH=$PATH:/usr/sbin:/sbin command -v mkfs.fat
}

#   dos_fat_floppy IMAGE
# makes IMAGE an empty 1.44 MB FAT floppy for dos_run, on which mtools
# (mcopy, mattrib) put files and set their attributes between two runs:
# DOSBox shows the read-only bit only for files on such an image. Exits 77
# (skipped) without mtools.
dos_fat_floppy() {
    if ! command -v mformat >/dev/null 2>&1; then
        echo "mtools is not installed: skipped"
        exit 77
    fi
    rm -f "$1"
    mformat -i "$1" -C -f 1440 :: || exit 1
}

#   dos_fat_names IMAGE FOLDER
# the names in FOLDER of the image (:: for its root, ::NAME for a folder in
# it), sorted, each followed by a blank.
dos_fat_names() {
    mdir -i "$1" -b "$2" | sed 's|.*/||' | sort | tr '\n' ' '
}

#   dos_fat_read_only IMAGE PATH
# true when the file at PATH (::NAME) on the image has the read-only bit.
dos_fat_read_only() {
    mattrib -i "$1" "$2" | grep -q '^ *A\? *R'
}

dos_run() {
    local dir=$1 machine=$2 floppy=${3:-} kind=svga_s3 mode_line= floppy_line=
    case $machine in
        colour) ;;
        mono) kind=hercules ;;
        colour40) mode_line="VMODE 1" ;;
        *) echo "dos_run: unknown machine $machine" >&2; return 2 ;;
    esac
    [ -n "$floppy" ] && floppy_line="imgmount a \"$floppy\" -t floppy"
    dos_status_bat | sed 's/$/\r/' >"$dir/STATUS.BAT"
    local conf
    conf=$(mktemp "$dir/../dosbox.XXXXXX.conf") || return 2
    cat >"$conf" <<CONF
[sdl]
output=surface
[dosbox]
machine=$kind
memsize=4
[cpu]
core=normal
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$dir"
$floppy_line
c:
$mode_line
CALL RUN.BAT
exit
CONF
    # HOME too: DOSBox would otherwise keep a configuration in the user's.
    HOME=$(dirname "$conf") SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        timeout 30 dosbox -conf "$conf" >/dev/null 2>&1
    local rc=$?
    rm -f "$conf"
    rm -rf "$(dirname "$conf")/.dosbox"
    if [ $rc = 124 ]; then
        echo "dos_run: DOSBox did not end within 30 seconds" >&2
        return 1
    fi
    return 0
}

dos_errorlevel() {
    echo "CALL STATUS.BAT $1"
}

# IF ERRORLEVEL n holds for a status of n or more: a binary search over
# 0..255, eight tests a run. Batch labels count only 8 characters.
dos_status_node() {
    local lo=$1 hi=$2
    echo ":E${lo}_$hi"
    if [ "$lo" = "$hi" ]; then
        echo "ECHO $lo >%1"
        echo "GOTO END"
        return
    fi
    local mid=$(( (lo + hi + 1) / 2 ))
    echo "IF ERRORLEVEL $mid GOTO E${mid}_$hi"
    dos_status_node "$lo" $((mid - 1))
    dos_status_node "$mid" "$hi"
}

dos_status_bat() {
    echo "@ECHO OFF"
    dos_status_node 0 255
    echo ":END"
}

#   dos_lines
# the lines a DOS program prints for the text on standard input: a line
# longer than 79 characters breaks at its last blank that leaves at most 79
# (the blank goes), or after 79 characters when there is none.
dos_lines() {
    awk -v width=79 '{
        line = $0
        while (length(line) > width) {
            cut = width + 1
            while (cut > 1 && substr(line, cut, 1) != " ")
                cut--
            if (cut == 1) {
                print substr(line, 1, width)
                line = substr(line, width + 1)
            } else {
                print substr(line, 1, cut - 1)
                line = substr(line, cut + 1)
            }
        }
        print line
    }'
}

#   dos_key_script FILE WORD...
# writes a KEYFEED script: each WORD a BIOS key code in hex (scan code
# first, as 1E61 for a), typed when the program waits for it; the code after
# a "+" (+1E61) typed ahead, already waiting; the code after a "!" (!2E03)
# pressed on the keyboard once the program has read the key before it, into
# the BIOS keyboard buffer (!0000: Ctrl-Break, through interrupt 1Bh as the
# BIOS does); or "mark", a photograph of the screen when the program next
# waits for a key.
dos_key_script() {
    local file=$1 w
    shift
    : >"$file"
    for w in "$@"; do
        case $w in
            mark) w=FFFF ;;
            +*) printf '\xFE\xFF' >>"$file"; w=${w#+} ;;
            !*) printf '\xFD\xFF' >>"$file"; w=${w#!} ;;
        esac
        printf "\\x${w:2:2}\\x${w:0:2}" >>"$file"
    done
}

#   dos_case KIND BIN PROGRAM...
# starts one test script's case: skipped (77) without DOSBox or without the
# programs named, else $c is a fresh folder for drive C: holding them, inside
# $scratch, which goes at exit; fail and batch are ready and $failures is 0.
dos_case() {
    local kind=$1 from=$2 p
    shift 2
    if ! dos_have_dosbox; then
        echo "dosbox is not installed: skipped"
        exit 77
    fi
    for p in "$@"; do
        if [ ! -f "$from/$p" ]; then
            echo "$p is not built (clang++ or ld missing): skipped"
            exit 77
        fi
    done
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/dos-$kind.XXXXXX") || exit 1
    trap 'rm -rf "$scratch"' EXIT
    c=$scratch/c
    mkdir "$c"
    for p in "$@"; do
        cp "$from/$p" "$c/"
    done
    failures=0
}

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The batch file RUN.BAT, one line an argument, with DOS line ends.
batch() {
    printf '%s\r\n' "@ECHO OFF" "$@" >"$c/RUN.BAT"
}
