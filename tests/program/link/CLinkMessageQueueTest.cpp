// The link's message queue before and after its slots are first needed, and when it is full.
#include "program/link/CLinkMessageQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <initializer_list>
#include <string>

namespace {

using namespace std::chrono_literals;

// The result of Add is dropped, so a text that is empty or no longer fits is left out without a
// sign. Callers pass a few short texts.
CLinkMessageBatch batchOf(std::initializer_list<std::string> texts) {
    CLinkMessageBatch batch;
    for (const std::string& text : texts)
        batch.Add(reinterpret_cast<const BYTE*>(text.data()), int(text.size()), LinkMessageKind::Data);
    return batch;
}

// The batch lives only for this call. When the push fails, the message is gone with it, so a
// refused text such as "late" or "closing" must never show up in a later pop.
bool pushWhenRoom(CLinkMessageQueue& queue, const std::string& text, int waitMs) {
    bool wasEmpty = false;
    CLinkMessageBatch batch = batchOf({text});
    return queue.PushWhenRoom(batch, 0, waitMs, wasEmpty);
}

void pushGrowing(CLinkMessageQueue& queue, const std::string& text) {
    bool wasEmpty = false;
    CLinkMessageBatch batch = batchOf({text});
    queue.PushGrowing(batch, 0, wasEmpty);
}

// Builds the text from the reported length and not from a terminating zero. The word "(empty)"
// stands for a Pop that returned false, which lets one comparison check both cases.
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
    // Starts as true so the check below proves that Pop sets it to false even when it has nothing
    // to return.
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
    CLinkMessageBatch batch = batchOf({"$GPGGA", "$GPRMC"});
    // The queue reports that it was empty before this push, which tells a writer that a consumer
    // may need waking. On success the batch is left with nothing waiting.
    ASSERT_TRUE(queue.PushWhenRoom(batch, 5, 0, wasEmpty));
    EXPECT_TRUE(wasEmpty);
    EXPECT_EQ(batch.Waiting(), 0);
    char buffer[CLinkMessageQueue::kSlotSize];
    int length = 0;
    LinkMessageKind kind = LinkMessageKind::Data;
    bool more = false;
    ASSERT_TRUE(queue.Pop(buffer, length, kind, more));
    EXPECT_EQ(std::string(buffer, size_t(length)), "$GPGGA");
    EXPECT_TRUE(more);
    ASSERT_TRUE(queue.Pop(buffer, length, kind, more));
    // Read without the length on purpose: it passes only if Pop puts a zero after the text.
    EXPECT_EQ(std::string(buffer), "$GPRMC");
    EXPECT_FALSE(more);
}

TEST(CLinkMessageQueueTest, AFullQueueHoldsTheWriterUntilATakeOrACancel) {
    CLinkMessageQueue queue;
    for (int i = 0; i < CLinkMessageQueue::kCapacity; ++i)
        ASSERT_TRUE(pushWhenRoom(queue, std::to_string(i), 0));
    EXPECT_FALSE(pushWhenRoom(queue, "late", 20)) << "no room came";

    // The writer may wait 10 seconds but has to finish within 2 of the pop, so success can't come
    // from its own timeout running out.
    auto waiting = std::async(std::launch::async, [&] { return pushWhenRoom(queue, "next", 10000); });
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
    EXPECT_EQ(pop(queue), "0");
    ASSERT_EQ(waiting.wait_for(2s), std::future_status::ready) << "a take makes room at once";
    EXPECT_TRUE(waiting.get());

    waiting = std::async(std::launch::async, [&] { return pushWhenRoom(queue, "closing", 10000); });
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout);
    // Cancelling frees the waiting writer with false but keeps what was queued, so "1" can still
    // be popped. Later pushes are refused even though that pop left a free slot.
    queue.CancelWaits();
    ASSERT_EQ(waiting.wait_for(2s), std::future_status::ready) << "the link closes";
    EXPECT_FALSE(waiting.get());
    EXPECT_EQ(pop(queue), "1");
    EXPECT_FALSE(pushWhenRoom(queue, "after", 10000)) << "a cancelled queue keeps nothing more";

    // Clear ends the cancelled state and drops the old messages, which is why the new text is the
    // first one out.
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
    // Ten messages went in and five came out before the growth, so everything but those five must
    // still be waiting, far beyond kCapacity.
    EXPECT_EQ(queue.Size(), kCount - 5);
    for (int i = 5; i < kCount; ++i)
        ASSERT_EQ(pop(queue), std::to_string(i));
    EXPECT_EQ(pop(queue), "(empty)");
    // Growth does not outlive a Clear: kCapacity messages fit again and the next one is refused.
    queue.Clear();
    for (int i = 0; i < CLinkMessageQueue::kCapacity; ++i)
        ASSERT_TRUE(pushWhenRoom(queue, std::to_string(i), 0));
    EXPECT_FALSE(pushWhenRoom(queue, "beyond", 0)) << "after a clear the queue holds its own capacity again";
}

