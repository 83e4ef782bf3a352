#include "dos_console.h"
#include "machine.h"

namespace {
// Bit 5 of the start line turns the cursor off.
constexpr uint16_t hidden_cursor = 0x2000;

using screen_cell = volatile uint16_t __seg_gs;

screen_cell* screen_cells(uint16_t segment)
{
    set_gs(segment);
    return reinterpret_cast<screen_cell*>(0);
}

// The cells as the last present left them on the screen. The data segment
// has no room for them: they take the paragraphs right after it, which the
// start-up code checks are the program's.
constexpr int shown_paragraphs = (screen_rows * screen_cols * 2 + 15) / 16;
static_assert(shown_paragraphs == 250);
asm(".globl __paragraphs_past_data\n.set __paragraphs_past_data, 250");

using shown_cell = uint16_t __seg_fs;

shown_cell* shown_cells()
{
    uint16_t data;
    asm("movw %%ds, %0" : "=r"(data));
    set_fs(static_cast<uint16_t>(data + 0x1000));
    return reinterpret_cast<shown_cell*>(0);
}

constexpr uint8_t pit_channel2 = 0x42;
constexpr uint8_t pit_control = 0x43;
constexpr uint8_t speaker_port = 0x61;
constexpr uint32_t pit_clock_hz = 1193180;
}  // namespace

dos_console::dos_console()
{
    screen_segment_ = video_mode() == video_mode_mono ? 0xB000 : 0xB800;
    screen_cell* cell = screen_cells(screen_segment_);
    for (int r = 0; r < screen_rows; r++)
        for (int c = 0; c < screen_cols; c++) {
            uint16_t v = cell[r * screen_cols + c];
            video.chars[r][c] = static_cast<uint8_t>(v);
            video.attrs[r][c] = static_cast<uint8_t>(v >> 8);
        }
    dos_regs reg{0x0300, 0, 0, 0, 0, 0};
    interrupt<0x10>(reg);
    user_cursor_position_ = reg.dx;
    user_cursor_shape_ = reg.cx;
    video.cursor_row = reg.dx >> 8;
    video.cursor_col = reg.dx & 0xFF;
    video.cursor_visible = !(reg.cx & hidden_cursor);
    video.cursor_start = (reg.cx >> 8) & 0x1F;
    video.cursor_end = reg.cx & 0x1F;
}

// Only the cells that changed since the last present are written: every
// write to video memory shows as snow on a CGA, and takes its time on a slow
// machine. The first present writes them all.
void dos_console::present(const video_memory& v)
{
    screen_cell* cell = screen_cells(screen_segment_);
    shown_cell* shown = shown_cells();
    for (int r = 0; r < screen_rows; r++)
        for (int c = 0; c < screen_cols; c++) {
            int i = r * screen_cols + c;
            auto now = static_cast<uint16_t>(v.attrs[r][c] << 8 | v.chars[r][c]);
            if (!screen_shown_ || shown[i] != now) {
                cell[i] = now;
                shown[i] = now;
            }
        }
    screen_shown_ = true;
    dos_regs pos{0x0200, 0, 0, static_cast<uint16_t>(v.cursor_row << 8 | v.cursor_col), 0, 0};
    interrupt<0x10>(pos);
    uint16_t shape = v.cursor_visible
                         ? static_cast<uint16_t>((v.cursor_start & 0x1F) << 8 | (v.cursor_end & 0x1F))
                         : hidden_cursor;
    dos_regs cur{0x0100, 0, shape, 0, 0, 0};
    interrupt<0x10>(cur);
}

void dos_console::release()
{
    // Every cell, whatever may have written to the screen behind the
    // console's back.
    screen_shown_ = false;
    present(video);
    dos_regs pos{0x0200, 0, 0, user_cursor_position_, 0, 0};
    interrupt<0x10>(pos);
    dos_regs cur{0x0100, 0, user_cursor_shape_, 0, 0, 0};
    interrupt<0x10>(cur);
}

uint16_t dos_console::read_key()
{
    dos_regs r{0x0000, 0, 0, 0, 0, 0};
    interrupt<0x16>(r);
    return r.ax;
}

bool dos_console::key_waiting()
{
    // Function 01h answers in the zero flag: clear when a key waits.
    uint16_t ax = 0x0100;
    uint8_t none;
    asm volatile("pushl %%ebp\n\t"
                 "int $0x16\n\t"
                 "popl %%ebp\n\t"
                 "setz %1"
                 : "+a"(ax), "=qm"(none)
                 :
                 : "memory", "cc");
    return !none;
}

void dos_console::tone(int hz, int ticks)
{
    if (hz > 18) {
        auto divisor = static_cast<uint16_t>(pit_clock_hz / static_cast<uint32_t>(hz));
        port_out(pit_control, 0xB6);  // channel 2, low then high byte, square wave
        port_out(pit_channel2, static_cast<uint8_t>(divisor));
        port_out(pit_channel2, static_cast<uint8_t>(divisor >> 8));
        port_out(speaker_port, port_in(speaker_port) | 0x03);
    }
    // The tone lasts until the tick count has changed ticks times.
    uint16_t last = bios_tick_count();
    for (int changes = 0; changes < ticks;) {
        uint16_t now = bios_tick_count();
        if (now != last) {
            last = now;
            changes++;
        }
    }
    port_out(speaker_port, port_in(speaker_port) & 0xFC);
}

void dos_console::bell()
{
    dos_regs r{0x0E07, 0, 0, 0, 0, 0};
    interrupt<0x10>(r);
}

int dos_console::video_mode()
{
    dos_regs r{0x0F00, 0, 0, 0, 0, 0};
    interrupt<0x10>(r);
    return r.ax & 0x7F;
}
