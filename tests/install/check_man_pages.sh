#!/bin/sh
# Every manual page in the folder must render without a single warning, and
# its footer must name the project's version.
# usage: check_man_pages.sh MAN_DIR VERSION
dir=$1
version=$2
err=$(mktemp) || exit 1
trap 'rm -f "$err"' EXIT
status=0
count=0
for page in "$dir"/*.1; do
    [ -e "$page" ] || continue
    count=$((count + 1))
    if ! man --warnings -l "$page" >/dev/null 2>"$err"; then
        echo "FAIL: man could not render $page"
        status=1
    fi
    footer=$(man -l "$page" 2>/dev/null | grep -v '^ *$' | tail -n 1)
    case $footer in
        *"Fontwren tools $version "*) ;;
        *) echo "FAIL: the footer of $page does not name version $version: $footer"; status=1 ;;
    esac
    if [ -s "$err" ]; then
        echo "FAIL: warnings for $page:"
        cat "$err"
        status=1
    fi
done
if [ "$count" = 0 ]; then
    echo "FAIL: no manual pages in $dir"
    exit 1
fi
[ "$status" = 0 ] && echo "$count manual pages render without warnings"
exit $status
