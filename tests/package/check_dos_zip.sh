#!/bin/sh
# The FreeDOS package as a DOS user gets it. Skipped (77) while the DOS build
# makes no FWSETUP.COM and FWTABLE.COM.
# usage: check_dos_zip.sh paths|programs|lsm|manual|licence DOS_BUILD VERSION SOURCE_DIR
what=$1
dos=$2
version=$3
src=$4
. "$(dirname "$0")/../install/scratch.sh"
zip=$dos/FWTOOLS.ZIP
for p in FWSETUP FWTABLE; do
    [ -f "$dos/$p.COM" ] || { echo "the DOS build makes no $p.COM: skipped"; exit 77; }
done
[ -f "$zip" ] || { echo "FAIL: no package $zip"; exit 1; }
entry() { unzip -p "$zip" "$1"; }

# A DOS text file: CR LF after every line and nowhere else, printable ASCII,
# at most 80 characters a line.
# check_dos_text ENTRY
check_dos_text()
{
    entry "$1" >"$scratch/text" || { fail "$1 is not in the package"; return; }
    [ -s "$scratch/text" ] || fail "$1 is empty"
    LC_ALL=C awk -v name="$1" '
        !/\r$/ { printf "FAIL: %s line %d does not end in CR LF\n", name, NR; bad = 1 }
        { sub(/\r$/, "") }
        /[^ -~]/ { printf "FAIL: %s line %d holds a byte that is not printable ASCII\n", name, NR; bad = 1 }
        length($0) > 80 { printf "FAIL: %s line %d is %d characters long\n", name, NR, length($0); bad = 1 }
        END { exit bad }' "$scratch/text" || status=1
    tr -d '\r' <"$scratch/text" >"$scratch/plain"
}

case $what in
paths)
    # Directory entries included, as zip -r writes them and FreeDOS packages
    # have them.
    cat >"$scratch/expected" <<END
APPINFO/
APPINFO/FWTOOLS.LSM
BIN/
BIN/FWSETUP.COM
BIN/FWTABLE.COM
DOC/
DOC/FWTOOLS/
DOC/FWTOOLS/FWSETUP.TXT
DOC/FWTOOLS/FWTABLE.TXT
DOC/FWTOOLS/LICENSE.TXT
END
    unzip -Z1 "$zip" | LC_ALL=C sort >"$scratch/listed"
    diff "$scratch/expected" "$scratch/listed" >"$scratch/diff" ||
        { cat "$scratch/diff"; fail "entries differ (< expected, > in the package)"; }
    unzip -tq "$zip" >"$scratch/test.log" 2>&1 || { cat "$scratch/test.log"; fail "unzip -t"; }
    ;;
programs)
    for p in FWSETUP FWTABLE; do
        entry "BIN/$p.COM" | cmp - "$dos/$p.COM" || fail "BIN/$p.COM is not the DOS build's $p.COM"
    done
    ;;
lsm)
    check_dos_text APPINFO/FWTOOLS.LSM
    [ "$(head -n 1 "$scratch/plain")" = Begin3 ] || fail "the LSM does not begin with Begin3"
    [ "$(tail -n 1 "$scratch/plain")" = End ] || fail "the LSM does not end with End"
    field() { sed -n "s/^$1: *//p" "$scratch/plain"; }
    for f in Title Version Entered-date Description Keywords Author Maintained-by Primary-site \
             Original-site Platforms Copying-policy; do
        [ "$(grep -c "^$f: *[^ ]" "$scratch/plain")" = 1 ] || fail "the LSM has no single $f: with a value"
    done
    [ "$(field Title)" = FWTOOLS ] || fail "Title: $(field Title), not FWTOOLS"
    [ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not the project's $version"
    field Entered-date | grep -qxE '[0-9]{4}-[0-9]{2}-[0-9]{2}' ||
        fail "Entered-date is no YYYY-MM-DD date: $(field Entered-date)"
    # The LSM names the licence as most people do; Debian calls it Expat.
    licence=$(sed -n 's/^License: //p' "$src/packaging/copyright" | head -n 1)
    [ "$licence" = Expat ] && [ "$(field Copying-policy)" = MIT ] ||
        fail "Copying-policy '$(field Copying-policy)' is not MIT, the licence of packaging/copyright ($licence)"
    ;;
manual)
    # Written for DOS users: what a DOS user needs to know, in these
    # sections, and nothing of the Linux programs' world.
    common="WHAT IT NEEDS|FILES|MESSAGES|ERRORLEVEL|BATCH EXAMPLES|LIMITS ON DOS|SEE ALSO"
    linux_words='xterm|tmux|terminal|curses|signal|flock|umask|chmod|symbolic link|/dos/|~/|/tmp|XDG|locale'
    linux_words="$linux_words|UTF-8|Linux|\\<man (-l )?fw|fw[a-z]+\\([0-9]\\)|permission bits|owner|Alt\\+[0-9]"
    for doc in "FWSETUP|STARTING FWSETUP|KEYS|THE SAVE QUESTION|THE SETTINGS|SETTINGS FROM BATCH FILES" \
               "FWTABLE|STARTING FWTABLE|WHAT IT READS|WHAT IT WRITES"; do
        program=${doc%%|*}
        text=DOC/FWTOOLS/$program.TXT
        check_dos_text "$text"
        echo "${doc#*|}|$common" | tr '|' '\n' | while read -r section; do
            grep -qxF "$section" "$scratch/plain" || echo "$section"
        done >"$scratch/missing"
        [ -s "$scratch/missing" ] && fail "$text lacks the sections: $(paste -sd, "$scratch/missing")"
        head -n 1 "$scratch/plain" | grep -qE "^$program +Fontwren tools $version\$" ||
            fail "$text does not begin with its name and version $version"
        { grep -ioE "$linux_words" "$scratch/plain"; grep -oE '\<SIG[A-Z]+' "$scratch/plain"; } |
            tr '\n' ' ' >"$scratch/linux"
        [ -s "$scratch/linux" ] && fail "$text holds words of the Linux programs: $(cat "$scratch/linux")"
    done
    ;;
licence)
    check_dos_text DOC/FWTOOLS/LICENSE.TXT
    cmp -s "$scratch/plain" "$src/LICENSE" || fail "DOC/FWTOOLS/LICENSE.TXT is not LICENSE"
    ;;
*)
    echo "usage: check_dos_zip.sh paths|programs|lsm|manual|licence DOS_BUILD VERSION SOURCE_DIR" >&2
    exit 2
    ;;
esac
[ "$status" = 0 ] && echo "FWTOOLS.ZIP: $what as they should be"
exit $status
