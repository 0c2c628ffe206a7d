#include "program/link/CLinkMessageQueue.h"

#include <algorithm>
#include <cstring>

bool CLinkMessageQueue::Push(const BYTE* bytes, int length, LinkMessageKind kind, std::uint64_t now,
                             bool& wasEmpty) {
    std::lock_guard guard(lock_);
    wasEmpty = size_ == 0;
    if (size_ == kCapacity) {
        ++dropped_;
        return false;
    }
    if (!slots_) slots_ = std::make_unique<Slot[]>(kCapacity);
    Slot& slot = slots_[(head_ + size_) % kCapacity];
    slot.length = std::clamp(length, 0, kSlotSize - 1);
    std::memcpy(slot.bytes, bytes, size_t(slot.length));
    slot.kind = kind;
    slot.queuedAt = now;
    ++size_;
    return true;
}

bool CLinkMessageQueue::Pop(char* buffer, int& length, LinkMessageKind& kind, bool& moreWaiting) {
    std::lock_guard guard(lock_);
    moreWaiting = false;
    if (size_ == 0) return false;
    const Slot& slot = slots_[head_];
    std::memcpy(buffer, slot.bytes, size_t(slot.length));
    buffer[slot.length] = 0;
    length = slot.length;
    kind = slot.kind;
    head_ = (head_ + 1) % kCapacity;
    --size_;
    overdueReported_ = false;
    moreWaiting = size_ > 0;
    return true;
}

bool CLinkMessageQueue::OldestOverdue(std::uint64_t now, std::uint64_t ms) {
    std::lock_guard guard(lock_);
    if (size_ == 0 || overdueReported_ || now - slots_[head_].queuedAt < ms) return false;
    overdueReported_ = true;
    return true;
}

void CLinkMessageQueue::Clear() {
    std::lock_guard guard(lock_);
    head_ = size_ = 0;
    overdueReported_ = false;
}

int CLinkMessageQueue::Size() const {
    std::lock_guard guard(lock_);
    return size_;
}

unsigned CLinkMessageQueue::Dropped() const {
    std::lock_guard guard(lock_);
    return dropped_;
}
