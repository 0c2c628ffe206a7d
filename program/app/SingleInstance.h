#pragma once
// One running program per machine: an exclusive lock on a file in the program folder, held for
// the life of the process (the system drops it when the process ends, however it ends).
#include <filesystem>

class SingleInstance {
public:
    enum class Result { Held, Busy, Unavailable };

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Held when this process now holds the lock; Busy when another holds it; Unavailable when the
    // lock file cannot be opened or locked (a folder in its place, a read-only program folder), so
    // that no other instance could be kept out either. Error() then tells why (an errno value).
    Result Acquire(const std::filesystem::path& lockFile);
    bool IsHeld() const { return fd_ >= 0; }
    int Error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};
