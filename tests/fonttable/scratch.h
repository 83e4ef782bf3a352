// Scratch folders, files and byte comparisons for the fwtable tests.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>

extern const char* const banner;

// A new empty folder under the temporary folder, removed by the destructor.
struct scratch_dir {
    std::string path;
    scratch_dir();
    ~scratch_dir();
    std::string at(const std::string& name) const { return path + "/" + name; }
};

void write_file(const std::string& path, const std::string& bytes);
// The file's bytes; "<missing>" when it cannot be read.
std::string read_file(const std::string& path);
bool exists(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> names_in(const std::string& dir);
// "\n" becomes "\r\n", as DOS writes text.
std::string dos(const std::string& text);
// Equal bytes, or a hex dump of both.
::testing::AssertionResult same_bytes(const std::string& got, const std::string& want);
