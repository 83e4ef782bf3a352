#include "settings_fuzz.h"
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>
#include <unistd.h>
#include "platform/output.h"
#include "setup/config_block.h"
#include "setup/settings_edit.h"
#include "setup/work_block.h"
#include "tools/sample_program.h"

namespace {
// A small second chunk with the block near its start: the run is the same,
// and clearing and comparing it is quick.
constexpr int chunk_length = 512;
constexpr int block_at = 32;
constexpr int patches = 8;
// A listing is far shorter; what the fuzzer adds is cut to it.
constexpr size_t listing_room = 16384;

void set_string(uint8_t* b, int offset, int size, const char* text)
{
    block_set_string(b, offset, size, text);
}

void start_block(int which, uint8_t* b)
{
    switch (which) {
    case 1:  // out of the form's range, or stored otherwise than it stores
        block_set_word(b, cb::beep_on_error, 2);
        block_set_word(b, cb::hotkey_shift_mask, 0x1C);
        block_set_word(b, cb::hotkey_scan_code, 0x3B);
        block_set_word(b, cb::hotkey_char, 'q');
        block_set_word(b, cb::port_index, 7);
        block_set_word(b, cb::swap_type, -1);
        block_set_word(b, cb::window_column, 99);
        block_set_word(b, cb::first_font_id, -5);
        block_set_word(b, cb::printer_memory_kb, 12345);
        break;
    case 2:  // strings holding what a terminal acts on, blanks and "<"
        set_string(b, cb::swap_path, cb::swap_path_size, "C:\\TEMP\\  ");
        set_string(b, cb::font_dir, cb::font_dir_size, "\\\x1b[2J\x1b]2;x\x07\\");
        set_string(b, cb::font_pattern, cb::font_pattern_size, "\x82T\xe9.SF\x7f");
        set_string(b, cb::font_dir + cb::font_dir_size, cb::font_dir_size, "\\MY FONTS\\<1B>\\");
        block_set_word(b, cb::font_drive + 4, 0);
        set_string(b, cb::font_dir + 2 * cb::font_dir_size, cb::font_dir_size, "\\LEFT\\");
        break;
    case 3:  // settings with no text of their own
        block_set_word(b, cb::hotkey_shift_mask, 0);
        block_set_word(b, cb::hotkey_scan_code, 0);
        block_set_word(b, cb::font_drive, 200);
        block_set_word(b, cb::font_drive + 6, 192);
        set_string(b, cb::swap_path, cb::swap_path_size, "");
        break;
    default:
        break;
    }
}

// Where the messages of a run go, to be read back.
int message_file()
{
    static int fd = -1;
    if (fd < 0) {
        FILE* f = tmpfile();
        fd = f ? dup(fileno(f)) : -1;
        if (f)
            fclose(f);
    }
    return fd;
}

std::string_view last_messages(char* buf, size_t size)
{
    const int fd = message_file();
    const off_t n = lseek(fd, 0, SEEK_CUR);
    const size_t want = n > 0 ? static_cast<size_t>(n) < size ? static_cast<size_t>(n) : size : 0;
    const ssize_t got = pread(fd, buf, want, 0);
    return {buf, got > 0 ? static_cast<size_t>(got) : 0};
}

bool acts_on_a_terminal(std::string_view text)
{
    for (char c : text)
        if ((static_cast<uint8_t>(c) < 0x20 && c != '\n') || c == 0x7F)
            return true;
    return false;
}

// One --set-from run on the block now in work_buffer: its status, its
// messages checked to be one line on a refusal and none otherwise.
int run(const char* text, size_t n, bool& ok)
{
    const int fd = message_file();
    if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0)
        return -1;
    settings_clear();
    size_t room;
    char* space = settings_text_space(room);
    const size_t kept = n < room ? n : room;
    memcpy(space, text, kept);
    int status = settings_take_text("fuzz.txt", kept);
    if (status == 0)
        status = settings_apply();
    char buf[4096];
    const std::string_view said = last_messages(buf, sizeof buf);
    if (status == 0)
        ok = ok && said.empty();
    else
        ok = ok && said.size() > 8 && said.substr(0, 7) == "Sorry, " && said.back() == '\n' &&
             said.find('\n') == said.size() - 1 && !acts_on_a_terminal(said);
    return status;
}
}  // namespace

bool settings_fuzz_one(const uint8_t* data, size_t size)
{
    static const std::vector<uint8_t> sample = [] {
        std::vector<uint8_t> chunk(chunk_length, 0xE5);
        sample_settings(chunk.data() + block_at);
        return chunk;
    }();
    const uint8_t header = size ? data[0] : 0;
    size_t at = size ? 1 : 0;
    if (!work_block_load(sample.data(), chunk_length))
        return false;
    uint8_t* b = config_block();
    start_block(header & 3, b);
    if (header & 4) {
        for (int i = 0; i < patches && at + 3 <= size; i++, at += 3) {
            const int offset = (data[at] | data[at + 1] << 8) % cb::extent;
            // The signature stays, so that the block is the block.
            if (offset >= 8)
                b[offset] = data[at + 2];
        }
    }
    messages_on_error = true;
    error_handle = message_file();

    uint8_t before[chunk_length];
    memcpy(before, form.work_buffer, sizeof before);
    bool ok = true;
    const int status = run(reinterpret_cast<const char*>(data + at), size - at, ok);
    if (status == 2)
        return ok && memcmp(before, form.work_buffer, sizeof before) == 0;
    if (status != 0 || !ok)
        return false;
    // Only the fields the form writes: the words from the first font ID to
    // the hot key's character, and from the window column to the swap path.
    for (int i = 0; i < chunk_length; i++) {
        const int in_block = i - block_at;
        const bool written = (in_block >= cb::first_font_id && in_block < cb::form_attribute) ||
                             (in_block >= cb::window_column && in_block < cb::extent);
        if (!written && before[i] != form.work_buffer[i])
            return false;
    }

    // The listing fed back succeeds. What it stores is the form's own (the
    // form may show it otherwise: "C:\FONTS\" gets the pattern *.*), so
    // that listing fed back changes nothing and lists the same.
    static char listed[listing_room], again[listing_room];
    if (!settings_listing(listed, sizeof listed) || acts_on_a_terminal(listed))
        return false;
    uint8_t round_trip[chunk_length];
    memcpy(round_trip, form.work_buffer, sizeof round_trip);
    if (run(listed, strlen(listed), ok) != 0 || !ok)
        return false;
    // Unchanged, it is its own fixed point: the same text on the same block.
    if (memcmp(round_trip, form.work_buffer, sizeof round_trip) == 0)
        return true;
    if (!settings_listing(listed, sizeof listed) || acts_on_a_terminal(listed))
        return false;
    memcpy(round_trip, form.work_buffer, sizeof round_trip);
    if (run(listed, strlen(listed), ok) != 0 || !ok)
        return false;
    return settings_listing(again, sizeof again) && strcmp(listed, again) == 0 &&
           memcmp(round_trip, form.work_buffer, sizeof round_trip) == 0;
}
