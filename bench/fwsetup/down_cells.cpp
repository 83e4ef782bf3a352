// down_cells: how many screen cells (character or attribute) one Down on the
// form changes, and how many a lone Escape in a path field changes back,
// from the configurator's own video memory. The byte figures of the
// benchmark are set against these.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/video.h"
#include "setup/main_flow.h"
#include "tests/console/scripted_console.h"
#include "tools/sample_program.h"

namespace {
int changed_cells(const video_memory& a, const video_memory& b)
{
    int n = 0;
    for (int r = 0; r < screen_rows; r++)
        for (int c = 0; c < screen_cols; c++)
            n += a.chars[r][c] != b.chars[r][c] || a.attrs[r][c] != b.attrs[r][c];
    return n;
}
}  // namespace

int main()
{
    char scratch[] = "/tmp/fwsetup-bench.XXXXXX";
    if (!mkdtemp(scratch) || chdir(scratch) != 0)
        return 1;
    setenv("XDG_RUNTIME_DIR", scratch, 1);
    std::vector<uint8_t> b = sample_program();
    FILE* f = fopen("fw.exe", "wb");
    if (!f || fwrite(b.data(), 1, b.size(), f) != b.size() || fclose(f) != 0)
        return 1;

    scripted_console con;
    con.key(key::space).snap().key(key::down).snap();
    // On the empty 3rd path: one letter starts the edit, Escape ends it.
    for (int i = 1; i < 7; i++)
        con.key(key::down);
    con.snap().type("e").snap().key(key::escape).snap();
    con.key(key::f10).type("n").key(key::enter);
    video_reset();
    console_set(&con);
    static char name[] = "fwsetup";
    char* args[] = {name, nullptr};
    int status = 0;
    try {
        fwsetup_main(1, args);
    } catch (const script_exhausted&) {
        status = 1;
    }
    unlink("fw.exe");
    unlink("fw.tmp");
    if (chdir("/") != 0 || rmdir(scratch) != 0 || status != 0 || con.snapshots.size() != 5)
        return 1;
    const std::vector<screen_snapshot>& s = con.snapshots;
    printf("down %d\n", changed_cells(s[0].v, s[1].v));
    printf("edit %d\n", changed_cells(s[2].v, s[3].v));
    printf("escape %d\n", changed_cells(s[3].v, s[4].v));
    return 0;
}
