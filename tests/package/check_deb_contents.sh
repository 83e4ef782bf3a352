#!/bin/sh
# The package holds exactly the expected files, owned by root with Debian's
# modes, stripped programs, pages and changelog compressed as Debian wants,
# and control fields taken from the project and from the programs.
# usage: check_deb_contents.sh DEB VERSION ARCH SOURCE_DIR MAN_DIR
# (MAN_DIR: the manual pages as the build configured them)
deb=$1
version=$2
arch=$3
src=$4
man_pages=$5
. "$(dirname "$0")/../install/scratch.sh"
doc=./usr/share/doc/fontwren-tools
man=./usr/share/man/man1

[ -f "$deb" ] || { echo "FAIL: no package $deb"; exit 1; }

# Every entry of the archive: mode, owner, path.
cat >"$scratch/expected" <<END
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/fwsetup
-rwxr-xr-x root/root ./usr/bin/fwtable
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root $doc/
-rw-r--r-- root/root $doc/changelog.gz
-rw-r--r-- root/root $doc/copyright
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root $man/
-rw-r--r-- root/root $man/fwsetup.1.gz
-rw-r--r-- root/root $man/fwtable.1.gz
END
LC_ALL=C sort -k 3 -o "$scratch/expected" "$scratch/expected"
dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' | LC_ALL=C sort -k 3 >"$scratch/listed"
diff "$scratch/expected" "$scratch/listed" >"$scratch/diff" ||
    { cat "$scratch/diff"; fail "archive entries differ (< expected, > in the package)"; }

# Unpacked, exactly these files and no others.
x=$scratch/x
dpkg-deb -x "$deb" "$x" || { echo "FAIL: dpkg-deb -x"; exit 1; }
grep -v '^d' "$scratch/expected" | awk '{ print $3 }' >"$scratch/files"
(cd "$x" && find . ! -type d | LC_ALL=C sort) >"$scratch/unpacked"
diff "$scratch/files" "$scratch/unpacked" >"$scratch/diff" ||
    { cat "$scratch/diff"; fail "unpacked files differ (< expected, > unpacked)"; }

for p in fwsetup fwtable; do
    sections=$(readelf -S -W "$x/usr/bin/$p") || { fail "readelf $p"; continue; }
    printf '%s\n' "$sections" | grep -qE ' \.(symtab|debug_[a-z]+|comment) ' && fail "$p is not stripped"
done

# gzip -9n: byte 3 without a name flag, a zero time, 2 (best) in byte 8;
# the content is the source file byte for byte.
for pair in "$man/fwsetup.1.gz $man_pages/fwsetup.1" "$man/fwtable.1.gz $man_pages/fwtable.1" \
            "$doc/changelog.gz $src/packaging/changelog"; do
    set -- $pair
    head=$(od -An -tu1 -N9 "$x/$1" | tr -s ' ' | sed 's/^ //')
    [ "$head" = "31 139 8 0 0 0 0 0 2" ] || fail "$1: gzip header $head, not that of gzip -9n"
    gzip -dc "$x/$1" | cmp -s - "$2" || fail "$1 is not $2"
done
cmp -s "$x/$doc/copyright" "$src/packaging/copyright" || fail "copyright is not packaging/copyright"
[ "$(head -n 1 "$x/$doc/copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "copyright is not in the machine-readable format"
# The licence in full, as LICENSE words it: the lines that continue a
# License: field, a lone "." standing for an empty line.
awk '/^License: Expat$/ { on = 1; next }
     on && /^ / { sub(/^ /, ""); if ($0 == ".") $0 = ""; print; next }
     { on = 0 }' "$x/$doc/copyright" >"$scratch/licence"
sed -n '/^Permission is hereby granted/,$p' "$src/LICENSE" | cmp -s - "$scratch/licence" ||
    fail "copyright does not give the licence of LICENSE in full"
grep -qxF "Copyright: $(sed -n 's/^Copyright (c) //p' "$src/LICENSE")" "$x/$doc/copyright" ||
    fail "copyright does not name the holder LICENSE names"
gzip -dc "$x/$doc/changelog.gz" >"$scratch/changelog"
[ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$version" ] ||
    fail "the newest changelog entry is not version $version"

# Control fields: name, the project's version, this machine's architecture,
# and the dependencies dpkg-shlibdeps finds in the programs themselves.
field() { dpkg-deb -f "$deb" "$1"; }
mkdir "$x/debian" && : >"$x/debian/control"
shlibs=$(cd "$x" && dpkg-shlibdeps -O -e usr/bin/fwsetup -e usr/bin/fwtable 2>"$scratch/shlibs.err") ||
    { cat "$scratch/shlibs.err"; fail "dpkg-shlibdeps"; }
while read -r name want; do
    got=$(field "$name")
    [ "$got" = "$want" ] || fail "$name: '$got', not '$want'"
done <<END
Package fontwren-tools
Version $version
Architecture $arch
Section utils
Priority optional
Depends ${shlibs#shlibs:Depends=}
END
case $(field Depends) in
    *libc6*libncursesw6*) ;;
    *) fail "Depends lacks the C library or ncurses: $(field Depends)" ;;
esac
case $(field Maintainer) in
    *?" <"*@*">") ;;
    *) fail "Maintainer is no name and address: $(field Maintainer)" ;;
esac
description=$(field Description)
summary=$(printf '%s\n' "$description" | head -n 1)
[ -n "$summary" ] && [ ${#summary} -le 80 ] || fail "summary line: '$summary'"
for p in fwsetup fwtable; do
    printf '%s\n' "$description" | sed 1d | grep -qw "$p" || fail "the description does not tell what $p does"
done

[ "$status" = 0 ] && echo "fontwren-tools $version ($arch) holds what it should"
exit $status
