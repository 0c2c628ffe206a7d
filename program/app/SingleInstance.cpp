/*
 * Takes a non-blocking exclusive flock on the lock file and keeps its descriptor open, because
 * closing it gives up the lock.
 */
#include "program/app/SingleInstance.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstance::~SingleInstance() {
    if (fd_ >= 0) ::close(fd_);
}

SingleInstance::Result SingleInstance::Acquire(const std::filesystem::path& lockFile) {
    if (fd_ >= 0) return Result::Held;
    error_ = 0;
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = errno;
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may change errno.
        error_ = errno;
        ::close(fd);
        return error_ == EWOULDBLOCK ? Result::Busy : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Held;
}
