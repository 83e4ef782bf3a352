/*
 * Helpers for the fwtable tests: a temporary folder that deletes itself, whole-file reads and
 * writes, sorted folder listings, DOS line ends, and a byte comparison that prints both sides as
 * hex when they differ.
 */
#include "scratch.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const banner =
    "FWTABLE 1.0 - Windows 3.0 soft font list installer for FONTWREN\n"
    "Writes WINDOWS.TSR from the printer section of WIN.INI\n";

scratch_dir::scratch_dir()
{
    const char* tmp = getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/fwtable-test.XXXXXX";
    // mkdtemp rewrites the six X's in place, so it needs a writable NUL-terminated buffer rather
    // than the string's const data.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data()))
        abort();
    path = buf.data();
}

scratch_dir::~scratch_dir()
{
    // The chmod runs first so that folders a test left without read or write permission can still
    // be removed; a failure is only logged.
    std::string cmd = "chmod -R u+rwx '" + path + "' 2>/dev/null; rm -rf '" + path + "'";
    if (system(cmd.c_str()) != 0)
        fprintf(stderr, "could not remove %s\n", path.c_str());
}

void write_file(const std::string& path, const std::string& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    // A failed ASSERT here returns from write_file alone, and the calling test goes on running.
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    ASSERT_EQ(fclose(f), 0);
}

std::string read_file(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return "<missing>";
    std::string s;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    fclose(f);
    return s;
}

bool exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> names_in(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(d);
    }
    // readdir returns names in no set order, so they are sorted.
    std::sort(names.begin(), names.end());
    return names;
}

std::string dos(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // A '\n' that already follows a '\r' still gets another one: "\r\n" becomes "\r\r\n".
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

namespace {
std::string hex_dump(const std::string& s)
{
    std::string out;
    char line[100];
    for (size_t i = 0; i < s.size(); i += 16) {
        int n = snprintf(line, sizeof line, "%06zx ", i);
        std::string text;
        for (size_t j = i; j < i + 16 && j < s.size(); ++j) {
            unsigned char c = static_cast<unsigned char>(s[j]);
            n += snprintf(line + n, sizeof line - static_cast<size_t>(n), " %02x", c);
            text += c >= 32 && c < 127 ? static_cast<char>(c) : '.';
        }
        out += line;
        // Pads so the text column starts at column 56: a full row is 7 + 16 * 3 = 55 characters
        // and gets 1 space, while a 2-byte row of 13 gets 43.
        out += std::string(static_cast<size_t>(56 - n > 0 ? 56 - n : 1), ' ') + text + "\n";
        if (out.size() > 4000) {
            out += "...\n";
            break;
        }
    }
    return out;
}
}  // namespace

::testing::AssertionResult same_bytes(const std::string& got, const std::string& want)
{
    if (got == want)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.size() << " bytes:\n"
                                         << hex_dump(got) << "want " << want.size() << " bytes:\n"
                                         << hex_dump(want);
}
