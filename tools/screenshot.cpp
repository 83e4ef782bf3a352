// screenshot OUT_DIR: runs the configurator in-process on a scripted console,
// in a scratch folder holding the sample program file, and writes what its
// video memory held at chosen points of the script as SVG pictures of the
// 80 x 25 text screen, in CP437 glyphs and the PC's colours.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/video.h"
#include "setup/main_flow.h"
#include "tests/console/scripted_console.h"
#include "tools/sample_program.h"

namespace {
constexpr int cell_w = 10;
constexpr int cell_h = 20;
constexpr int font_size = 16;
constexpr int baseline = 15;

// The 16 colours of the VGA text palette, in PC order.
const char* const pc_colour[16] = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};

// Box-drawing characters B3h to DAh as the weight of their four arms:
// up, down, left, right; 0 none, 1 single line, 2 double line.
const uint8_t box_arms[0xDA - 0xB3 + 1][4] = {
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0},  // B3 B4 B5 B6
    {0, 2, 1, 0}, {0, 1, 2, 0}, {2, 2, 2, 0}, {2, 2, 0, 0},  // B7 B8 B9 BA
    {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0},  // BB BC BD BE
    {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1},  // BF C0 C1 C2
    {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2},  // C3 C4 C5 C6
    {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2},  // C7 C8 C9 CA
    {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2},  // CB CC CD CE
    {1, 0, 2, 2}, {2, 0, 1, 1}, {0, 1, 2, 2}, {0, 2, 1, 1},  // CF D0 D1 D2
    {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 0, 1},  // D3 D4 D5 D6
    {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},  // D7 D8 D9 DA
};

struct svg {
    FILE* f;
    void line(double x1, double y1, double x2, double y2, const char* colour)
    {
        fprintf(f, "<line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"%s\"/>\n", x1, y1, x2,
                y2, colour);
    }
    void rect(double x, double y, double w, double h, const char* colour, double opacity = 1)
    {
        fprintf(f, "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"%s\"", x, y, w, h,
                colour);
        if (opacity < 1)
            fprintf(f, " fill-opacity=\"%g\"", opacity);
        fputs("/>\n", f);
    }
};

// Lines through the cell centre, so that neighbouring cells join without a
// gap whatever font the viewer has.
void draw_box(svg& s, int x0, int y0, const uint8_t arms[4], const char* colour)
{
    const double cx = x0 + cell_w / 2.0, cy = y0 + cell_h / 2.0, d = 2;
    const int up = arms[0], down = arms[1], left = arms[2], right = arms[3];
    const bool vertical_double = up == 2 || down == 2;
    const bool horizontal_double = left == 2 || right == 2;
    // A vertical arm: single at cx, double at cx - d and cx + d.
    auto vertical = [&](int weight, double y_edge, bool is_up) {
        if (!weight)
            return;
        if (weight == 1) {
            // Up to the near line of a straight double line, else the far one.
            bool through = left == 2 && right == 2;
            double reach = !horizontal_double ? cy
                           : through          ? (is_up ? cy - d : cy + d)
                                              : (is_up ? cy + d : cy - d);
            s.line(cx, y_edge, cx, reach, colour);
            return;
        }
        for (int side = -1; side <= 1; side += 2) {
            // The line on the side of a horizontal arm stops at its near line;
            // on a side without one it runs on to the far line (outer corner).
            bool arm_on_side = side < 0 ? left : right;
            bool straight = is_up ? down == 2 : up == 2;
            double reach;
            if (straight && !arm_on_side)
                reach = cy;
            else if (!horizontal_double)
                reach = cy;
            else if (arm_on_side)
                reach = is_up ? cy - d : cy + d;
            else
                reach = is_up ? cy + d : cy - d;
            s.line(cx + side * d, y_edge, cx + side * d, reach, colour);
        }
    };
    auto horizontal = [&](int weight, double x_edge, bool is_left) {
        if (!weight)
            return;
        if (weight == 1) {
            bool through = up == 2 && down == 2;
            double reach = !vertical_double ? cx
                           : through        ? (is_left ? cx - d : cx + d)
                                            : (is_left ? cx + d : cx - d);
            s.line(x_edge, cy, reach, cy, colour);
            return;
        }
        for (int side = -1; side <= 1; side += 2) {
            bool arm_on_side = side < 0 ? up : down;
            bool straight = is_left ? right == 2 : left == 2;
            double reach;
            if (straight && !arm_on_side)
                reach = cx;
            else if (!vertical_double)
                reach = cx;
            else if (arm_on_side)
                reach = is_left ? cx - d : cx + d;
            else
                reach = is_left ? cx + d : cx - d;
            s.line(x_edge, cy + side * d, reach, cy + side * d, colour);
        }
    };
    vertical(up, y0, true);
    vertical(down, y0 + cell_h, false);
    horizontal(left, x0, true);
    horizontal(right, x0 + cell_w, false);
}

