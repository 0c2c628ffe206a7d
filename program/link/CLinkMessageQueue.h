#pragma once
// The hand-over between a link's reader and its one consumer. No message is ever dropped. A
// reader of the link's own waits for room once kCapacity messages wait, so a consumer that falls
// behind holds the peer back through the line instead of losing what it sent; a reader that is
// the consumer's own thread (the owner reads) cannot wait for itself, and makes room. A reader
// waiting for room is freed by CancelWaits when the link closes.
#include "platform/system/Types.h"
#include "program/link/CLinkMessageBatch.h"
#include "program/link/LinkMessageKind.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class CLinkMessageQueue {
public:
    static constexpr int kSlotSize = 2000;
    static constexpr int kCapacity = 64;

    // Stores the batch's messages, oldest first, while fewer than kCapacity wait; when the queue
    // is full, after waiting up to waitMs (real time) for room for the rest of the batch or half
    // the queue. False while messages are left (no room came in that time, or the waits are
    // cancelled). wasEmpty tells whether the consumer must be woken for the messages stored.
    bool PushWhenRoom(CLinkMessageBatch& batch, std::uint64_t now, int waitMs, bool& wasEmpty);
    // Never waits: a full queue grows.
    void PushGrowing(CLinkMessageBatch& batch, std::uint64_t now, bool& wasEmpty);
    // Copies the oldest message into buffer (kSlotSize bytes, zero-terminated); false when empty.
    // moreWaiting tells whether the consumer should be woken again.
    bool Pop(char* buffer, int& length, LinkMessageKind& kind, bool& moreWaiting);
    // Moves the oldest messages into out (each zero-terminated), as many as it holds, under one
    // lock; false when none waits.
    bool PopInto(CLinkMessageBatch& out);
    // True once for the oldest message when it has waited longer than ms.
    bool OldestOverdue(std::uint64_t now, std::uint64_t ms);
    // Frees a reader waiting for room; every later wait fails at once until Clear.
    void CancelWaits();
    void Clear();
    int Size() const;

private:
    struct Slot {
        BYTE bytes[kSlotSize];
        int length = 0;
        LinkMessageKind kind = LinkMessageKind::Data;
        std::uint64_t queuedAt = 0;
    };
    void store(const CLinkMessageBatch::Message& message, std::uint64_t now);
    // Drops the oldest message; true when a writer waiting for room is to be woken.
    bool dropOldest();
    void grow();

    mutable std::mutex lock_;
    std::condition_variable room_;
    // Made with the first message: most links of a driver (the depth sounder's, a modem's) never
    // carry one.
    std::unique_ptr<Slot[]> slots_;
    int capacity_ = 0;
    int head_ = 0;
    int size_ = 0;
    // The room a writer waiting on the full queue needs, 0 while none waits.
    int roomWanted_ = 0;
    bool cancelled_ = false;
    bool overdueReported_ = false;
};
