// The host's side of the DOS runtime tests: what DOSPROBE must produce.
//   dos_expect format            the snprintf table through the host's C library
//   dos_expect screen MODE DIR   SCRN001.BIN and SCRN002.BIN: video memory as the
//                                key feeder photographs it (character and
//                                attribute bytes, row by row)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "format_table.h"
#include "platform/video.h"
#include "probe_screen.h"
#include "tests/console/scripted_console.h"

namespace {

bool write_video(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    for (int r = 0; r < screen_rows; r++)
        for (int c = 0; c < screen_cols; c++) {
            fputc(video.chars[r][c], f);
            fputc(video.attrs[r][c], f);
        }
    return fclose(f) == 0;
}

int screens(int mode, const std::string& dir)
{
    scripted_console con(mode);
    console_set(&con);
    // The cleared DOS screen with the probe's line on it.
    video_reset();
    for (size_t i = 0; probe_user_text[i]; i++)
        video_put(0, static_cast<int>(i), static_cast<uint8_t>(probe_user_text[i]), 0x07);
    probe_draw();
    if (!write_video(dir + "/SCRN001.BIN"))
        return 1;
    probe_close();
    return write_video(dir + "/SCRN002.BIN") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && strcmp(argv[1], "format") == 0) {
        format_table(print_format_case);
        return 0;
    }
    if (argc == 4 && strcmp(argv[1], "screen") == 0)
        return screens(atoi(argv[2]), argv[3]);
    fprintf(stderr, "usage: dos_expect format | screen MODE DIR\n");
    return 2;
}
