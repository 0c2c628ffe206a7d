// The link's message queue before and after its slots are first needed, and when it is full.
#include "program/link/CLinkMessageQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

namespace {

using namespace std::chrono_literals;

bool pushWhenRoom(CLinkMessageQueue& queue, const std::string& text, int waitMs) {
    bool wasEmpty = false;
    return queue.PushWhenRoom(reinterpret_cast<const BYTE*>(text.data()), int(text.size()),
                              LinkMessageKind::Data, 0, waitMs, wasEmpty);
}

void pushGrowing(CLinkMessageQueue& queue, const std::string& text) {
    bool wasEmpty = false;
    queue.PushGrowing(reinterpret_cast<const BYTE*>(text.data()), int(text.size()), LinkMessageKind::Data, 0,
                      wasEmpty);
}

std::string pop(CLinkMessageQueue& queue) {
    char buffer[CLinkMessageQueue::kSlotSize];
    int length = 0;
    LinkMessageKind kind = LinkMessageKind::Data;
    bool more = false;
    return queue.Pop(buffer, length, kind, more) ? std::string(buffer, size_t(length)) : "(empty)";
}

} // namespace

TEST(CLinkMessageQueueTest, AQueueThatNeverHeldAMessageAnswersEveryCall) {
    CLinkMessageQueue queue;
    char buffer[CLinkMessageQueue::kSlotSize];
    int length = -1;
    LinkMessageKind kind = LinkMessageKind::Data;
    bool more = true;
    EXPECT_FALSE(queue.Pop(buffer, length, kind, more));
    EXPECT_FALSE(more);
    EXPECT_FALSE(queue.OldestOverdue(1000000, 1));
    queue.Clear();
    EXPECT_EQ(queue.Size(), 0);
}

TEST(CLinkMessageQueueTest, MessagesComeOutInOrderAfterAClearOfTheEmptyQueue) {
    CLinkMessageQueue queue;
    queue.Clear();
    bool wasEmpty = false;
    for (const std::string text : {"$GPGGA", "$GPRMC"})
        ASSERT_TRUE(queue.PushWhenRoom(reinterpret_cast<const BYTE*>(text.data()), int(text.size()),
                                       LinkMessageKind::Data, 5, 0, wasEmpty));
    char buffer[CLinkMessageQueue::kSlotSize];
    int length = 0;
    LinkMessageKind kind = LinkMessageKind::Data;
    bool more = false;
    ASSERT_TRUE(queue.Pop(buffer, length, kind, more));
    EXPECT_EQ(std::string(buffer, size_t(length)), "$GPGGA");
    EXPECT_TRUE(more);
    ASSERT_TRUE(queue.Pop(buffer, length, kind, more));
    EXPECT_EQ(std::string(buffer), "$GPRMC");
    EXPECT_FALSE(more);
}

TEST(CLinkMessageQueueTest, AFullQueueHoldsTheWriterUntilATakeOrACancel) {
    CLinkMessageQueue queue;
    for (int i = 0; i < CLinkMessageQueue::kCapacity; ++i)
        ASSERT_TRUE(pushWhenRoom(queue, std::to_string(i), 0));
    EXPECT_FALSE(pushWhenRoom(queue, "late", 20)) << "no room came";

    auto waiting = std::async(std::launch::async, [&] { return pushWhenRoom(queue, "next", 10000); });
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
    EXPECT_EQ(pop(queue), "0");
    ASSERT_EQ(waiting.wait_for(2s), std::future_status::ready) << "a take makes room at once";
    EXPECT_TRUE(waiting.get());

    waiting = std::async(std::launch::async, [&] { return pushWhenRoom(queue, "closing", 10000); });
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
    queue.CancelWaits();
    ASSERT_EQ(waiting.wait_for(2s), std::future_status::ready) << "the link closes";
    EXPECT_FALSE(waiting.get());
    EXPECT_EQ(pop(queue), "1");
    EXPECT_FALSE(pushWhenRoom(queue, "after", 10000)) << "a cancelled queue keeps nothing more";

    queue.Clear();
    EXPECT_TRUE(pushWhenRoom(queue, "opened again", 0));
    EXPECT_EQ(pop(queue), "opened again");
}

TEST(CLinkMessageQueueTest, AQueueMadeToGrowKeepsEveryMessageInOrder) {
    CLinkMessageQueue queue;
    constexpr int kCount = 5 * CLinkMessageQueue::kCapacity + 3;
    for (int i = 0; i < 10; ++i)
        pushGrowing(queue, std::to_string(i));
    // Taken from the middle of the ring, so that growing must lay the waiting ones out again.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(pop(queue), std::to_string(i));
    for (int i = 10; i < kCount; ++i)
        pushGrowing(queue, std::to_string(i));
    EXPECT_EQ(queue.Size(), kCount - 5);
    for (int i = 5; i < kCount; ++i)
        ASSERT_EQ(pop(queue), std::to_string(i));
    EXPECT_EQ(pop(queue), "(empty)");
    queue.Clear();
    for (int i = 0; i < CLinkMessageQueue::kCapacity; ++i)
        ASSERT_TRUE(pushWhenRoom(queue, std::to_string(i), 0));
    EXPECT_FALSE(pushWhenRoom(queue, "beyond", 0)) << "after a clear the queue holds its own capacity again";
}
