// One "fwsetup --set NAME=VALUE" run in-process, checked against the bytes
// the form's own editing tables give for the same entry.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
// Before the constant below, which shares a name with one of its outcomes:
// declared the other way round, the compiler warns of shadowing.
#include "setup/edit_outcome.h"

// What a script sets for the same result as a row of keys typed on the form:
// the value, and whether the line's editor takes it.
struct script_value {
    const char* value = nullptr;
    bool taken = true;
};
constexpr bool refused = false;

// Runs --set on the form line with original as fw.exe. Taken: status 0, no
// output, fw.exe holds expected, and is not rewritten when that equals
// original. Refused (by the editor, or as a value the form would not keep
// whole): status 2, one line on standard error naming the setting, the
// value and the line's label, fw.exe byte for byte as it was, no fw.tmp.
void expect_set(int line, const script_value& v, const std::vector<uint8_t>& original,
                const std::vector<uint8_t>& expected, const std::string& what);
