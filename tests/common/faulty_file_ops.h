// One fault-injecting table of file operations for the tests of both
// programs: every operation is traced, and the k-th one (of one kind, or of
// any) fails with an errno or, for a write, writes half.
#pragma once
#include <cerrno>
#include <string>
#include <sys/types.h>
#include <vector>
#include "platform/linux/file_ops.h"

struct fault_plan {
    const char* op = nullptr;  // the kind of operation counted; nullptr: every kind
    int k = 0;                 // 1-based call of that kind to fail; 0: none
    int error = EIO;
    bool short_write = false;  // the failing write writes half instead
    bool halve_writes = false; // every write of more than one byte writes half
    off_t read_ends_at = 0;    // a read ends at this file offset; 0: none
};

// The plan in force, the calls counted towards its k, and every operation
// made since faults_begin, by name.
extern fault_plan faults;
extern int fault_calls;
extern std::vector<std::string> fault_trace;
extern const file_ops faulty_file_ops;

// Puts the plan in force through the file layer's table, counting afresh.
void faults_begin(const fault_plan& plan);
// Gives the file layer the system's own table back.
void faults_end();
