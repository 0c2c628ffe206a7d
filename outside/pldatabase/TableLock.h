#pragma once
// One writer per table: an exclusive advisory lock (flock) on the table's file, held while a table
// has it open for writing. Another process is refused by the lock itself, another session of this
// process by the files its tables hold, so that a file system whose locks do not see the
// process's own openings refuses it too.
#include <sys/types.h>

#include <utility>

class TableLock {
public:
    TableLock() = default;
    ~TableLock() { release(); }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

    // False when a table of this process or another process holds the lock of the file open at
    // fd. A file system that keeps no locks lets the table open unlocked.
    bool take(int fd);
    void release();

private:
    std::pair<dev_t, ino_t> file_{};
    bool taken_ = false;
};