// Block and shade characters as rectangles; false for any other character.
bool draw_block(svg& s, int x0, int y0, uint8_t ch, const char* colour)
{
    switch (ch) {
    case 0xB0: s.rect(x0, y0, cell_w, cell_h, colour, 0.25); return true;
    case 0xB1: s.rect(x0, y0, cell_w, cell_h, colour, 0.5); return true;
    case 0xB2: s.rect(x0, y0, cell_w, cell_h, colour, 0.75); return true;
    case 0xDB: s.rect(x0, y0, cell_w, cell_h, colour); return true;
    case 0xDC: s.rect(x0, y0 + cell_h / 2, cell_w, cell_h / 2, colour); return true;
    case 0xDD: s.rect(x0, y0, cell_w / 2, cell_h, colour); return true;
    case 0xDE: s.rect(x0 + cell_w / 2, y0, cell_w / 2, cell_h, colour); return true;
    case 0xDF: s.rect(x0, y0, cell_w, cell_h / 2, colour); return true;
    default: return false;
    }
}

void put_xml_char(std::string& out, uint8_t ch)
{
    switch (ch) {
    case '&': out += "&amp;"; return;
    case '<': out += "&lt;"; return;
    case '>': out += "&gt;"; return;
    default: {
        char buf[4];
        out.append(buf, static_cast<size_t>(cp437_utf8(ch, buf)));
    }
    }
}

bool is_blank(uint8_t ch)
{
    return ch == 0x00 || ch == 0x20 || ch == 0xFF;
}

bool write_svg(const video_memory& v, bool mono, const char* path)
{
    FILE* f = fopen(path, "w");
    if (!f)
        return false;
    svg s{f};
    const int w = screen_cols * cell_w, h = screen_rows * cell_h;
    fprintf(f,
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
            "viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\">\n",
            w, h, w, h);
    fputs("<style>text{font-family:'DejaVu Sans Mono','Liberation Mono',Consolas,Menlo,monospace;"
          "}</style>\n",
          f);
    // Backgrounds, one rectangle for each run of equal colour in a row.
    for (int r = 0; r < screen_rows; r++) {
        int c = 0;
        while (c < screen_cols) {
            int bg = (v.attrs[r][c] >> 4) & 7;
            int end = c + 1;
            while (end < screen_cols && ((v.attrs[r][end] >> 4) & 7) == bg)
                end++;
            s.rect(c * cell_w, r * cell_h, (end - c) * cell_w, cell_h, pc_colour[bg]);
            c = end;
        }
    }
    // Lines and blocks as shapes, letters as text: one text element for each
    // run of equal attribute, every glyph placed at its own cell.
    fprintf(f, "<g stroke-width=\"2\" font-size=\"%d\">\n", font_size);
    for (int r = 0; r < screen_rows; r++) {
        int c = 0;
        while (c < screen_cols) {
            uint8_t a = v.attrs[r][c];
            const char* fg = pc_colour[a & 15];
            uint8_t ch = v.chars[r][c];
            // Foreground equal to background shows nothing, as on the PC.
            if ((a & 15) == ((a >> 4) & 7) && !mono) {
                c++;
                continue;
            }
            if (ch >= 0xB3 && ch <= 0xDA) {
                draw_box(s, c * cell_w, r * cell_h, box_arms[ch - 0xB3], fg);
                c++;
                continue;
            }
            if (draw_block(s, c * cell_w, r * cell_h, ch, fg) || is_blank(ch)) {
                c++;
                continue;
            }
            std::string xs, glyphs;
            int end = c;
            while (end < screen_cols && v.attrs[r][end] == a) {
                uint8_t e = v.chars[r][end];
                if ((e >= 0xB0 && e <= 0xDF) || is_blank(e))
                    break;
                char buf[16];
                snprintf(buf, sizeof buf, "%s%d", xs.empty() ? "" : " ", end * cell_w + 1);
                xs += buf;
                put_xml_char(glyphs, e);
                end++;
            }
            // Intensity is the bright colour alone: the PC's font has no bold.
            fprintf(f, "<text x=\"%s\" y=\"%d\" fill=\"%s\">%s", xs.c_str(),
                    r * cell_h + baseline, fg, glyphs.c_str());
            if (a & 0x80)
                fputs("<animate attributeName=\"opacity\" values=\"1;0\" dur=\"0.53s\" "
                      "calcMode=\"discrete\" repeatCount=\"indefinite\"/>",
                      f);
            fputs("</text>\n", f);
            c = end;
        }
    }
    fputs("</g>\n", f);
    // The cursor: its scan lines out of the 8 of a colour cell or the 14 of
    // a monochrome one, in the colour of the character beneath.
    if (v.cursor_visible && v.cursor_row >= 0 && v.cursor_row < screen_rows && v.cursor_col >= 0 &&
        v.cursor_col < screen_cols) {
        int lines = mono ? 14 : 8;
        int start = v.cursor_start < 0 ? 0 : v.cursor_start;
        int end = v.cursor_end >= lines ? lines - 1 : v.cursor_end;
        if (start > end)
            start = end;
        double top = v.cursor_row * cell_h + cell_h * start / static_cast<double>(lines);
        double height = cell_h * (end - start + 1) / static_cast<double>(lines);
        fprintf(f,
                "<rect x=\"%d\" y=\"%g\" width=\"%d\" height=\"%g\" fill=\"%s\">"
                "<animate attributeName=\"opacity\" values=\"1;0\" dur=\"1.07s\" "
                "calcMode=\"discrete\" repeatCount=\"indefinite\"/></rect>\n",
                v.cursor_col * cell_w, top, cell_w, height,
                pc_colour[v.attrs[v.cursor_row][v.cursor_col] & 15]);
    }
    fputs("</svg>\n", f);
    return fclose(f) == 0;
}

