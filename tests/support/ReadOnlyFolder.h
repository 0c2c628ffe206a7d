#pragma once
// A table's folder seen read-only by this process alone, as on a write-protected card: for the
// superuser a read-only bind mount in a mount namespace of the process's own (a read-only mount
// holds for the superuser too), else the file's write permission taken away. For a child made by
// fork, whose mount goes with it.
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace read_only {

// False when the superuser's process cannot have a mount namespace here (a container without
// the right); a test then skips.
inline bool Protect(const std::filesystem::path& folder, const std::filesystem::path& file) {
    if (geteuid() != 0) {
        std::error_code ignored;
        std::filesystem::permissions(file, std::filesystem::perms::owner_read, ignored);
        return true;
    }
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

} // namespace read_only
