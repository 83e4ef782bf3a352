// A small program on the terminal console for the real-terminal tests: it
// shows a known screen, writes every key's BIOS code to a file and obeys a
// few keys.
//   term_probe KEYFILE [WORKFILE]
// q ends (status 0); b rings the bell; t sounds the error tone; S raises
// SIGSEGV; i and u set the insert and the normal cursor, h hides or shows it; r releases the screen, reads a line in the shell's mode and
// takes the screen again. WORKFILE is made as the work file a signal must remove. A
// terminal the console refuses gives "refused" and status 1.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include "platform/bios.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/linux/terminal/terminal.h"
#include "platform/video.h"

namespace {
void put_text(int row, int col, const char* s, uint8_t attr)
{
    for (; *s; s++, col++)
        video_put(row, col, static_cast<uint8_t>(*s), attr);
}

void draw_probe()
{
    video_reset();
    put_text(0, 0, "term_probe ready", 0x07);
    // Every CP437 byte, 64 to a row.
    for (int b = 0; b < 256; b++)
        video_put(1 + b / 64, b % 64, static_cast<uint8_t>(b), 0x07);
    // Attributes, one cell each after their label.
    static const uint8_t attrs[] = {0x00, 0x07, 0x0F, 0x17, 0x1E, 0x70, 0x9F, 0x01};
    for (int i = 0; i < 8; i++) {
        char label[8];
        snprintf(label, sizeof label, "%02X", attrs[i]);
        put_text(6, i * 6, label, 0x07);
        video_put(6, i * 6 + 2, 'X', attrs[i]);
    }
    // A box of the form's border characters.
    static const uint8_t box[3][5] = {
        {0xD5, 0xCD, 0xCD, 0xCD, 0xB8},
        {0xB3, ' ', ' ', ' ', 0xB3},
        {0xD4, 0xCD, 0xCD, 0xCD, 0xBE},
    };
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 5; c++)
            video_put(8 + r, c, box[r][c], 0x1E);
    // The bottom-right cell too: writing it must not scroll.
    video_put(24, 79, '#', 0x07);
    video.cursor_row = 12;
    video.cursor_col = 0;
    video.cursor_visible = true;
}

void log_key(int fd, uint16_t k)
{
    char line[8];
    int n = snprintf(line, sizeof line, "%04X\n", k);
    if (write(fd, line, static_cast<size_t>(n)) != n)
        _exit(2);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    console_set(terminal_open());
    int fd = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    if (fd < 0)
        return 2;
    file_ref work = no_handle;
    if (argc > 2)
        work_file_create(argv[2], work);
    if (bios_video_mode() == video_mode_unusable) {
        printf("refused\n");
        return 1;
    }
    draw_probe();
    char status[40];
    snprintf(status, sizeof status, "mode %d", bios_video_mode());
    put_text(0, 20, status, 0x07);
    for (int count = 1;; count++) {
        uint16_t k = bios_read_key();
        log_key(fd, k);
        snprintf(status, sizeof status, "key %d: %04X   ", count, k);
        put_text(12, 0, status, 0x07);
        video.cursor_col = static_cast<int>(std::strlen(status));
        switch (k & 0xFF) {
        case 'q':
            if (work != no_handle)
                work_file_discard(work, argv[2]);
            bios_release_screen();
            printf("probe done\n");
            return 0;
        case 'b':
            bios_teletype_bell();
            break;
        case 't':
            tsr_tone(230, 3);
            break;
        case 'S':
            raise(SIGSEGV);
            break;
        case 'i':
            bios_set_cursor_shape(3, 7);
            break;
        case 'u':
            bios_set_cursor_shape(6, 7);
            break;
        case 'h':
            video.cursor_visible = !video.cursor_visible;
            break;
        case 'r':
            bios_release_screen();
            printf("released\n");
            fflush(stdout);
            // A line in the shell's own mode, then the screen again.
            if (fgets(status, sizeof status, stdin))
                printf("line %s", status);
            break;
        default:
            break;
        }
    }
}
