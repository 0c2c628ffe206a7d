#pragma once
// A count of the changes made to elements of one kind, for the copies of them that collections
// keep for fast walks: a copy taken at a count holds while the count stays. Only the first change
// after a copy was taken counts, so changes while no copy is watched (reading a file) cost one load.
#include <atomic>
#include <cstdint>

class ChangeCount {
public:
    void Note() {
        if (watched_.load(std::memory_order_relaxed) && watched_.exchange(false)) count_.fetch_add(1);
    }
    // Before taking a copy: the count to keep with it. A change from now on moves the count.
    std::uint64_t Watch() {
        watched_.store(true);
        return count_.load();
    }
    // Relaxed: a thread sees its own changes, and another's only through the lock it holds anyway
    // to change elements that this thread walks.
    std::uint64_t Current() const { return count_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> watched_{false};
    std::atomic<std::uint64_t> count_{0};
};
