// Who a file can be given to in the owner tests: the user nobody and the
// group nogroup, when this run is root and both are known here.
#pragma once
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

struct nobody_ids {
    uid_t owner;
    gid_t group;
    const char* missing;  // why files cannot be given away here; nullptr when they can
};

inline nobody_ids find_nobody()
{
    if (geteuid() != 0)
        return {0, 0, "only root can give a file away"};
    const passwd* user = getpwnam("nobody");
    const group* grp = getgrnam("nogroup");
    if (!user || !grp)
        return {0, 0, "no user nobody or group nogroup here"};
    return {user->pw_uid, grp->gr_gid, nullptr};
}
