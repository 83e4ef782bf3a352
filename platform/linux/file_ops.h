// The system calls under the file layer, one table: tests swap it to fail
// the k-th operation, so that every call a run makes can fail.
#pragma once
#include <cstddef>
#include <sys/types.h>

struct stat;

struct file_ops {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* buf, size_t n);
    ssize_t (*write)(int fd, const void* buf, size_t n);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*fchmod)(int fd, mode_t mode);
    int (*fchown)(int fd, uid_t owner, gid_t group);
    int (*fstat)(int fd, struct stat* st);
    int (*lstat)(const char* path, struct stat* st);
    int (*flock)(int fd, int operation);
    int (*dup)(int fd);
    // Whether the effective user may open path for writing (W_OK).
    int (*access)(const char* path, int mode);
    off_t (*lseek)(int fd, off_t offset, int whence);
};
extern const file_ops system_file_ops;
extern const file_ops* file_ops_in_use;
