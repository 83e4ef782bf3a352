# Sourced by the black-box scripts: a scratch folder $dir (removed at exit)
# holding an old list "old" and win/win.ini with COUNT fonts of two paths
# for LPT1. fixture COUNT
fixture()
{
    dir=$(mktemp -d "${TMPDIR:-/tmp}/fwtable-black-box.XXXXXX")
    trap 'rm -rf "$dir"' EXIT
    # A leak check cannot work under ptrace.
    export ASAN_OPTIONS=detect_leaks=0
    printf 'OLD.SFT,9\r\n' >"$dir/old"
    mkdir "$dir/win"
    {
        printf '[windows]\r\nload=\r\n[Laser,LPT1]\r\nSoftFonts=%d\r\n' "$1"
        i=1
        while [ $i -le "$1" ]; do
            printf 'SoftFont%d=C:\\FONTS\\M%d.PFM,C:\\FONTS\\SOFTFONTNUMBER%d.SFP\r\n' $i $i $i
            i=$((i + 1))
        done
    } >"$dir/win/win.ini"
}
