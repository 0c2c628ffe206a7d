#pragma once
// The messages one read of a link frames, gathered in order so that they are traced, queued
// under one lock and told to the consumer once; and the messages a consumer takes from the queue
// under one lock. The queue takes them from the front; the batch
// holds at most kBytes bytes and kMessages messages, and a message that does not fit waits for
// the batch to be handed over first.
#include "platform/system/Types.h"
#include "program/link/LinkMessageKind.h"

#include <cstring>

class CLinkMessageBatch {
public:
    static constexpr int kBytes = 4096;
    static constexpr int kMessages = 64;

    struct Message {
        const BYTE* bytes;
        int length;
        LinkMessageKind kind;
    };

    // False when the message does not fit beside those held; a message is 1 to kBytes bytes.
    bool Add(const BYTE* bytes, int length, LinkMessageKind kind) {
        if (length <= 0 || count_ == kMessages || used_ + length > kBytes) return false;
        std::memcpy(bytes_ + used_, bytes, size_t(length));
        messages_[count_++] = {used_, length, kind};
        used_ += length;
        return true;
    }
    // The same with a zero after the message, so that the consumer reads it as a text: false
    // when the message and its zero do not fit; a message is 0 to kBytes - 1 bytes.
    bool AddText(const BYTE* bytes, int length, LinkMessageKind kind) {
        if (length < 0 || count_ == kMessages || used_ + length + 1 > kBytes) return false;
        std::memcpy(bytes_ + used_, bytes, size_t(length));
        bytes_[used_ + length] = 0;
        messages_[count_++] = {used_, length, kind};
        used_ += length + 1;
        return true;
    }
    // The messages not yet taken, oldest first.
    int Waiting() const { return count_ - taken_; }
    Message At(int i) const {
        const Entry& e = messages_[taken_ + i];
        return {bytes_ + e.at, e.length, e.kind};
    }
    // The oldest n are handed over.
    void Take(int n) { taken_ += n; }
    void Clear() { used_ = count_ = taken_ = 0; }

private:
    struct Entry {
        int at;
        int length;
        LinkMessageKind kind;
    };
    BYTE bytes_[kBytes];
    Entry messages_[kMessages];
    int used_ = 0;
    int count_ = 0;
    int taken_ = 0;
};
