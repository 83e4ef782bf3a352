/*
 * Replaces files through a work file: dos_create_work makes it exclusively, dos_write_all fills
 * it, and dos_commit_work sets its mode, syncs, closes, renames it over the target and syncs the
 * folder, while dos_discard_work closes and removes it. Every system call of these steps goes
 * through the table dos_ops points to. A failure in creating, writing or committing records its
 * step in dos_failed_step. The path of the work file in progress sits in a static buffer, so that
 * dos_remove_work_on_signal can unlink it from a signal handler.
 */
#include "dos_files.h"
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int sys_open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int sys_rename(const char* from, const char* to) { return ::rename(from, to); }
}  // namespace

const file_ops system_file_ops = {sys_open, ::read, ::write, ::fsync, ::close, sys_rename, ::unlink, ::fchmod};
const file_ops* dos_ops = &system_file_ops;
dos_step dos_failed_step = dos_step_none;

namespace {
// The work file being made, for the signal handlers; empty when none.
char pending_work[4096];
volatile sig_atomic_t pending_set = 0;

void remember_work(const char* path)
{
    // Cleared first, so a signal arriving while the buffer is rewritten never acts on a
    // half-copied path.
    pending_set = 0;
    size_t n = strlen(path);
    // A path too long for the buffer is not remembered; the signal handler then removes nothing.
    if (n >= sizeof pending_work)
        return;
    memcpy(pending_work, path, n + 1);
    pending_set = 1;
}

void forget_work()
{
    pending_set = 0;
}

bool join(const char* dir, const char* name, char* out, size_t out_size)
{
    size_t d = strlen(dir), n = strlen(name);
    // A slash goes in only after a non-empty dir that does not end in one; e.g. "a" and "b" give
    // "a/b", "" and "b" give "b".
    bool slash = d && dir[d - 1] != '/';
    if (d + slash + n + 1 > out_size)
        return false;
    memcpy(out, dir, d);
    if (slash)
        out[d++] = '/';
    memcpy(out + d, name, n + 1);
    return true;
}

// The directory part of a path, "." when it has none.
void directory_of(const char* path, char* out, size_t out_size)
{
    const char* slash = strrchr(path, '/');
    if (!slash) {
        snprintf(out, out_size, ".");
        return;
    }
    size_t n = static_cast<size_t>(slash - path);
    // A path such as "/x" keeps "/" as its folder rather than an empty string.
    if (n == 0)
        n = 1;
    if (n >= out_size)
        n = out_size - 1;
    memcpy(out, path, n);
    out[n] = 0;
}

void fail(dos_step step)
{
    dos_failed_step = step;
}
}  // namespace

bool dos_find_name(const char* dir, const char* name, char* out, size_t out_size)
{
    if (!join(dir, name, out, out_size))
        return false;
    struct stat st;
    // An exact name is taken without reading the folder.
    if (lstat(out, &st) == 0)
        return true;
    DIR* d = opendir(*dir ? dir : ".");
    // An unreadable folder still gives true, with out holding the path as joined.
    if (!d)
        return true;
    bool found = false;
    while (struct dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, name) == 0) {
            found = join(dir, e->d_name, out, out_size);
            if (found)
                break;
        }
    }
    closedir(d);
    if (!found)
        join(dir, name, out, out_size);
    return true;
}

ssize_t dos_read_full(int fd, void* buf, size_t n)
{
    size_t got = 0;
    while (got < n) {
        ssize_t r = dos_ops->read(fd, static_cast<char*>(buf) + got, n - got);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // End of file: the count so far is returned, which may be less than n.
        if (r == 0)
            break;
        got += static_cast<size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

bool dos_write_all(int fd, const void* buf, size_t n)
{
    size_t done = 0;
    while (done < n) {
        ssize_t w = dos_ops->write(fd, static_cast<const char*>(buf) + done, n - done);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            fail(dos_step_write);
            return false;
        }
        if (w == 0) {
            errno = ENOSPC;
            fail(dos_step_write);
            return false;
        }
        done += static_cast<size_t>(w);
    }
    return true;
}

int dos_create_work(const char* work_path)
{
    // Cleared at the start of each work file, so a step left from an earlier save is not reported.
    dos_failed_step = dos_step_none;
    // An earlier work file, or a link planted in its place, goes first; the
    // exclusive create then refuses anything that appears in between.
    if (dos_ops->unlink(work_path) != 0 && errno != ENOENT) {
        fail(dos_step_create);
        return -1;
    }
    // Remembered before the open, so a signal during creation still finds the name.
    remember_work(work_path);
    int fd = dos_ops->open(work_path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        forget_work();
        fail(dos_step_create);
    }
    return fd;
}

bool dos_commit_work(int fd, const char* work_path, const char* target_path, mode_t mode)
{
    struct stat st;
    // When target does not exist, lstat fails and the commit goes on to a plain rename.
    if (lstat(target_path, &st) == 0 && !S_ISREG(st.st_mode)) {
        // A rename would put a plain file in place of a link or a directory.
        dos_discard_work(fd, work_path);
        errno = S_ISLNK(st.st_mode) ? ELOOP : EISDIR;
        fail(dos_step_rename);
        return false;
    }
    // Only the permission bits are applied; e.g. a mode of 0100644 gives 0644.
    if (dos_ops->fchmod(fd, mode & 07777) != 0) {
        int e = errno;
        dos_discard_work(fd, work_path);
        errno = e;
        fail(dos_step_write);
        return false;
    }
    if (dos_ops->fsync(fd) != 0) {
        int e = errno;
        dos_discard_work(fd, work_path);
        errno = e;
        fail(dos_step_flush);
        return false;
    }
    if (dos_ops->close(fd) != 0) {
        int e = errno;
        // The close was already attempted, so -1 keeps discard from closing the handle a second
        // time.
        dos_discard_work(-1, work_path);
        errno = e;
        fail(dos_step_close);
        return false;
    }
    if (dos_ops->rename(work_path, target_path) != 0) {
        int e = errno;
        dos_discard_work(-1, work_path);
        errno = e;
        fail(dos_step_rename);
        return false;
    }
    // After the rename the work path is gone, so the signal handler has nothing to remove.
    forget_work();
    // The folder is synced so the renamed entry itself reaches the disk; a false result from here
    // on means the new file is already in place.
    char dir[4096];
    directory_of(target_path, dir, sizeof dir);
    int dfd = dos_ops->open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dfd < 0) {
        fail(dos_step_dir_flush);
        return false;
    }
    if (dos_ops->fsync(dfd) != 0) {
        int e = errno;
        dos_ops->close(dfd);
        errno = e;
        fail(dos_step_dir_flush);
        return false;
    }
    dos_ops->close(dfd);
    return true;
}

void dos_discard_work(int fd, const char* work_path)
{
    // errno is restored so the caller sees the failure that led here, not one from close or
    // unlink.
    int e = errno;
    if (fd >= 0)
        dos_ops->close(fd);
    dos_ops->unlink(work_path);
    forget_work();
    errno = e;
}

void dos_remove_work_on_signal()
{
    // Reads only the volatile flag and calls only unlink, so it can run inside a signal handler.
    if (pending_set)
        unlink(pending_work);
}
