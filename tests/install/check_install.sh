#!/bin/sh
# Installs the build into a scratch prefix and runs what was installed.
# usage: check_install.sh BUILD_DIR BINDIR MANDIR (BINDIR, MANDIR relative)
build=$1
bindir=$2
mandir=$3
. "$(dirname "$0")/scratch.sh"
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "cmake --install"; exit 1; }

for f in "$bindir/fwsetup" "$bindir/fwtable" "$mandir/man1/fwsetup.1" "$mandir/man1/fwtable.1"; do
    [ -f "$prefix/$f" ] || fail "$f not installed"
done
for f in fwsetup fwtable; do
    [ -x "$prefix/$bindir/$f" ] || fail "$bindir/$f not executable"
done

# fwtable without arguments: its usage text, status 1.
out=$(cd "$scratch" && "$prefix/$bindir/fwtable" </dev/null 2>&1)
st=$?
[ "$st" = 1 ] || fail "fwtable without arguments: status $st, not 1"
printf '%s\n' "$out" | grep -qF 'Use --> fwtable windowspath port' ||
    fail "fwtable without arguments printed: $out"

check_fwsetup_starts "$prefix/$bindir/fwsetup"

# The installed pages render.
for page in fwsetup fwtable; do
    f=$prefix/$mandir/man1/$page.1
    [ -f "$f" ] || continue
    man -l "$f" 2>"$scratch/man.err" | grep -q "^NAME" || fail "man -l $f did not render"
    [ -s "$scratch/man.err" ] && { cat "$scratch/man.err"; fail "man -l $f wrote errors"; }
done

[ "$status" = 0 ] && echo "installed programs and pages work"
exit $status
