/*
 * Draws two overlapping windows with the wn_ calls and closes them later. The handles sit in
 * file-scope pointers, so probe_draw must run before probe_close, which closes the inner window
 * first.
 */
#include "probe_screen.h"
#include "platform/window.h"

namespace {
wn_window* outer;
wn_window* inner;
}  // namespace

void probe_draw()
{
    wn_init();
    outer = wn_open(0, 3, 5, 50, 10, 0x1E, 0x1F);
    wn_title(outer, " Probe ");
    wn_puts(outer, 0, 1, "Video memory from the DOS build");
    wn_putsa(outer, 2, 1, "reverse", 0x70);
    wn_putsa(outer, 3, 1, "bright blinking", 0x8F);
    wn_putsa(outer, 4, 1, "underline on mono", 0x01);
    // Each cell gets its own attribute: c = 1 gives 0x10 | 14 = 0x1E.
    for (int c = 0; c < 16; c++)
        wn_putca(outer, 6, 1 + c, static_cast<uint8_t>(0xB0 + c), c << 4 | (15 - c));
    wn_puts(outer, 8, 40, "cut at the right edge");
    wn_border(0xC9, 0xBB, 0xCD, 0xBA, 0xC8, 0xBC);
    inner = wn_open(0, 8, 30, 30, 5, 0x4F, 0x4E);
    wn_title(inner, " Inner ");
    wn_puts(inner, 1, 2, "over the first window");
    wn_putca(inner, 3, 0, 0x01, 0x4F);
    wn_sync(inner, true);
    wn_locate(inner, 2, 5);
}

void probe_close()
{
    wn_close(inner);
    wn_close(outer);
}
