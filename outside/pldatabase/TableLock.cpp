#include "outside/pldatabase/TableLock.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file a table of this process has open for writing: the lock is on a descriptor of its own,
// which goes when the table lets go.
struct Held {
    int fd = -1;     // -1 when the file system keeps no locks
    pid_t owner = 0; // a child made by fork inherits the map but not the lock
};

// Never destroyed: tables that static objects hold close after the end of main.
std::mutex& heldMutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::map<std::pair<dev_t, ino_t>, Held>& held() {
    static auto* files = new std::map<std::pair<dev_t, ino_t>, Held>;
    return *files;
}

} // namespace

bool TableLock::take(int fd) {
    release();
    struct stat st {};
    if (::fstat(fd, &st) != 0) return true;
    const std::pair<dev_t, ino_t> file{st.st_dev, st.st_ino};
    std::lock_guard guard(heldMutex());
    const auto it = held().find(file);
    if (it != held().end() && it->second.owner == ::getpid()) return false;
    int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own >= 0 && ::flock(own, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(own);
        if (busy) return false;
        own = -1; // no lock to hold, but the file is still this table's alone in the process
    }
    held()[file] = Held{own, ::getpid()};
    file_ = file;
    taken_ = true;
    return true;
}

void TableLock::release() {
    if (!taken_) return;
    taken_ = false;
    std::lock_guard guard(heldMutex());
    const auto it = held().find(file_);
    if (it == held().end()) return;
    if (it->second.fd >= 0) ::close(it->second.fd);
    held().erase(it);
}
