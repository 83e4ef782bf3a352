// DOS files on this machine: names that ignore case, and replacing a file
// through a work file so that the old file stays whole until the new one is
// complete and on disk.
#pragma once
#include <cstddef>
#include <sys/types.h>

// Every system call a save makes goes through this table; tests swap it to
// fail the k-th operation.
struct file_ops {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* buf, size_t n);
    ssize_t (*write)(int fd, const void* buf, size_t n);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*fchmod)(int fd, mode_t mode);
};
extern const file_ops system_file_ops;
extern const file_ops* dos_ops;

// The path of the entry of dir whose name equals name, ASCII case ignored (an
// exact match first); dir/name as given when there is none. dir "" is the
// current directory. false when the path does not fit out.
bool dos_find_name(const char* dir, const char* name, char* out, size_t out_size);

// Reads until n bytes or the end of the file; -1 on an error (errno set).
ssize_t dos_read_full(int fd, void* buf, size_t n);
// Writes all n bytes, going on after short writes and interruptions.
bool dos_write_all(int fd, const void* buf, size_t n);

// What failed in a work-file operation, for the message.
enum dos_step { dos_step_none, dos_step_create, dos_step_write, dos_step_flush, dos_step_close,
                dos_step_rename, dos_step_dir_flush };
extern dos_step dos_failed_step;

// Makes a new, empty work file: an earlier file or link of that name is
// removed, and the new one is created exclusively without following links.
// The path is remembered for dos_remove_work_on_signal. -1 on failure.
int dos_create_work(const char* work_path);
// Gives the work file the mode bits, flushes it to disk, closes it and
// renames it over target, then flushes the directory. On any failure before
// the rename the work file is removed and target is as it was; false, with
// errno and dos_failed_step saying why.
bool dos_commit_work(int fd, const char* work_path, const char* target_path, mode_t mode);
// Closes (fd >= 0) and removes the work file.
void dos_discard_work(int fd, const char* work_path);
// Async-signal-safe: removes the work file that is still being made, if any.
void dos_remove_work_on_signal();
