#include "win_ini_fonts.h"
#include <climits>
#include <cstring>

font_entry font_table[max_fonts];

namespace {
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_header(const dos_line& line)
{
    return line.length > 0 && line.text[0] == '[';
}

bool begins_with_softfont(const dos_line& line)
{
    return key_equal(line, 0, "SoftFont", 8);
}

bool is_font_line(const dos_line& line)
{
    return begins_with_softfont(line) && line.length > 8 && line.text[8] >= '0' && line.text[8] <= '9';
}

const char* find_char(const dos_line& line, char c)
{
    return static_cast<const char*>(memchr(line.text, c, line.length));
}

// The next line of the section; false at its end (a header or the file's end).
bool section_line(dos_text_reader& r, dos_line& line)
{
    return reader_next_line(r, line) && !is_header(line);
}

// One font: its id, the text behind "=" while it is needed, and its name.
struct font_line {
    long long id;
    bool one_path;
    char value_text[value_text_cap];
    size_t value_length;
};

bool read_font_line(const dos_line& line, font_line& f)
{
    if (line.cut)
        return false;
    f.id = read_number(line, 8);
    const char* eq = find_char(line, '=');
    if (!eq || f.id > INT16_MAX)
        return false;
    f.one_path = !find_char(line, ',');
    if (!f.one_path)
        return true;
    size_t from = static_cast<size_t>(eq + 1 - line.text);
    f.value_length = line.length - from;
    if (f.value_length > value_text_cap)
        return false;
    memcpy(f.value_text, line.text + from, f.value_length);
    return true;
}

bool is_path_line(const dos_line& line, const font_line& f)
{
    if (line.length < f.value_length)
        return false;
    for (size_t i = 0; i < f.value_length; ++i)
        if (lower(line.text[i]) != lower(f.value_text[i]))
            return false;
    return true;
}

// Where the run of SoftFont lines below a font line ends: known for every
// font line from run_known_from to run_end, since they all lie in that run.
file_pos run_known_from = -1, run_end = -1;

// The path line of a one-path font: below the run of SoftFont lines that
// follows its own line (resume is just behind it), to the end of the section.
bool find_path_line(dos_text_reader& r, const font_line& f, file_pos resume, dos_line& line)
{
    if (run_known_from >= 0 && run_known_from <= resume && resume <= run_end) {
        reader_seek(r, run_end);
        if (!section_line(r, line))
            return false;
    } else {
        file_pos at;
        do {
            at = reader_tell(r);
            if (!section_line(r, line))
                return false;
        } while (begins_with_softfont(line));
        run_known_from = resume;
        run_end = at;
    }
    while (!is_path_line(line, f))
        if (!section_line(r, line))
            return false;
    return true;
}
}  // namespace

bool key_equal(const dos_line& line, size_t from, const char* key, size_t n)
{
    if (from > line.length || line.length - from < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (lower(line.text[from + i]) != lower(key[i]))
            return false;
    return true;
}

long long read_number(const dos_line& line, size_t from)
{
    size_t i = from;
    while (i < line.length && (line.text[i] == ' ' || line.text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < line.length && (line.text[i] == '+' || line.text[i] == '-'))
        negative = line.text[i++] == '-';
    // The magnitude stops at the end of the range on its side: a number beyond
    // it is read as the nearest 64-bit number, however many digits follow.
    const unsigned long long limit = negative ? 0ULL - static_cast<unsigned long long>(LLONG_MIN) : LLONG_MAX;
    // n * 10 + digit passes the limit when n passes a tenth of it, or equals
    // that and digit passes its last digit. Both limits have the same tenth,
    // so that a 16-bit machine needs no 64-bit division here.
    constexpr unsigned long long tenth = LLONG_MAX / 10;
    static_assert((0ULL - static_cast<unsigned long long>(LLONG_MIN)) / 10 == tenth);
    const unsigned last_digit = negative ? 8 : 7;
    unsigned long long n = 0;
    for (; i < line.length && line.text[i] >= '0' && line.text[i] <= '9'; ++i) {
        unsigned digit = static_cast<unsigned>(line.text[i] - '0');
        n = n > tenth || (n == tenth && digit > last_digit) ? limit : n * 10 + digit;
    }
    // 2^63 negated is LLONG_MIN itself.
    return static_cast<long long>(negative ? 0ULL - n : n);
}

bool take_file_name(const dos_line& line, char* file_name)
{
    if (line.cut)
        return false;
    size_t from = 0;
    const char* p = line.text + line.length;
    // Behind the last "\"; a path without one loses only its drive or the
    // text up to the "=" or "," in front of it.
    while (p > line.text && p[-1] != '\\')
        --p;
    if (p == line.text) {
        p = line.text + line.length;
        while (p > line.text && p[-1] != ',' && p[-1] != '=' && p[-1] != ':')
            --p;
    }
    from = static_cast<size_t>(p - line.text);
    size_t n = line.length - from;
    if (n > file_name_cap)
        return false;
    memcpy(file_name, line.text + from, n);
    file_name[n] = 0;
    return true;
}

bool find_printer_section(dos_text_reader& r, const char* port_name, file_pos& section_start)
{
    reader_seek(r, 0);
    dos_line line;
    while (reader_skip_to_line_starting(r, '[') && reader_next_line(r, line)) {
        const char* comma = find_char(line, ',');
        if (comma && key_equal(line, static_cast<size_t>(comma + 1 - line.text), port_name, 4)) {
            section_start = reader_tell(r);
            return true;
        }
    }
    return false;
}

bool find_font_count(dos_text_reader& r, file_pos section_start, long long& font_count)
{
    reader_seek(r, section_start);
    dos_line line;
    while (section_line(r, line))
        if (key_equal(line, 0, "SoftFonts=", 10)) {
            font_count = read_number(line, 10);
            return true;
        }
    return false;
}

int collect_fonts(dos_text_reader& r, file_pos section_start, long long font_count)
{
    static font_line f;
    run_known_from = run_end = -1;
    reader_seek(r, section_start);
    int i = 0;
    dos_line line;
    while (i < font_count) {
        do
            if (!section_line(r, line))
                return i;
        while (!is_font_line(line));
        if (!read_font_line(line, f))
            return i;
        file_pos resume = reader_tell(r);
        if (f.one_path && !find_path_line(r, f, resume, line))
            return i;
        if (!take_file_name(line, font_table[i].file_name))
            return i;
        font_table[i].font_id = static_cast<int16_t>(f.id);
        reader_seek(r, resume);
        ++i;
    }
    return i;
}
