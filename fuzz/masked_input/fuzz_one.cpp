#include "fuzz_one.h"
#include <cstring>
#include "platform/bios.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "setup/masked_input.h"

// Input layout, every byte past the end reading as 0:
//   header   bits 0-5: template length - 1 (mod 60), bit 6: monochrome,
//            bit 7: fill '_' instead of the blank
//   template one byte a cell: mod 5 gives '#', 'T', 't' or a literal
//   text     a length byte (mod template length + 8), then the bytes, 0 read as 'a'
//   first    key, low byte first
//   script   the rest, three bytes a key: flags (bit 0: typed ahead), low, high
namespace {

struct reader {
    const uint8_t* p;
    size_t n;
    uint8_t byte()
    {
        if (!n)
            return 0;
        n--;
        return *p++;
    }
};

// Keys from the script; once it runs out, Enter, so every input ends.
class fuzz_console : public console {
public:
    fuzz_console(const uint8_t* steps, size_t count, int mode)
        : steps_(steps), count_(count), mode_(mode) {}
    void present(const video_memory&) override {}
    uint16_t read_key() override
    {
        keys_read++;
        if (pos_ == count_)
            return key::enter;
        const uint8_t* s = steps_ + 3 * pos_++;
        return static_cast<uint16_t>(s[1] | s[2] << 8);
    }
    bool key_waiting() override { return pos_ < count_ && (steps_[3 * pos_] & 1); }
    void tone(int, int) override { tones++; }
    void bell() override { bells++; }
    int video_mode() override { return mode_; }

    int keys_read = 0, bells = 0, tones = 0;

private:
    const uint8_t* steps_;
    size_t count_;
    size_t pos_ = 0;
    int mode_;
};

constexpr int win_row = 1, win_col = 0, win_width = 78, win_height = 3;
constexpr int field_row = 1, field_col = 0, attr = 0x1E;
constexpr int outer_row = 22, outer_col = 77;
const char literals[] = "-:/Xx(";

bool is_input(char t)
{
    return t == '#' || t == 'T' || t == 't';
}

bool finishing(uint16_t k)
{
    return k == input_enter || k == input_escape || k == key::tab || k == key::shift_tab || k == key::up ||
           k == key::down;
}
}  // namespace

bool masked_input_fuzz_one(const uint8_t* data, size_t size)
{
    reader r{data, size};
    const uint8_t h = r.byte();
    const int len = (h & 0x3F) % 60 + 1;
    const bool mono = h & 0x40;
    const char fill = h & 0x80 ? '_' : ' ';

    char templ[61];
    for (int i = 0; i < len; i++) {
        uint8_t b = r.byte();
        static const char kinds[] = "#Tt";
        templ[i] = b % 5 < 3 ? kinds[b % 5] : literals[(b / 5) % 6];
    }
    templ[len] = '\0';

    char text[128];
    const int text_len = r.byte() % (len + 8);
    for (int i = 0; i < text_len; i++) {
        uint8_t b = r.byte();
        text[i] = static_cast<char>(b ? b : 'a');
    }
    text[text_len] = '\0';
    const uint16_t first = static_cast<uint16_t>(r.byte() | r.byte() << 8);

    fuzz_console con(r.p, r.n / 3, mono ? video_mode_mono : video_mode_colour80);
    video_reset();
    console_set(&con);
    wn_init();
    wn_window* w = wn_open(0, win_row, win_col, win_width, win_height, 0x07, 0x0F);
    if (!w)
        return false;
    video.cursor_row = outer_row;
    video.cursor_col = outer_col;
    const uint16_t result = masked_input(w, field_row, field_col, templ, fill, attr, text, first);

    bool ok = finishing(result) && std::strlen(text) == static_cast<size_t>(len);
    const int row = win_row + 1 + field_row, col0 = win_col + 1 + field_col;
    const uint8_t shown_attr = wn_display_attr(attr);
    for (int i = 0; ok && i < len; i++) {
        const uint8_t cell = video.chars[row][col0 + i];
        if (is_input(templ[i]))
            // Fill characters come back as blanks; the screen keeps them.
            ok = (fill == ' ' || text[i] != fill) &&
                 (cell == static_cast<uint8_t>(text[i]) || (text[i] == ' ' && cell == fill));
        else
            ok = text[i] == templ[i] && cell == static_cast<uint8_t>(templ[i]);
        ok = ok && video.attrs[row][col0 + i] == shown_attr;
    }
    // Nothing drawn outside the field.
    for (int rr = win_row + 1; ok && rr <= win_row + win_height; rr++)
        for (int c = win_col + 1; ok && c <= win_col + win_width; c++)
            if (rr != row || c >= col0 + len)
                ok = video.chars[rr][c] == ' ' && video.attrs[rr][c] == 0x07;
    ok = ok && video.cursor_row == outer_row && video.cursor_col == outer_col;
    ok = ok && video.cursor_start == (mono ? 12 : 6) && video.cursor_end == (mono ? 13 : 7);
    ok = ok && !w->sync && con.tones == 0 && con.bells <= con.keys_read + 1;
    console_set(nullptr);
    return ok;
}
