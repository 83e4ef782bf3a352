/*
 * Tells whether another process holds the flock on an identifier's lock file, kept in
 * XDG_RUNTIME_DIR or else /tmp.
 */
#include "platform/resident.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

bool tsr_lock_path(const char identifier[8], char* out, unsigned out_size)
{
    const char* dir = getenv("XDG_RUNTIME_DIR");
    if (!dir || !*dir)
        dir = "/tmp";
    // %.8s takes at most eight characters, so the identifier needs no terminator; false when the
    // path is cut short.
    int n = snprintf(out, out_size, "%s/%.8s.lock", dir, identifier);
    return n > 0 && static_cast<unsigned>(n) < out_size;
}

int tsr_check_resident(const char identifier[8], int* id_number)
{
    if (id_number)
        *id_number = 0;
    char path[4096];
    if (!tsr_lock_path(identifier, path, sizeof path))
        return 0;
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return 0;
    int resident = 0;
    // Only a lock held elsewhere (EWOULDBLOCK) counts; close drops any lock taken here.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
        resident = errno == EWOULDBLOCK;
    close(fd);
    return resident;
}
