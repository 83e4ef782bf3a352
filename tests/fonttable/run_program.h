// Runs the built fwtable in a folder and takes what it prints.
#pragma once
#include <string>
#include <vector>

struct program_run {
    std::string out;
    int status;  // exit status, or 128 + the signal
};

// data_limit, when not 0, caps the program's data and heap (RLIMIT_DATA) in
// bytes: a program that needed more fails.
program_run run_fwtable(const std::string& dir, const std::vector<std::string>& args,
                        long data_limit = 0);
