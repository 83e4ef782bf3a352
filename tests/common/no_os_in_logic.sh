#!/bin/sh
# The programs' logic reaches the machine only through platform/: no system
# header, no POSIX type or call, no file of a machine's folder
# (platform/linux/, platform/dos/), none of the tests' (the scripted
# console) and no test of the build's machine (PLATFORM_DOS: platform/ says
# what differs) in setup/ or fonttable/; and platform/ knows nothing of the
# programs or their tests. Prints what it finds; passes when that is
# nothing.
# Usage: no_os_in_logic.sh SOURCE_DIR
cd "$1" || exit 2
found=$( {
    grep -nE '#include <(unistd|fcntl|dirent|strings|csignal|signal|cerrno|errno|sys/)' -r setup fonttable
    grep -rnwE 'off_t|ssize_t|mode_t|stat|lstat|fstat|lseek|errno' setup fonttable
    grep -rnE '#include "(platform/linux|platform/dos|tests)/' setup fonttable
    grep -rnw --include='*.h' --include='*.cpp' PLATFORM_DOS setup fonttable
    grep -rnE '#include "(setup|fonttable|tests)/' platform
} )
[ -z "$found" ] && exit 0
echo "$found"
exit 1
