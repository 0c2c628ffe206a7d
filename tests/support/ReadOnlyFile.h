#pragma once
// A file the process can only read, as on a write-protected card. For the superuser, who writes
// whatever a file's mode says, its folder is mounted again read-only in a mount namespace of the
// process's own; for anyone else the file loses its write permission. Meant for a forked child:
// the mount goes with it, and the parent gives the permission back.
#include <filesystem>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

// False when the mount could not be made (no mount namespaces here).
inline bool MakeReadOnly(const std::filesystem::path& file) {
    if (geteuid() != 0) {
        std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        return true;
    }
    const std::string folder = file.parent_path().string();
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}
