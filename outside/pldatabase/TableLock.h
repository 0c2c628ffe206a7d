#pragma once
// One writer per table across processes: an exclusive advisory lock (flock) on the table's file,
// held while a table of this process has it open for writing. The tables of one process share it:
// the engine's sessions keep a file from being opened twice in one session themselves.
#include <sys/types.h>

#include <utility>

class TableLock {
public:
    TableLock() = default;
    ~TableLock() { release(); }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

    // False when another process holds the lock of the file open at fd. A file system that keeps
    // no locks lets the table open unlocked.
    bool take(int fd);
    void release();

private:
    std::pair<dev_t, ino_t> file_{};
    bool taken_ = false;
};
