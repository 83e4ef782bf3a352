#include "dos_text_reader.h"
#include <cstring>

namespace {
constexpr char ctrl_z = 0x1a;

// Reads behind buf[end), up to the buffer's end; false when nothing came.
bool fill(dos_text_reader& r)
{
    if (r.at_eof || r.end == sizeof r.buf)
        return false;
    size_t got;
    bool read_failed = file_read(r.fd, r.buf + r.end, sizeof r.buf - r.end, got) != file_ok;
    if (read_failed || got == 0) {
        if (read_failed)
            r.failed = true;
        r.at_eof = true;
        return false;
    }
    if (const void* z = memchr(r.buf + r.end, ctrl_z, got)) {
        got = static_cast<size_t>(static_cast<const char*>(z) - (r.buf + r.end));
        r.at_eof = true;
    }
    r.end += got;
    return got > 0;
}

void forget_nul_search(dos_text_reader& r)
{
    r.nul_from = r.nul_to = 0;
    r.has_nul = false;
}

// Moves the unread rest to the front so that a line can grow behind it.
void compact(dos_text_reader& r)
{
    if (r.cur == 0)
        return;
    memmove(r.buf, r.buf + r.cur, r.end - r.cur);
    r.buf_pos += static_cast<file_pos>(r.cur);
    r.end -= r.cur;
    r.cur = 0;
    r.low = 0;
    forget_nul_search(r);
}

size_t visible_length(dos_text_reader& r, const char* text, size_t n)
{
    size_t at = static_cast<size_t>(text - r.buf);
    if (at < r.nul_from || at > r.nul_to) {
        r.nul_from = r.nul_to = at;
        r.has_nul = false;
    }
    if (r.nul_to < at + n) {
        if (memchr(r.buf + r.nul_to, 0, r.end - r.nul_to))
            r.has_nul = true;
        r.nul_to = r.end;
    }
    if (!r.has_nul)
        return n;
    if (const void* nul = memchr(text, 0, n))
        return static_cast<size_t>(static_cast<const char*>(nul) - text);
    return n;
}
}  // namespace

void reader_open(dos_text_reader& r, file_ref fd)
{
    r.fd = fd;
    r.buf_pos = 0;
    r.low = r.cur = r.end = 0;
    r.at_eof = false;
    r.failed = false;
    forget_nul_search(r);
}

bool reader_next_line(dos_text_reader& r, dos_line& line)
{
    size_t scanned = r.cur;
    for (;;) {
        if (const void* lf = memchr(r.buf + scanned, '\n', r.end - scanned)) {
            size_t stop = static_cast<size_t>(static_cast<const char*>(lf) - r.buf);
            size_t n = stop - r.cur;
            if (n > 0 && r.buf[stop - 1] == '\r')
                --n;
            line.text = r.buf + r.cur;
            line.cut = n > line_cap;
            line.length = visible_length(r, line.text, line.cut ? line_cap : n);
            r.cur = stop + 1;
            return true;
        }
        scanned = r.end;
        // Two more bytes than the cap, none of them a LF: longer than the
        // cap even if the last is the CR of a CR LF.
        if (r.end - r.cur >= line_cap + 2)
            break;
        if (r.end == sizeof r.buf)
            compact(r), scanned = r.end;
        if (!fill(r)) {
            if (r.cur == r.end)
                return false;
            // The last line of the file has no line end.
            line.text = r.buf + r.cur;
            line.cut = r.end - r.cur > line_cap;
            line.length = visible_length(r, line.text, line.cut ? line_cap : r.end - r.cur);
            r.cur = r.end;
            return true;
        }
    }
    // A line longer than the cap: its head stays in buf[0, line_cap) for the
    // caller while the rest is read into the other half and passed over.
    compact(r);
    line.text = r.buf;
    size_t n = line_cap;
    r.cur = line_cap;
    for (;;) {
        if (r.cur == r.end) {
            forget_nul_search(r);
            r.buf_pos += static_cast<file_pos>(r.end - line_cap);
            r.cur = r.end = r.low = line_cap;
            if (!fill(r))
                break;
        }
        if (const void* lf = memchr(r.buf + r.cur, '\n', r.end - r.cur)) {
            r.cur = static_cast<size_t>(static_cast<const char*>(lf) - r.buf) + 1;
            break;
        }
        r.cur = r.end;
    }
    // The skipped part no longer lies in the buffer: the head is not a place
    // to seek to.
    r.low = r.cur;
    line.length = visible_length(r, line.text, n);
    line.cut = true;
    return true;
}

bool reader_skip_to_line_starting(dos_text_reader& r, char c)
{
    // r.cur is always at the start of a line.
    if (r.cur < r.end && r.buf[r.cur] == c)
        return true;
    bool line_start = true;
    for (;;) {
        size_t from = r.cur;
        while (from < r.end) {
            const void* hit = memchr(r.buf + from, c, r.end - from);
            if (!hit)
                break;
            size_t at = static_cast<size_t>(static_cast<const char*>(hit) - r.buf);
            if (at == r.cur ? line_start : r.buf[at - 1] == '\n') {
                r.cur = at;
                return true;
            }
            from = at + 1;
        }
        if (r.end > r.cur)
            line_start = r.buf[r.end - 1] == '\n';
        // Nothing looked at so far is needed again: start the buffer afresh.
        r.buf_pos += static_cast<file_pos>(r.end);
        r.low = r.cur = r.end = 0;
        forget_nul_search(r);
        if (!fill(r))
            return false;
        if (!line_start) {
            // The data begins inside a line: go on from its end.
            const void* lf = memchr(r.buf, '\n', r.end);
            if (!lf) {
                r.cur = r.end;
                continue;
            }
            r.cur = static_cast<size_t>(static_cast<const char*>(lf) - r.buf) + 1;
            line_start = true;
            if (r.cur < r.end && r.buf[r.cur] == c)
                return true;
        } else if (r.buf[0] == c) {
            return true;
        }
    }
}

file_pos reader_tell(const dos_text_reader& r)
{
    return r.buf_pos + static_cast<file_pos>(r.cur);
}

void reader_seek(dos_text_reader& r, file_pos pos)
{
    if (pos >= r.buf_pos + static_cast<file_pos>(r.low) && pos <= r.buf_pos + static_cast<file_pos>(r.end)) {
        r.cur = static_cast<size_t>(pos - r.buf_pos);
        return;
    }
    r.buf_pos = pos;
    r.low = r.cur = r.end = 0;
    r.at_eof = false;
    forget_nul_search(r);
    if (file_seek(r.fd, pos) != file_ok) {
        r.failed = true;
        r.at_eof = true;
    }
}
