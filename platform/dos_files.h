// DOS files on this machine: names that ignore case, and replacing a file
// through a work file so that the old file stays whole until the new one is
// complete and on disk.
#pragma once
#include <cstddef>
#include <sys/types.h>

struct stat;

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
    int (*fchown)(int fd, uid_t owner, gid_t group);
    int (*fstat)(int fd, struct stat* st);
    int (*lstat)(const char* path, struct stat* st);
    int (*flock)(int fd, int operation);
    int (*dup)(int fd);
    // Whether the effective user may open path for writing (W_OK).
    int (*access)(const char* path, int mode);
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

// What a save needs to know of the file it replaces: which file it is, its
// length and last change (another program's write changes one of them), and
// the owner, group and mode bits the replacement takes over.
struct file_stamp {
    bool exists;
    bool regular;
    bool link;
    unsigned long long device;
    unsigned long long inode;
    long long size;
    long long modified_ns;
    unsigned mode;  // permission bits
    unsigned owner;
    unsigned group;
};
// The stamp of an open file; false on failure (errno set).
bool dos_stamp_open(int fd, file_stamp& stamp);
// The stamp of the entry path names, a link itself rather than its target;
// exists false when there is none. false on any other failure.
bool dos_stamp_path(const char* path, file_stamp& stamp);
// Whether path could be opened for writing by this process (false also when
// that cannot be told).
bool dos_may_write(const char* path);

// What failed in a work-file operation, for the message.
enum dos_step { dos_step_none, dos_step_create, dos_step_write, dos_step_flush, dos_step_close,
                dos_step_rename, dos_step_dir_flush, dos_step_changed };
extern dos_step dos_failed_step;

// Makes a new, empty work file, created exclusively without following links,
// and holds an exclusive lock on it until it is committed or discarded. An
// earlier work file that another process still holds is left alone: -1 with
// errno EWOULDBLOCK. One nobody holds (left by a kill), or a link planted in
// its place, is removed first. The path is remembered for
// dos_remove_work_on_signal. -1 on failure.
int dos_create_work(const char* work_path);
// Gives the work file the old file's owner and group where allowed and its
// mode bits (a default mode when there is no old file), flushes it to disk,
// closes it and renames it over target, then flushes the directory. Just
// before the rename it checks that work_path is still this run's file and
// that target is a regular file; with only_if_unchanged, that target is
// still the file of the stamp, unchanged (dos_step_changed otherwise). On any
// failure before the rename the work file is removed and target is as it was;
// false, with errno and dos_failed_step saying why.
bool dos_commit_work(int fd, const char* work_path, const char* target_path, const file_stamp& old,
                     bool only_if_unchanged);
// Closes (fd >= 0) and removes the work file, if the name is still this
// run's; the lock goes with it.
void dos_discard_work(int fd, const char* work_path);
// Closes the work file and gives up its lock, leaving it on disk.
void dos_leave_work(int fd);
// Async-signal-safe: removes the work file that is still being made, if any.
void dos_remove_work_on_signal();
