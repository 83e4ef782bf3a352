/*
 * Checks one --set name=value run of the setup program on a freshly written fw.exe. A taken value
 * must exit 0 silently and save exactly the expected bytes. A refused one must exit 2 with a
 * one-line "Sorry" message naming the setting and the line's label, and leave the file and its
 * stamp as they were.
 */
#include "set_check.h"
#include <algorithm>
#include <gtest/gtest.h>
#include "fwsetup_run.h"
#include "setup/form_lines.h"

void expect_set(int line, const script_value& v, const std::vector<uint8_t>& original,
                const std::vector<uint8_t>& expected, const std::string& what)
{
    fwsetup_run r;
    r.write_program(original);
    const std::string before = r.stamp("fw.exe");
    const std::string setting = std::string(form_lines[line].name) + "=" + v.value;
    const int status = r.run({"--set", setting});
    const std::string context = what + ": --set " + setting;
    EXPECT_FALSE(r.exhausted) << context;
    EXPECT_EQ(r.files(), std::vector<std::string>{"fw.exe"}) << context;
    const std::vector<uint8_t> saved = r.read("fw.exe");
    const std::string after = r.stamp("fw.exe");
    EXPECT_EQ(r.out, "") << context;
    if (v.taken) {
        EXPECT_EQ(status, 0) << context;
        EXPECT_EQ(r.err, "") << context;
        EXPECT_TRUE(saved == expected) << context << ": " << first_difference(saved, expected);
        // When the setting changes no byte, the stamp must also be unchanged, so an identical
        // rewrite still fails.
        if (expected == original) {
            EXPECT_EQ(after, before) << context << ": rewritten, though nothing changed";
        }
    } else {
        EXPECT_EQ(status, 2) << context;
        EXPECT_EQ(r.err.rfind("Sorry, " + setting + " was refused: \"" + form_lines[line].label + "\" ", 0), 0u)
            << context << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << context << ": " << r.err;
        EXPECT_TRUE(saved == original) << context << ": " << first_difference(saved, original);
        EXPECT_EQ(after, before) << context << ": replaced or rewritten";
    }
}
