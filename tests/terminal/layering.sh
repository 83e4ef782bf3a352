#!/bin/sh
# Only the terminal's files, kept together in platform/linux/terminal/, know
# ncurses; among them includes run one way, each file including only those
# before it in this order, so that none depends on another through a circle.
# A new file must take its place in the order. Prints every include out of
# place.
order="terminal_curses terminal_state terminal_probe terminal_keys terminal_screen
terminal_signals terminal_wait terminal"
src=${1:?usage: layering.sh source-folder}
here=platform/linux/terminal

status=0
for file in $(cd "$src" && grep -rlE '#include <(n?curses|term|ncursesw/[a-z]+)\.h>' \
        setup fonttable platform tools tests fuzz); do
    case $file in
    $here/*) ;;
    *) echo "$file includes ncurses"; status=1 ;;
    esac
done

rank() {
    i=0
    for name in $order; do
        [ "$name" = "$1" ] && { echo $i; return; }
        i=$((i + 1))
    done
    echo -1
}

for file in "$src/$here"/*.h "$src/$here"/*.cpp; do
    base=$(basename "$file")
    own=${base%.*}
    own_rank=$(rank "$own")
    if [ "$own_rank" -lt 0 ]; then
        echo "$base: not in the include order"
        status=1
        continue
    fi
    for used in $(sed -n "s|^#include \"$here/\([a-z_]*\)\.h\".*|\1|p" "$file"); do
        [ "$used" = "$own" ] && continue
        used_rank=$(rank "$used")
        if [ "$used_rank" -lt 0 ] || [ "$used_rank" -ge "$own_rank" ]; then
            echo "$base includes $used.h, which comes after it"
            status=1
        fi
    done
done
exit $status
