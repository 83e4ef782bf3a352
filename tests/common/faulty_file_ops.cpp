/*
 * Wraps each operation of the system's file table so that a test can make one chosen call fail:
 * each wrapper first asks hit, which records the operation's name and counts it towards the plan,
 * and only the call whose count reaches faults.k fails; the others go to the system's table.
 * faults_begin resets the count and the trace and installs this table; faults_end puts the
 * system's back.
 */
#include "faulty_file_ops.h"
#include <cstring>
#include <unistd.h>

fault_plan faults;
int fault_calls = 0;
std::vector<std::string> fault_trace;

namespace {
const file_ops& sys = system_file_ops;

bool hit(const char* op)
{
    fault_trace.push_back(op);
    // With op set, other kinds are traced but not counted; with k 0 nothing fails, since
    // fault_calls starts at 0 and is raised before the comparison.
    if (faults.op && strcmp(faults.op, op) != 0)
        return false;
    return ++fault_calls == faults.k;
}

// The failure of the planned call, with its errno.
template <typename T>
T failed()
{
    // errno is set before the return, so a caller that checks errno sees faults.error.
    errno = faults.error;
    return static_cast<T>(-1);
}

int f_open(const char* p, int fl, mode_t m) { return hit("open") ? failed<int>() : sys.open(p, fl, m); }
ssize_t f_read(int fd, void* b, size_t n)
{
    if (hit("read"))
        return failed<ssize_t>();
    // At offset 100, with read_ends_at 120 and n 64, n becomes 20; a read at or past 120 is not
    // cut.
    off_t at = lseek(fd, 0, SEEK_CUR);
    if (at >= 0 && at < faults.read_ends_at && faults.read_ends_at - at < static_cast<off_t>(n))
        n = static_cast<size_t>(faults.read_ends_at - at);
    return sys.read(fd, b, n);
}
ssize_t f_write(int fd, const void* b, size_t n)
{
    if (hit("write")) {
        if (faults.short_write)
            return sys.write(fd, b, n > 1 ? n / 2 : n);
        return failed<ssize_t>();
    }
    if (faults.halve_writes && n > 1)
        return sys.write(fd, b, n / 2);
    return sys.write(fd, b, n);
}
int f_fsync(int fd) { return hit("fsync") ? failed<int>() : sys.fsync(fd); }
// A failed close still closes, as the system's does.
int f_close(int fd)
{
    if (hit("close")) {
        sys.close(fd);
        return failed<int>();
    }
    return sys.close(fd);
}
int f_rename(const char* a, const char* b) { return hit("rename") ? failed<int>() : sys.rename(a, b); }
int f_unlink(const char* p) { return hit("unlink") ? failed<int>() : sys.unlink(p); }
int f_fchmod(int fd, mode_t m) { return hit("fchmod") ? failed<int>() : sys.fchmod(fd, m); }
int f_fchown(int fd, uid_t u, gid_t g) { return hit("fchown") ? failed<int>() : sys.fchown(fd, u, g); }
int f_fstat(int fd, struct stat* st) { return hit("fstat") ? failed<int>() : sys.fstat(fd, st); }
int f_lstat(const char* p, struct stat* st) { return hit("lstat") ? failed<int>() : sys.lstat(p, st); }
int f_flock(int fd, int op) { return hit("flock") ? failed<int>() : sys.flock(fd, op); }
int f_dup(int fd) { return hit("dup") ? failed<int>() : sys.dup(fd); }
int f_access(const char* p, int m) { return hit("access") ? failed<int>() : sys.access(p, m); }
off_t f_lseek(int fd, off_t o, int w) { return hit("lseek") ? failed<off_t>() : sys.lseek(fd, o, w); }
}  // namespace

const file_ops faulty_file_ops = {f_open,   f_read,   f_write, f_fsync, f_close, f_rename, f_unlink, f_fchmod,
                                  f_fchown, f_fstat,  f_lstat, f_flock, f_dup,   f_access, f_lseek};

void faults_begin(const fault_plan& plan)
{
    faults = plan;
    fault_calls = 0;
    fault_trace.clear();
    file_ops_in_use = &faulty_file_ops;
}

void faults_end()
{
    file_ops_in_use = &system_file_ops;
}
