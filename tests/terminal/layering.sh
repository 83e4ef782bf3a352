#!/bin/sh
# Only the terminal's files, kept together in platform/linux/terminal/, know
# ncurses; among them includes run one way, each file including only those
# before it in this order, so that none depends on another through a circle.
# A new file must take its place in the order. The platform's folders use one
# another one way too: what both machines share (platform/ itself) includes
# neither machine's files, neither machine the other's, and the DOS C library
# (platform/dos/libc/) nothing of the DOS services built on it, nor of the
# contracts but the capacities. Prints every include out of place.
order="key_map colour_map terminal_curses terminal_state terminal_probe terminal_keys terminal_reply terminal_screen
terminal_signals terminal_wait terminal screen_program"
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
sh "$src/tests/setup/include_order.sh" "$src/$here" "$here/" "$order" || status=1

wrong=$(cd "$src" && {
    grep -nE '#include "platform/(linux|dos)/' platform/*.h platform/*.cpp
    grep -rnE '#include "platform/dos/' platform/linux
    grep -rnE '#include "platform/linux/' platform/dos
    grep -rnE '#include "(platform|\.\.)/' platform/dos/libc | grep -vE '"platform/(dos/libc/|capacity\.h)'
})
[ -z "$wrong" ] || { echo "$wrong"; status=1; }
exit $status
