# Sourced by the install and package checks: a scratch folder $scratch
# (removed at exit), fail() that marks the run failed, and the start of an
# installed fwsetup.
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# fwsetup in an empty folder: one message, status 1, nothing left behind.
# check_fwsetup_starts PROGRAM
check_fwsetup_starts()
{
    mkdir "$scratch/empty"
    out=$(cd "$scratch/empty" && XDG_RUNTIME_DIR="$scratch" "$1" </dev/null 2>&1)
    st=$?
    [ "$st" = 1 ] || fail "fwsetup in an empty folder: status $st, not 1"
    [ "$out" = "Sorry, can't find the FW.EXE program to modify." ] ||
        fail "fwsetup in an empty folder printed: $out"
    [ -z "$(ls -A "$scratch/empty")" ] || fail "fwsetup left files: $(ls -A "$scratch/empty")"
}
