#include "platform/files.h"
#include "file_ops.h"
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int sys_open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int sys_rename(const char* from, const char* to) { return ::rename(from, to); }
int sys_fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
int sys_lstat(const char* path, struct stat* st) { return ::lstat(path, st); }
// As the effective user, as opening would check.
int sys_access(const char* path, int mode) { return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS); }
}  // namespace

const file_ops system_file_ops = {sys_open, ::read,    ::write,    ::fsync,   ::close,
                                  sys_rename, ::unlink, ::fchmod,  ::fchown,  sys_fstat,
                                  sys_lstat, ::flock,   ::dup,     sys_access, ::lseek};
const file_ops* file_ops_in_use = &system_file_ops;
// rename(2) replaces the target in one step.
const bool replace_deletes_first = false;
const char path_separator[] = "/";

namespace {
// The work file being made, for the signal handlers; empty when none.
char pending_work[4096];
volatile sig_atomic_t pending_set = 0;
// A second descriptor of the work file, holding its lock from its creation
// until it is renamed or removed: the written descriptor is closed (and the
// close checked) before the rename, and the lock must outlive it.
volatile sig_atomic_t held_fd = -1;

void remember_work(const char* path)
{
    pending_set = 0;
    size_t n = strlen(path);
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
    bool slash = d && dir[d - 1] != '/';
    if (d + slash + n + 1 > out_size)
        return false;
    memcpy(out, dir, d);
    if (slash)
        out[d++] = '/';
    memcpy(out + d, name, n + 1);
    return true;
}

// The folder part of a path, "" when it has none (the current folder), and
// where its last part begins.
const char* split_path(const char* path, char* dir, size_t dir_size)
{
    const char* slash = strrchr(path, '/');
    if (!slash) {
        dir[0] = 0;
        return path;
    }
    size_t n = static_cast<size_t>(slash - path);
    if (n == 0)
        n = 1;
    if (n >= dir_size)
        n = dir_size - 1;
    memcpy(dir, path, n);
    dir[n] = 0;
    return slash + 1;
}

// The folder part of a path, "." when it has none.
void directory_of(const char* path, char* out, size_t out_size)
{
    split_path(path, out, out_size);
    if (!out[0])
        snprintf(out, out_size, ".");
}

// The error of the call that just failed.
file_error last_error()
{
    return errno ? errno : EIO;
}

bool same_file(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The machine's part of a stamp, read only here.
struct machine_stamp {
    unsigned long long device;
    unsigned long long inode;
    long long modified_ns;
    long long changed_ns;
    unsigned mode;  // permission bits
    unsigned owner;
    unsigned group;
    bool link;
};
static_assert(sizeof(machine_stamp) <= sizeof file_stamp::machine);

machine_stamp machine_of(const file_stamp& s)
{
    machine_stamp m;
    memcpy(&m, s.machine, sizeof m);
    return m;
}

void fill_stamp(const struct stat& st, file_stamp& s)
{
    s = file_stamp{};
    s.exists = true;
    s.regular = S_ISREG(st.st_mode);
    s.size = st.st_size;
    machine_stamp m{};
    m.device = st.st_dev;
    m.inode = st.st_ino;
    m.modified_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    m.changed_ns = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    m.mode = st.st_mode & 07777;
    m.owner = st.st_uid;
    m.group = st.st_gid;
    m.link = S_ISLNK(st.st_mode);
    memcpy(s.machine, &m, sizeof m);
}

// Whether path still names the file whose lock this run holds.
bool work_is_ours(const char* path)
{
    struct stat held, named;
    if (held_fd < 0 || file_ops_in_use->fstat(held_fd, &held) != 0 || file_ops_in_use->lstat(path, &named) != 0)
        return false;
    if (same_file(held, named))
        return true;
    errno = ENOENT;
    return false;
}

// Whether path is known to name some other file than this run's.
bool work_taken_over(const char* path)
{
    struct stat held, named;
    return held_fd >= 0 && file_ops_in_use->fstat(held_fd, &held) == 0 && file_ops_in_use->lstat(path, &named) == 0 &&
           !same_file(held, named);
}

void release_lock()
{
    int fd = held_fd;
    held_fd = -1;
    if (fd >= 0)
        file_ops_in_use->close(fd);
}

// Clears the name for a new work file: a regular file nobody holds a lock
// on was left by a run that was killed and goes; anything else but a folder
// (a planted link: unlink removes the link, not its target) goes too. -1
// when the name is not free, with errno EWOULDBLOCK when a live run holds
// the file.
int clear_stale_work(const char* path)
{
    struct stat named;
    if (file_ops_in_use->lstat(path, &named) != 0)
        return errno == ENOENT ? 0 : -1;
    if (!S_ISREG(named.st_mode))
        return file_ops_in_use->unlink(path) == 0 || errno == ENOENT ? 0 : -1;
    int fd = file_ops_in_use->open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0)
        return errno == ENOENT ? 0 : -1;
    int result = -1;
    if (file_ops_in_use->flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Another run may have removed this file and made its own meanwhile;
        // only a name still referring to the locked file is removed.
        struct stat held;
        if (file_ops_in_use->fstat(fd, &held) != 0)
            result = -1;
        else if (file_ops_in_use->lstat(path, &named) != 0)
            result = errno == ENOENT ? 0 : -1;
        else if (!same_file(held, named))
            result = 0;  // the exclusive create meets the new file
        else
            result = file_ops_in_use->unlink(path) == 0 || errno == ENOENT ? 0 : -1;
    }
    int e = errno;
    file_ops_in_use->close(fd);
    errno = e;
    return result;
}

// Makes the work file and takes its lock: the file, 0 when another run took
// the name in between (try again), -1 on failure.
int make_locked_work(const char* path, int& out)
{
    if (clear_stale_work(path) != 0)
        return -1;
    int fd = file_ops_in_use->open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? 0 : -1;
    remember_work(path);
    if (file_ops_in_use->flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        file_ops_in_use->close(fd);
        forget_work();
        // Held: another run found it before the lock and removes it as stale.
        if (e == EWOULDBLOCK)
            return 0;
        file_ops_in_use->unlink(path);
        errno = e;
        return -1;
    }
    int held = file_ops_in_use->dup(fd);
    if (held < 0) {
        int e = errno;
        file_ops_in_use->unlink(path);
        file_ops_in_use->close(fd);
        forget_work();
        errno = e;
        return -1;
    }
    held_fd = held;
    if (!work_is_ours(path)) {
        // Gone: another run took it for stale before the lock was held.
        if (errno == ENOENT) {
            forget_work();
            file_ops_in_use->close(fd);
            release_lock();
            return 0;
        }
        work_file_discard(fd, path);
        return -1;
    }
    out = fd;
    return 1;
}

// Opens path read-only with the extra flags, and tells what it opened.
file_error open_for_reading(const char* path, int flags, int& fd, struct stat& st)
{
    fd = file_ops_in_use->open(path, O_RDONLY | O_CLOEXEC | flags, 0);
    if (fd < 0)
        return last_error();
    if (file_ops_in_use->fstat(fd, &st) != 0) {
        file_error e = last_error();
        file_ops_in_use->close(fd);
        return e;
    }
    return file_ok;
}

// The mode a new file gets from the process's file mode mask.
unsigned default_mode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}
}  // namespace