TEST(CLinkMessageQueueTest, ABatchTheQueueCannotHoldWholeGoesInAsRoomComesInOrder) {
    CLinkMessageQueue queue;
    for (int i = 0; i < CLinkMessageQueue::kCapacity - 2; ++i)
        ASSERT_TRUE(pushWhenRoom(queue, std::to_string(i), 0));
    // Two slots are free, so "a" and "b" go in while "c" and "d" stay in the batch. The call
    // returns false, yet part of the work is done, so the caller must push the same batch again
    // and not a fresh copy, or messages would be doubled.
    CLinkMessageBatch batch = batchOf({"a", "b", "c", "d"});
    bool wasEmpty = true;
    EXPECT_FALSE(queue.PushWhenRoom(batch, 0, 0, wasEmpty)) << "two of four fit";
    EXPECT_FALSE(wasEmpty);
    EXPECT_EQ(queue.Size(), CLinkMessageQueue::kCapacity);
    ASSERT_EQ(batch.Waiting(), 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(batch.At(0).bytes), size_t(batch.At(0).length)), "c");
    EXPECT_FALSE(queue.PushWhenRoom(batch, 0, 20, wasEmpty)) << "no room came";
    EXPECT_EQ(pop(queue), "0");
    // The one pop made room for "c" only. The result stays false until "d" is in as well.
    EXPECT_FALSE(queue.PushWhenRoom(batch, 0, 0, wasEmpty)) << "one of two fits";
    // Removes the remaining numbered messages, 1 to kCapacity - 3, leaving "a", "b" and "c" queued
    // ahead of "d".
    for (int i = 1; i < CLinkMessageQueue::kCapacity - 2; ++i)
        ASSERT_EQ(pop(queue), std::to_string(i));
    EXPECT_TRUE(queue.PushWhenRoom(batch, 0, 0, wasEmpty));
    for (const char* text : {"a", "b", "c", "d"})
        EXPECT_EQ(pop(queue), text);
    EXPECT_EQ(pop(queue), "(empty)");
}

TEST(CLinkMessageQueueTest, ABatchTakesMessagesUntilItsBytesOrItsCountRunOut) {
    CLinkMessageBatch batch;
    const std::string half(CLinkMessageBatch::kBytes / 2, 'x');
    const BYTE* bytes = reinterpret_cast<const BYTE*>(half.data());
    EXPECT_TRUE(batch.Add(bytes, int(half.size()), LinkMessageKind::Data));
    // The second half fills the batch to exactly kBytes, which is still allowed. The different
    // kind shows that each message keeps its own.
    EXPECT_TRUE(batch.Add(bytes, int(half.size()), LinkMessageKind::Overrun));
    EXPECT_FALSE(batch.Add(bytes, 1, LinkMessageKind::Data)) << "the bytes are full";
    EXPECT_FALSE(batch.Add(bytes, 0, LinkMessageKind::Data)) << "an empty message is none";
    EXPECT_EQ(batch.At(1).kind, LinkMessageKind::Overrun);
    // Clear has to give back both the bytes and the count. Messages of one byte then reach the
    // count limit while bytes remain.
    batch.Clear();
    for (int i = 0; i < CLinkMessageBatch::kMessages; ++i)
        ASSERT_TRUE(batch.Add(bytes, 1, LinkMessageKind::Data));
    EXPECT_FALSE(batch.Add(bytes, 1, LinkMessageKind::Data)) << "the count is full";
    EXPECT_EQ(batch.Waiting(), CLinkMessageBatch::kMessages);
}

