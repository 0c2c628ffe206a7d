/*
 * Hands out equal pieces of memory, first from the list of released ones, then from the unused
 * rest of the newest block, and from a new block when that is used up. Both calls hold the same
 * spin lock.
 */
#include "shared-library/model/BlockPool.h"

#include <algorithm>
#include <new>
#include <sanitizer/asan_interface.h>
#include <thread>

// The size is raised to hold at least a list link, then rounded up to the strictest standard
// alignment: with an alignment of 16, 20 becomes (20 + 15) / 16 * 16 = 32.
BlockPool::BlockPool(std::size_t objectSize, std::size_t objectsPerBlock)
    : objectSize_((std::max(objectSize, sizeof(FreeObject)) + alignof(std::max_align_t) - 1) /
                  alignof(std::max_align_t) * alignof(std::max_align_t)),
      objectsPerBlock_(std::max<std::size_t>(objectsPerBlock, 1)) {}

BlockPool::Lock::Lock(std::atomic_flag& flag) : flag_(flag) {
    while (flag_.test_and_set(std::memory_order_acquire))
        std::this_thread::yield();
}

void* BlockPool::Allocate() {
    const Lock lock(busy_);
    if (free_) {
        FreeObject* object = free_;
        // Must come before the link is read, as Release poisoned the piece.
        ASAN_UNPOISON_MEMORY_REGION(object, objectSize_);
        free_ = object->next;
        return object;
    }
    // Both are null at the start, so the first call makes a block too.
    if (next_ == end_) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(objectSize_ * objectsPerBlock_));
        next_ = blocks_.back().get();
        end_ = next_ + objectSize_ * objectsPerBlock_;
    }
    void* object = next_;
    next_ += objectSize_;
    return object;
}

void BlockPool::Release(void* object) {
    if (!object) return;
    const Lock lock(busy_);
    // The link is written into the released piece itself, so the object there must already be
    // destroyed.
    free_ = new (object) FreeObject{free_};
    // The sanitizer still sees a use of a deleted object, though its room stays with the pool.
    ASAN_POISON_MEMORY_REGION(object, objectSize_);
}
