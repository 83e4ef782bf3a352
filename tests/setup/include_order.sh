#!/bin/sh
# The files of a folder include one another one way only: each may include
# those before it in its order (setup/'s unless another is given), never one
# after it, so no two of them ever include each other, directly or through a
# third. A new file must take its place in the order. Prints every include
# that goes the wrong way.
#   include_order.sh FOLDER [INCLUDE-PREFIX ORDER]
dir=${1:?usage: include_order.sh folder [include-prefix order]}
prefix=${2:-}
order=${3:-"config_block font_path form_lines form_state work_block error_beep program_session form field_store edit_outcome masked_input
hotkey_edit field_edit main_flow value_spelling settings_edit usage_text settings_script main"}

rank() {
    i=0
    for name in $order; do
        [ "$name" = "$1" ] && { echo $i; return; }
        i=$((i + 1))
    done
    echo -1
}

status=0
for file in "$dir"/*.h "$dir"/*.cpp; do
    base=$(basename "$file")
    own=${base%.*}
    own_rank=$(rank "$own")
    if [ "$own_rank" -lt 0 ]; then
        echo "$base: not in the include order"
        status=1
        continue
    fi
    for used in $(sed -n "s|^#include \"$prefix\([a-z_]*\)\.h\".*|\1|p" "$file"); do
        [ "$used" = "$own" ] && continue
        used_rank=$(rank "$used")
        if [ "$used_rank" -lt 0 ] || [ "$used_rank" -ge "$own_rank" ]; then
            echo "$base includes $used.h, which comes after it"
            status=1
        fi
    done
done
exit $status
