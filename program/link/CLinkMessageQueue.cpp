/*
 * Keeps the waiting messages in a ring of slots, the oldest at head_ and the next free place size_
 * further on, all guarded by lock_. Both pushes copy out of a batch through store(); both pops
 * copy the oldest out and then call dropOldest(), which tells whether a writer asleep in
 * PushWhenRoom now has room enough to be woken. The first store() makes the slots, and only
 * PushGrowing can take them beyond kCapacity.
 */
#include "program/link/CLinkMessageQueue.h"

#include <algorithm>
#include <chrono>
#include <cstring>

bool CLinkMessageQueue::PushWhenRoom(CLinkMessageBatch& batch, std::uint64_t now, int waitMs,
                                     bool& wasEmpty) {
    std::unique_lock guard(lock_);
    wasEmpty = false;
    if (!cancelled_ && size_ >= kCapacity) {
        // A full queue is waited on until it has room for the rest of the batch, or for half its
        // messages: the writer is woken once for many takes rather than for each.
        roomWanted_ = std::min(batch.Waiting(), kCapacity / 2);
        room_.wait_for(guard, std::chrono::milliseconds(std::max(0, waitMs)),
                       [this] { return cancelled_ || kCapacity - size_ >= roomWanted_; });
        roomWanted_ = 0;
    }
    // A wait that timed out may still have found some room, though less than roomWanted_. That
    // room is used, and what does not fit stays in the batch for the caller's next try.
    if (cancelled_ || size_ >= kCapacity) return false;
    wasEmpty = size_ == 0 && batch.Waiting() > 0;
    int stored = 0;
    for (; stored < batch.Waiting() && size_ < kCapacity; ++stored)
        store(batch.At(stored), now);
    batch.Take(stored);
    return batch.Waiting() == 0;
}

void CLinkMessageQueue::PushGrowing(CLinkMessageBatch& batch, std::uint64_t now, bool& wasEmpty) {
    std::lock_guard guard(lock_);
    wasEmpty = size_ == 0 && batch.Waiting() > 0;
    for (int i = 0; i < batch.Waiting(); ++i)
        store(batch.At(i), now);
    batch.Take(batch.Waiting());
}

void CLinkMessageQueue::store(const CLinkMessageBatch::Message& message, std::uint64_t now) {
    if (size_ == capacity_) grow();
    Slot& slot = slots_[(head_ + size_) % capacity_];
    // At most 1999 bytes are kept, so that Pop's zero at buffer[length] still falls inside a
    // buffer of kSlotSize.
    slot.length = std::clamp(message.length, 0, kSlotSize - 1);
    std::memcpy(slot.bytes, message.bytes, size_t(slot.length));
    slot.kind = message.kind;
    slot.queuedAt = now;
    ++size_;
}

void CLinkMessageQueue::grow() {
    const int capacity = capacity_ == 0 ? kCapacity : capacity_ * 2;
    auto slots = std::make_unique<Slot[]>(size_t(capacity));
    // The ring is laid out straight from slot 0: with 64 slots and head_ at 60, old slot 60
    // becomes 0 and old slot 3 becomes 7. The remainder needs the old capacity_, so that changes
    // only afterwards.
    for (int i = 0; i < size_; ++i)
        slots[i] = slots_[(head_ + i) % capacity_];
    slots_ = std::move(slots);
    capacity_ = capacity;
    head_ = 0;
}

bool CLinkMessageQueue::Pop(char* buffer, int& length, LinkMessageKind& kind, bool& moreWaiting) {
    bool roomMade = false;
    {
        std::lock_guard guard(lock_);
        moreWaiting = false;
        if (size_ == 0) return false;
        const Slot& slot = slots_[head_];
        std::memcpy(buffer, slot.bytes, size_t(slot.length));
        buffer[slot.length] = 0;
        length = slot.length;
        kind = slot.kind;
        roomMade = dropOldest();
        moreWaiting = size_ > 0;
    }
    if (roomMade) room_.notify_one();
    return true;
}

bool CLinkMessageQueue::PopInto(CLinkMessageBatch& out) {
    bool roomMade = false;
    bool taken = false;
    {
        std::lock_guard guard(lock_);
        while (size_ > 0) {
            const Slot& slot = slots_[head_];
            // A message leaves the ring only once the batch has copied it; one that does not fit
            // stays the oldest.
            if (!out.AddText(slot.bytes, slot.length, slot.kind)) break;
            // dropOldest() stands first because || would skip the call, and the message would
            // stay, once roomMade is true.
            roomMade = dropOldest() || roomMade;
            taken = true;
        }
    }
    if (roomMade) room_.notify_one();
    return taken;
}

bool CLinkMessageQueue::dropOldest() {
    head_ = (head_ + 1) % capacity_;
    --size_;
    overdueReported_ = false;
    // With 64 waiting and 10 to store, the writer is woken when 54 are left. In a queue grown
    // beyond kCapacity the difference is negative, which counts as no room.
    return roomWanted_ > 0 && kCapacity - size_ >= roomWanted_;
}

bool CLinkMessageQueue::OldestOverdue(std::uint64_t now, std::uint64_t ms) {
    std::lock_guard guard(lock_);
    if (size_ == 0 || overdueReported_ || now - slots_[head_].queuedAt < ms) return false;
    overdueReported_ = true;
    return true;
}

void CLinkMessageQueue::CancelWaits() {
    {
        std::lock_guard guard(lock_);
        cancelled_ = true;
    }
    room_.notify_all();
}

void CLinkMessageQueue::Clear() {
    {
        std::lock_guard guard(lock_);
        head_ = size_ = 0;
        cancelled_ = false;
        overdueReported_ = false;
        // A queue its owner made grow gives the room back.
        if (capacity_ > kCapacity) {
            slots_.reset();
            capacity_ = 0;
        }
    }
    room_.notify_all();
}

int CLinkMessageQueue::Size() const {
    std::lock_guard guard(lock_);
    return size_;
}
