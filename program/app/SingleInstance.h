#pragma once
// One running program per machine: an exclusive lock on a file in the program folder, held for
// the life of the process (the system drops it when the process ends, however it ends).
#include <filesystem>

class SingleInstance {
public:
    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock; false when another holds it. A lock file that
    // cannot be made at all counts as no other instance.
    bool Acquire(const std::filesystem::path& lockFile);
    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