// The pictures, in the order of the snap points of the script.
const char* const picture_names[] = {"opening.svg", "form.svg", "edit.svg", "question.svg"};
constexpr int picture_count = 4;

void script(scripted_console& con)
{
    con.snap();                       // opening screen under the help window
    con.key(key::space);              // closes the help window
    con.snap();                       // the form
    for (int i = 0; i < 7; i++)       // to the empty 3rd font path
        con.key(key::down);
    con.type("e:\\SOFTFONT\\*.S");   // typed halfway
    con.snap();                       // the edit in progress
    con.key(key::escape);             // the path stays as it was
    con.key(key::f10);
    con.snap();                       // the save question
    con.type("n");
    con.key(key::enter);
}

bool write_sample(const char* path)
{
    std::vector<uint8_t> b = sample_program();
    FILE* f = fopen(path, "wb");
    return f && fwrite(b.data(), 1, b.size(), f) == b.size() && fclose(f) == 0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: screenshot OUT_DIR\n");
        return 2;
    }
    char out_dir[4096];
    if (!realpath(argv[1], out_dir)) {
        perror(argv[1]);
        return 1;
    }
    char old_dir[4096];
    char scratch[] = "/tmp/fwsetup-screenshot.XXXXXX";
    if (!getcwd(old_dir, sizeof old_dir) || !mkdtemp(scratch)) {
        perror("screenshot");
        return 1;
    }
    std::string program = std::string(scratch) + "/fw.exe";
    // The residency lock is looked for here, where no resident program is.
    setenv("XDG_RUNTIME_DIR", scratch, 1);
    if (!write_sample(program.c_str()) || chdir(scratch) != 0) {
        perror(scratch);
        return 1;
    }

    scripted_console con;
    script(con);
    video_reset();
    console_set(&con);
    static char name[] = "fwsetup";
    char* args[] = {name, nullptr};
    bool finished = true;
    try {
        fwsetup_main(1, args);
    } catch (const script_exhausted& e) {
        fprintf(stderr, "screenshot: the configurator wanted more keys; screen:\n%s\n",
                e.screen.c_str());
        finished = false;
    }
    fflush(stdout);
    if (chdir(old_dir) != 0)
        perror(old_dir);
    unlink(program.c_str());
    unlink((std::string(scratch) + "/fw.tmp").c_str());
    rmdir(scratch);
    if (!finished)
        return 1;

    if (static_cast<int>(con.snapshots.size()) != picture_count) {
        fprintf(stderr, "screenshot: %zu pictures taken, %d expected\n", con.snapshots.size(),
                picture_count);
        return 1;
    }
    for (int i = 0; i < picture_count; i++) {
        std::string path = std::string(out_dir) + "/" + picture_names[i];
        if (!write_svg(con.snapshots[i].v, con.video_mode() == video_mode_mono, path.c_str())) {
            perror(path.c_str());
            return 1;
        }
        printf("%s\n", path.c_str());
    }
    return 0;
}
