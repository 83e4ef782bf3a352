// The floor of fwtable's job, for the benchmark: the same win.ini read in the
// same 256 KiB blocks, the same list written to fwtable.tmp, and the same
// fchmod, flush, rename and folder flush, with nothing else. Only the simple
// sections the benchmark makes are understood: no Ctrl-Z, NUL, cut lines or
// odd counts, and a font line's path line must come after it.
// Usage: bench_floor WINDOWSDIR PORT
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Font lines past this count are dropped without a message.
constexpr int max_fonts = 300;
constexpr size_t name_cap = 256;

// One SoftFont entry: the id from its key digits, and either its name at once (a value with a
// comma) or the value text kept in metrics until a later line with that text as key gives the
// path.
struct font {
    char name[name_cap];  // empty until the path line is met
    char metrics[name_cap];
    int id;
};
font fonts[max_fonts];
int font_count = 0;

char buf[256 * 1024];
char list[max_fonts * (name_cap + 8)];

// Only the first section whose header names the port is read; the next header ends it, and every
// later line is ignored.
enum { before_section, in_section, after_section } where = before_section;

// Copies the text behind the last backslash, or the whole text when there is none, cut to name_cap
// - 1 characters; "C:\FONTS\TR100.USP" gives "TR100.USP".
void take_name(const char* text, size_t n, char* name)
{
    const char* p = text + n;
    while (p > text && p[-1] != '\\')
        --p;
    size_t k = static_cast<size_t>(text + n - p);
    if (k >= name_cap)
        k = name_cap - 1;
    memcpy(name, p, k);
    name[k] = 0;
}

// Handles one line without its LF; where and fonts carry the state from line to line.
void line(const char* text, size_t n, const char* port)
{
    if (n && text[n - 1] == '\r')
        --n;
    // Before the section, a header is taken when the four characters after its first comma match
    // the port, case ignored: "[HP LaserJet,LPT1]" matches port lpt1.
    if (n && text[0] == '[') {
        if (where == in_section) {
            where = after_section;
        } else if (where == before_section) {
            const char* comma = static_cast<const char*>(memchr(text, ',', n));
            if (comma && static_cast<size_t>(text + n - comma) > 4 && strncasecmp(comma + 1, port, 4) == 0)
                where = in_section;
        }
        return;
    }
    if (where != in_section)
        return;
    const char* eq = static_cast<const char*>(memchr(text, '=', n));
    if (!eq)
        return;
    size_t key = static_cast<size_t>(eq - text);
    const char* value = eq + 1;
    size_t value_n = n - key - 1;
    // A key longer than 8 characters that starts with SoftFont and a digit is a font line, and its
    // digits are read as decimal, so SoftFont12 gives id 12.
    if (key > 8 && strncasecmp(text, "SoftFont", 8) == 0 && text[8] >= '0' && text[8] <= '9') {
        if (font_count == max_fonts)
            return;
        font& f = fonts[font_count++];
        f.id = 0;
        for (size_t i = 8; i < key; ++i)
            f.id = f.id * 10 + (text[i] - '0');
        if (memchr(value, ',', value_n)) {
            take_name(value, value_n, f.name);
        } else {
            f.name[0] = 0;
            size_t k = value_n < name_cap ? value_n : name_cap - 1;
            memcpy(f.metrics, value, k);
            f.metrics[k] = 0;
        }
        return;
    }
    // Any other key equal to a pending font's metrics text, case ignored, is that font's path
    // line, and every pending font with that text takes the name.
    for (int i = 0; i < font_count; ++i)
        if (!fonts[i].name[0] && strlen(fonts[i].metrics) == key && strncasecmp(fonts[i].metrics, text, key) == 0)
            take_name(value, value_n, fonts[i].name);
}

// Each block's complete lines go to line; the unfinished tail is moved to the front so that the
// next read appends to it.
bool read_win_ini(const char* dir, const char* port)
{
    char path[4096];
    snprintf(path, sizeof path, "%s/win.ini", dir);
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    size_t kept = 0;
    for (;;) {
        ssize_t got = read(fd, buf + kept, sizeof buf - kept);
        if (got < 0) {
            close(fd);
            return false;
        }
        size_t end = kept + static_cast<size_t>(got);
        size_t from = 0;
        while (const char* lf = static_cast<const char*>(memchr(buf + from, '\n', end - from))) {
            size_t to = static_cast<size_t>(lf - buf);
            line(buf + from, to - from, port);
            from = to + 1;
        }
        // At the end of the file, the rest, even if it is empty, is the last line.
        if (got == 0) {
            line(buf + from, end - from, port);
            break;
        }
        kept = end - from;
        memmove(buf, buf + from, kept);
    }
    close(fd);
    return true;
}

bool write_list()
{
    size_t n = 0;
    for (int i = 0; i < font_count; ++i)
        n += static_cast<size_t>(snprintf(list + n, sizeof list - n, "%s,%d\r\n", fonts[i].name, fonts[i].id));
    struct stat st;
    // The new list takes the old list's permission bits, or 0644 when there is no old list.
    mode_t mode = stat("windows.tsr", &st) == 0 ? st.st_mode & 07777 : 0644;
    // A work file left from an earlier run would make the O_EXCL open fail.
    unlink("fwtable.tmp");
    int fd = open("fwtable.tmp", O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = write(fd, list, n) == static_cast<ssize_t>(n) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    // Close runs even after a failed write, so that the descriptor is released either way.
    ok = close(fd) == 0 && ok;
    if (!ok || rename("fwtable.tmp", "windows.tsr") != 0) {
        unlink("fwtable.tmp");
        return false;
    }
    // Flushing the folder makes the rename itself last.
    int dfd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = dfd >= 0 && fsync(dfd) == 0;
    if (dfd >= 0)
        close(dfd);
    return ok;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: bench_floor WINDOWSDIR PORT\n");
        return 2;
    }
    if (!read_win_ini(argv[1], argv[2]) || where == before_section) {
        printf("no printer section\n");
        return 1;
    }
    printf("%d fonts\n", font_count);
    if (!write_list())
        return 1;
    printf("list written\n");
    return 0;
}
