#!/bin/sh
# tools/install-deps for a user who is not root: it installs nothing, names
# exactly the packages missing for the purpose asked, and the one command to
# run as root. The package database is a stand-in dpkg-query that knows only
# the packages a case calls installed; the user is a real unprivileged one.
# usage: check_install_deps.sh SOURCE_DIR
script=$1/tools/install-deps
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
status=0
fail() { echo "FAIL: $*"; status=1; }

if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null 2>&1 || { echo "SKIP: setpriv is not installed"; exit 77; }
    as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
else
    as_user() { "$@"; }
fi

mkdir "$scratch/bin" "$scratch/nodpkg"
cat >"$scratch/bin/dpkg-query" <<'EOF'
#!/bin/sh
# dpkg-query -W -f=FORMAT PACKAGE: installed when listed in $INSTALLED.
for p in $INSTALLED; do
    [ "$p" = "$3" ] && { printf 'install ok installed'; exit 0; }
done
exit 1
EOF
chmod 755 "$scratch/bin/dpkg-query"
# Everything the script may ask for, as it names it.
all=$(sed -n 's/^need="\(.*\)"$/\1/p' "$script")
[ -n "$all" ] || { echo "FAIL: no need= line in $script"; exit 1; }
without() {  # PACKAGE...: $all without them
    out=
    for p in $all; do
        case " $* " in *" $p "*) ;; *) out="$out $p" ;; esac
    done
    echo "$out"
}

# purpose ("-": none given) | installed | status | missing packages named
# (empty: nothing printed)
while IFS='|' read -r purpose installed want_status want_missing; do
    [ -n "$purpose" ] || continue
    arg=$purpose
    [ "$arg" = - ] && arg=
    installed=$(eval "echo $installed")
    out=$(cd "$scratch" && as_user env PATH="$scratch/bin:/usr/bin:/bin" INSTALLED="$installed" \
        sh "$script" $arg 2>&1 </dev/null)
    st=$?
    case_name="install-deps $purpose (missing:$want_missing)"
    [ "$st" = "$want_status" ] || fail "$case_name: status $st, not $want_status: $out"
    if [ -z "$want_missing" ]; then
        [ -z "$out" ] || fail "$case_name printed: $out"
        continue
    fi
    printf '%s\n' "$out" | grep -qxF "install-deps: these packages are missing: $want_missing" ||
        fail "$case_name: the missing packages are not named exactly: $out"
    printf '%s\n' "$out" | grep -qxF "    sudo apt-get install --no-install-recommends $want_missing" ||
        fail "$case_name: no command to run as root: $out"
done <<'EOF'
build|$all|0|
build|$(without libgtest-dev tmux clang)|0|
build|$(without ninja-build libncurses-dev tmux)|1|ninja-build libncurses-dev
test|$all|0|
test|$(without libclang-rt-14-dev)|0|
test|$(without libgtest-dev tmux clang)|1|libgtest-dev tmux clang
-|$(without clang)|1|clang
-|$all|0|
EOF

# An unknown purpose is a usage error.
out=$(as_user sh "$script" tests 2>&1)
st=$?
[ "$st" = 2 ] || fail "install-deps tests: status $st, not 2: $out"

# Without dpkg the packages are the README's to name: a note, and no failure.
ln -s /bin/sh "$scratch/nodpkg/sh"
out=$(as_user env PATH="$scratch/nodpkg" sh "$script" build 2>&1)
st=$?
[ "$st" = 0 ] || fail "install-deps without dpkg: status $st, not 0: $out"
printf '%s\n' "$out" | grep -qF "not a Debian system" || fail "install-deps without dpkg printed: $out"

[ "$status" = 0 ] && echo "install-deps names what is missing and the command to run as root"
exit $status
