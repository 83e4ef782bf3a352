// Runs the built fwtable in a folder and takes what it prints.
#pragma once
#include <string>
#include <vector>

struct program_run {
    std::string out;
    int status;  // exit status, or 128 + the signal
};

program_run run_fwtable(const std::string& dir, const std::vector<std::string>& args);
