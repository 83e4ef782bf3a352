#!/bin/sh
# tools/install-deps for a user who is not root: it installs nothing, names
# exactly the packages missing for the step asked, and the one command to
# run as root (through sudo only where there is a sudo). The package
# database is a stand-in dpkg-query that knows only the packages a case
# calls installed; the user is a real unprivileged one.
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

# Only the commands the script uses, so that whether a sudo is found is the
# case's choice and not this machine's.
mkdir "$scratch/bin" "$scratch/sudo" "$scratch/nodpkg"
for c in sh grep id; do
    ln -s "$(command -v $c)" "$scratch/bin/$c" || exit 1
done
cat >"$scratch/bin/dpkg-query" <<'EOF'
#!/bin/sh
# dpkg-query -W -f=FORMAT PACKAGE: installed when listed in $INSTALLED.
for p in $INSTALLED; do
    [ "$p" = "$3" ] && { printf 'install ok installed'; exit 0; }
done
exit 1
EOF
printf '#!/bin/sh\nexit 1\n' >"$scratch/sudo/sudo"
chmod 755 "$scratch/bin/dpkg-query" "$scratch/sudo/sudo"

# What each step needs, as the README lists it.
build="cmake g++ ninja-build make pkg-config libncurses-dev"
deb="$build dpkg-dev file"
dos="make cmake ninja-build clang binutils"
dos_zip="$build clang binutils zip man-db groff-base bsdextrautils"
dos_demo="$build clang binutils dosbox"
bench="$build python3 dialog"
fuzz="$build clang libclang-rt-14-dev"
test="$build dpkg-dev file clang binutils zip man-db groff-base bsdextrautils dosbox
      libgtest-dev tmux strace dash xvfb xterm xdotool ncurses-term kitty-terminfo dosfstools mtools unzip
      lintian"
all="$test python3 dialog libclang-rt-14-dev"
words() { printf '%s\n' $* | LC_ALL=C sort -u | paste -sd ' '; }
without() {  # PACKAGE...: $all without them
    out=
    for p in $all; do
        case " $* " in *" $p "*) ;; *) out="$out $p" ;; esac
    done
    echo "$out"
}

# purpose ("-": none given) | installed | sudo found (y/n) | status |
# missing packages named (empty: nothing printed)
while IFS='|' read -r purpose installed sudo want_status want_missing; do
    [ -n "$purpose" ] || continue
    arg=$purpose
    [ "$arg" = - ] && arg=
    installed=$(eval "echo $installed")
    want_missing=$(eval "words $want_missing")
    path=$scratch/bin
    [ "$sudo" = y ] && path=$path:$scratch/sudo
    out=$(cd "$scratch" && as_user env PATH="$path" INSTALLED="$installed" \
        sh "$script" $arg 2>&1 </dev/null)
    st=$?
    case_name="install-deps $purpose (missing: $want_missing; sudo: $sudo)"
    [ "$st" = "$want_status" ] || fail "$case_name: status $st, not $want_status: $out"
    if [ -z "$want_missing" ]; then
        [ -z "$out" ] || fail "$case_name printed: $out"
        continue
    fi
    named=$(printf '%s\n' "$out" | sed -n 's/^install-deps: these packages are missing for [a-z-]*://p')
    [ "$(words $named)" = "$want_missing" ] ||
        fail "$case_name: the missing packages are not named exactly: $out"
    command=$(printf '%s\n' "$out" | sed -n 's/^    //p')
    [ "$(printf '%s\n' "$command" | wc -l)" = 1 ] || fail "$case_name: not one command to run: $out"
    case $sudo in
    y) prefix="sudo apt-get install --no-install-recommends " ;;
    n) prefix="apt-get install --no-install-recommends " ;;
    esac
    case $command in
    "$prefix"*) [ "$(words ${command#"$prefix"})" = "$want_missing" ] ||
        fail "$case_name: the command installs other packages: $command" ;;
    *) fail "$case_name: the command is not '$prefix...': $out" ;;
    esac
    [ "$sudo" = n ] && ! printf '%s\n' "$out" | grep -q "as root" &&
        fail "$case_name: without sudo, the hint does not say to run it as root: $out"
done <<'EOF'
build||n|1|$build
test||n|1|$test
deb||n|1|$deb
dos||n|1|$dos
dos-zip||n|1|$dos_zip
dos-demo||n|1|$dos_demo
bench||n|1|$bench
fuzz||n|1|$fuzz
-||n|1|$all
build||y|1|$build
dos||y|1|$dos
build|$all|n|0|
build|$(without libgtest-dev tmux clang dosbox python3 dpkg-dev)|n|0|
build|$(without ninja-build libncurses-dev tmux)|y|1|ninja-build libncurses-dev
test|$all|n|0|
test|$(without libclang-rt-14-dev python3 dialog)|n|0|
test|$(without libgtest-dev tmux clang)|n|1|libgtest-dev tmux clang
deb|$(without libgtest-dev lintian clang dosbox zip)|n|0|
deb|$(without file lintian)|n|1|file
dos|$(without g++ pkg-config libncurses-dev dosbox zip)|n|0|
dos-demo|$(without zip lintian)|n|0|
dos-demo|$(without dosbox)|n|1|dosbox
bench|$(without dialog)|y|1|dialog
fuzz|$(without libgtest-dev dosbox)|n|0|
-|$(without clang)|n|1|clang
-|$all|n|0|
EOF

# As root it says what it installs for the step, and installs only that:
# a stand-in id says root, a stand-in apt-get records its arguments.
mkdir "$scratch/root"
printf '#!/bin/sh\necho 0\n' >"$scratch/root/id"
printf '#!/bin/sh\necho "$*" >>"$APT_LOG"\n' >"$scratch/root/apt-get"
chmod 755 "$scratch/root/id" "$scratch/root/apt-get"
: >"$scratch/apt.log"
chmod 666 "$scratch/apt.log"
out=$(cd "$scratch" && as_user env PATH="$scratch/root:$scratch/bin" INSTALLED="$(without dpkg-dev)" \
    APT_LOG="$scratch/apt.log" sh "$script" deb 2>&1 </dev/null)
st=$?
[ "$st" = 0 ] || fail "install-deps deb as root: status $st, not 0: $out"
[ "$out" = "install-deps: installing what deb needs: dpkg-dev" ] ||
    fail "install-deps deb as root printed: $out"
printf 'update -qq\ninstall -y -qq --no-install-recommends dpkg-dev\n' | cmp -s - "$scratch/apt.log" ||
    fail "install-deps deb as root ran apt-get otherwise: $(cat "$scratch/apt.log")"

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

[ "$status" = 0 ] && echo "install-deps names what each step misses and the command to run as root"
exit $status