TEST(CLinkMessageQueueTest, AWriterWaitingOnTheFullQueueIsFreedOnceThereIsRoomForItsWholeBatch) {
    CLinkMessageQueue queue;
    for (int i = 0; i < CLinkMessageQueue::kCapacity; ++i)
        ASSERT_TRUE(pushWhenRoom(queue, std::to_string(i), 0));
    CLinkMessageBatch batch = batchOf({"a", "b", "c"});
    // The task uses the queue and the batch by reference. A future from std::async waits for its
    // task when destroyed, and it is declared after both, so they outlive the task even if an
    // assertion leaves the test early.
    auto waiting = std::async(std::launch::async, [&] {
        bool wasEmpty = false;
        return queue.PushWhenRoom(batch, 0, 10000, wasEmpty);
    });
    ASSERT_EQ(waiting.wait_for(50ms), std::future_status::timeout) << "the queue is full";
    EXPECT_EQ(pop(queue), "0");
    EXPECT_EQ(pop(queue), "1");
    // A waiting writer is not woken for partial room: with three messages to place, two pops leave
    // it waiting and the third releases it.
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout) << "room for two of three";
    EXPECT_EQ(pop(queue), "2");
    ASSERT_EQ(waiting.wait_for(2s), std::future_status::ready);
    EXPECT_TRUE(waiting.get());
    for (int i = 3; i < CLinkMessageQueue::kCapacity; ++i)
        ASSERT_EQ(pop(queue), std::to_string(i));
    for (const char* text : {"a", "b", "c"})
        EXPECT_EQ(pop(queue), text);
}

TEST(CLinkMessageQueueTest, ATakeUnderOneLockMovesWhatTheBatchHoldsAndLeavesTheRestInOrder) {
    // One byte less than a slot, leaving room for the terminating zero.
    const std::string longest(CLinkMessageQueue::kSlotSize - 1, 'x');
    // Each message keeps a zero after it: two of the longest (2,000 bytes each) fill 4,096 bytes.
    const struct {
        std::string text;
        int count;
        int firstTake;
    } cases[] = {
        {"$GPGGA", CLinkMessageBatch::kMessages + 6, CLinkMessageBatch::kMessages},
        {longest, 3, 2},
        {"$GPRMC", 5, 5},
    };
    for (const auto& c : cases) {
        CLinkMessageQueue queue;
        for (int i = 0; i < c.count; ++i)
            pushGrowing(queue, c.text);
        CLinkMessageBatch taken;
        ASSERT_TRUE(queue.PopInto(taken));
        ASSERT_EQ(taken.Waiting(), c.firstTake) << c.text.size();
        for (int i = 0; i < taken.Waiting(); ++i)
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(taken.At(i).bytes)), c.text);
        EXPECT_EQ(queue.Size(), c.count - c.firstTake);
        // Emptied so that the count after the second take covers that take alone.
        taken.Clear();
        // PopInto returns true only if it moved something, so the case with 5 messages gives false
        // here and the other two give true.
        EXPECT_EQ(queue.PopInto(taken), c.count > c.firstTake);
        EXPECT_EQ(taken.Waiting(), c.count - c.firstTake);
        EXPECT_EQ(queue.Size(), 0);
        EXPECT_FALSE(queue.PopInto(taken));
    }
}

TEST(CLinkMessageQueueTest, ATakeUnderOneLockFreesTheWriterWaitingOnTheFullQueue) {
    CLinkMessageQueue queue;
    for (int i = 0; i < CLinkMessageQueue::kCapacity; ++i)
        ASSERT_TRUE(pushWhenRoom(queue, std::to_string(i), 0));
    auto writer = std::async(std::launch::async, [&] { return pushWhenRoom(queue, "late", 10000); });
    ASSERT_EQ(writer.wait_for(50ms), std::future_status::timeout);
    CLinkMessageBatch taken;
    ASSERT_TRUE(queue.PopInto(taken));
    ASSERT_EQ(writer.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(writer.get());
    // The late message can be next only because the single take removed all kCapacity messages
    // queued before it.
    EXPECT_EQ(pop(queue), "late");
}