const char* file_error_text(file_error e)
{
    switch (e) {
    case file_error_link:
        return strerror(ELOOP);
    case file_error_not_plain:
        return strerror(EISDIR);
    case file_error_changed:
        return strerror(ESTALE);
    default:
        return strerror(e);
    }
}

int name_compare(const char* a, const char* b, size_t n)
{
    return strncasecmp(a, b, n);
}

bool file_unchanged(const file_stamp& now, const file_stamp& then)
{
    machine_stamp n = machine_of(now), t = machine_of(then);
    return now.exists && n.device == t.device && n.inode == t.inode && now.size == then.size &&
           n.modified_ns == t.modified_ns && n.changed_ns == t.changed_ns;
}

file_error file_stamp_path(const char* path, file_stamp& stamp)
{
    struct stat st;
    if (file_ops_in_use->lstat(path, &st) != 0) {
        stamp = file_stamp{};
        return errno == ENOENT ? file_ok : last_error();
    }
    fill_stamp(st, stamp);
    return file_ok;
}

bool file_may_write(const char* path)
{
    return file_ops_in_use->access(path, W_OK) == 0;
}

bool find_name(const char* path, char* out, size_t out_size)
{
    char dir[4096];
    const char* name = split_path(path, dir, sizeof dir);
    if (!join(dir, name, out, out_size))
        return false;
    struct stat st;
    if (lstat(out, &st) == 0)
        return true;
    DIR* d = opendir(*dir ? dir : ".");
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

file_error file_open_existing(const char* path, bool refuse_links, char* found, size_t found_size, file_ref& h,
                              file_stamp& stamp)
{
    h = no_handle;
    if (!find_name(path, found, found_size))
        return ENAMETOOLONG;
    if (refuse_links) {
        // Replacing a link would turn it into a file of its own.
        file_stamp named;
        if (file_stamp_path(found, named) == file_ok && machine_of(named).link)
            return file_error_link;
    }
    // Not blocking on a pipe; only a plain file is read.
    int fd;
    struct stat st;
    if (file_error e = open_for_reading(found, O_NONBLOCK | (refuse_links ? O_NOFOLLOW : 0), fd, st))
        return e;
    fill_stamp(st, stamp);
    if (!stamp.regular) {
        file_ops_in_use->close(fd);
        return file_error_not_plain;
    }
    h = fd;
    return file_ok;
}

file_error file_open_readable(const char* path, file_ref& h)
{
    h = no_handle;
    char found[4096];
    if (!find_name(path, found, sizeof found))
        return ENAMETOOLONG;
    // Blocking: a pipe's writer may come later.
    int fd;
    struct stat st;
    if (file_error e = open_for_reading(found, 0, fd, st))
        return e;
    if (S_ISDIR(st.st_mode)) {
        file_ops_in_use->close(fd);
        return EISDIR;
    }
    h = fd;
    return file_ok;
}

file_error file_read(file_ref h, void* buf, size_t n, size_t& got)
{
    got = 0;
    for (;;) {
        ssize_t r = file_ops_in_use->read(h, buf, n);
        if (r >= 0) {
            got = static_cast<size_t>(r);
            return file_ok;
        }
        if (errno != EINTR)
            return last_error();
    }
}

file_error file_read_full(file_ref h, void* buf, size_t n, size_t& got)
{
    got = 0;
    while (got < n) {
        size_t r;
        if (file_error e = file_read(h, static_cast<char*>(buf) + got, n - got, r))
            return e;
        if (r == 0)
            break;
        got += r;
    }
    return file_ok;
}

file_error file_write_all(file_ref h, const void* buf, size_t n)
{
    size_t done = 0;
    while (done < n) {
        ssize_t w = file_ops_in_use->write(h, static_cast<const char*>(buf) + done, n - done);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return last_error();
        }
        if (w == 0)
            return ENOSPC;
        done += static_cast<size_t>(w);
    }
    return file_ok;
}

