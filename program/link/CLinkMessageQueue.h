#pragma once
// The hand-over between a link's reader and its one consumer: a small bounded queue. A message
// the consumer has not taken is never overwritten; when the queue is full the new message is
// dropped and counted, and the reader goes on reading.
#include "platform/system/Types.h"
#include "program/link/LinkMessageKind.h"

#include <cstdint>
#include <memory>
#include <mutex>

class CLinkMessageQueue {
public:
    static constexpr int kSlotSize = 2000;
    static constexpr int kCapacity = 64;

    // Returns false (and counts a drop) when full; wasEmpty tells whether the consumer must be
    // woken for it.
    bool Push(const BYTE* bytes, int length, LinkMessageKind kind, std::uint64_t now, bool& wasEmpty);
    // Copies the oldest message into buffer (kSlotSize bytes, zero-terminated); false when empty.
    // moreWaiting tells whether the consumer should be woken again.
    bool Pop(char* buffer, int& length, LinkMessageKind& kind, bool& moreWaiting);
    // True once for the oldest message when it has waited longer than ms.
    bool OldestOverdue(std::uint64_t now, std::uint64_t ms);
    void Clear();
    int Size() const;
    unsigned Dropped() const;

private:
    struct Slot {
        BYTE bytes[kSlotSize];
        int length = 0;
        LinkMessageKind kind = LinkMessageKind::Data;
        std::uint64_t queuedAt = 0;
    };
    mutable std::mutex lock_;
    // Made with the first message: most links of a driver (the depth sounder's, a modem's) never
    // carry one.
    std::unique_ptr<Slot[]> slots_;
    int head_ = 0;
    int size_ = 0;
    unsigned dropped_ = 0;
    bool overdueReported_ = false;
};
