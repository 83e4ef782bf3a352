// Who a file can be given to in the owner tests: the user nobody and the
// group users, when this run is root and both are known here. The two
// numbers differ, so that an owner and a group swapped show.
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
    const group* grp = getgrnam("users");
    if (!user || !grp)
        return {0, 0, "no user nobody or group users here"};
    if (user->pw_uid == grp->gr_gid)
        return {0, 0, "the user nobody and the group users have the same number here"};
    return {user->pw_uid, grp->gr_gid, nullptr};
}