file_error file_seek(file_ref h, file_pos pos)
{
    return file_ops_in_use->lseek(h, static_cast<off_t>(pos), SEEK_SET) < 0 ? last_error() : file_ok;
}

void file_close(file_ref h)
{
    file_ops_in_use->close(h);
}

file_error work_file_create(const char* work_path, file_ref& h)
{
    h = no_handle;
    // Two runs starting at once may each clear or make the file between the
    // other's steps; a few rounds settle which one has it.
    for (int round = 0; round < 4; ++round) {
        int fd = -1;
        int made = make_locked_work(work_path, fd);
        if (made > 0) {
            h = fd;
            return file_ok;
        }
        if (made < 0)
            break;
        errno = EWOULDBLOCK;
    }
    return last_error();
}

work_result work_file_commit(file_ref fd, const char* work_path, const char* target_path, const file_stamp& old,
                             bool only_if_unchanged)
{
    // The owner with the group, else the group alone, as far as this user
    // may give them; not being allowed is no error. Before the mode bits,
    // which a change of owner may clear.
    machine_stamp was = machine_of(old);
    if (old.exists && file_ops_in_use->fchown(fd, was.owner, was.group) != 0)
        file_ops_in_use->fchown(fd, static_cast<uid_t>(-1), was.group);
    unsigned mode = old.exists ? was.mode : default_mode();
    if (file_ops_in_use->fchmod(fd, mode) != 0) {
        file_error e = last_error();
        work_file_discard(fd, work_path);
        return {e, work_step_write};
    }
    if (file_ops_in_use->fsync(fd) != 0) {
        file_error e = last_error();
        work_file_discard(fd, work_path);
        return {e, work_step_flush};
    }
    if (file_ops_in_use->close(fd) != 0) {
        file_error e = last_error();
        work_file_discard(no_handle, work_path);
        return {e, work_step_close};
    }
    if (!work_is_ours(work_path)) {
        file_error e = last_error();
        work_file_discard(no_handle, work_path);
        return {e, work_step_write};
    }
    struct stat now;
    bool present = file_ops_in_use->lstat(target_path, &now) == 0;
    if (!present && errno != ENOENT) {
        file_error e = last_error();
        work_file_discard(no_handle, work_path);
        return {e, work_step_rename};
    }
    file_stamp current{};
    if (present)
        fill_stamp(now, current);
    if (only_if_unchanged && !file_unchanged(current, old)) {
        work_file_discard(no_handle, work_path);
        return {file_error_changed, work_step_changed};
    }
    if (present && !current.regular) {
        // A rename would put a plain file in place of a link or a directory.
        work_file_discard(no_handle, work_path);
        return {machine_of(current).link ? file_error_link : file_error_not_plain, work_step_rename};
    }
    if (file_ops_in_use->rename(work_path, target_path) != 0) {
        file_error e = last_error();
        work_file_discard(no_handle, work_path);
        return {e, work_step_rename};
    }
    release_lock();
    forget_work();
    char dir[4096];
    directory_of(target_path, dir, sizeof dir);
    int dfd = file_ops_in_use->open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dfd < 0)
        return {last_error(), work_step_dir_flush};
    if (file_ops_in_use->fsync(dfd) != 0) {
        file_error e = last_error();
        file_ops_in_use->close(dfd);
        return {e, work_step_dir_flush};
    }
    file_ops_in_use->close(dfd);
    return {file_ok, work_step_none};
}

void work_file_discard(file_ref fd, const char* work_path)
{
    int e = errno;
    if (fd >= 0)
        file_ops_in_use->close(fd);
    // A name another program has put another file under is not this run's to remove.
    if (!work_taken_over(work_path))
        file_ops_in_use->unlink(work_path);
    release_lock();
    forget_work();
    errno = e;
}

void work_file_leave(file_ref fd)
{
    int e = errno;
    file_ops_in_use->close(fd);
    release_lock();
    forget_work();
    errno = e;
}

void work_file_remove_on_signal()
{
    if (!pending_set)
        return;
    // Before the lock is held the name is this run's own fresh file.
    struct stat held, named;
    int fd = held_fd;
    if (fd >= 0 && fstat(fd, &held) == 0 && lstat(pending_work, &named) == 0 && !same_file(held, named))
        return;
    unlink(pending_work);
}
