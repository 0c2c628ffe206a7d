// The link's message queue before and after its slots are first needed.
#include "program/link/CLinkMessageQueue.h"

#include <gtest/gtest.h>
#include <string>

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
    EXPECT_EQ(queue.Dropped(), 0u);
}

TEST(CLinkMessageQueueTest, MessagesComeOutInOrderAfterAClearOfTheEmptyQueue) {
    CLinkMessageQueue queue;
    queue.Clear();
    bool wasEmpty = false;
    for (const std::string text : {"$GPGGA", "$GPRMC"})
        ASSERT_TRUE(queue.Push(reinterpret_cast<const BYTE*>(text.data()), int(text.size()),
                               LinkMessageKind::Data, 5, wasEmpty));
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
