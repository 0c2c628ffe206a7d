// Worker-thread queues: posts from other threads wake a waiting worker, objects come first, and a
// peek takes messages by number.
#include "platform/system/Win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

struct Worker {
    HANDLE stop = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    HANDLE started = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::atomic<DWORD> id{0};
    std::vector<UINT> received;
    DWORD lastWake = 0;

    static DWORD run(LPVOID self) {
        auto* w = static_cast<Worker*>(self);
        w->id = GetCurrentThreadId();
        SetEvent(w->started);
        for (;;) {
            const DWORD wake = MsgWaitForMultipleObjects(1, &w->stop, FALSE, 5000, QS_ALLINPUT);
            w->lastWake = wake;
            if (wake != WAIT_OBJECT_0 + 1) break;
            ThreadMessage m;
            while (PeekThreadMessage(m, 0, 0, TRUE))
                w->received.push_back(m.message);
        }
        ReleaseThreadMessages();
        return 0;
    }
    ~Worker() {
        CloseHandle(stop);
        CloseHandle(started);
    }
};

TEST(ThreadMessages, PostsWakeTheWorkerAndTheStopEventEndsIt) {
    Worker w;
    HANDLE thread = CreateThread(nullptr, 0, &Worker::run, &w, 0, nullptr);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(w.started, 5000));
    for (UINT m : {0x3C0u, 0x3C1u, 0x3C0u})
        ASSERT_TRUE(PostThreadMessage(w.id, m, 0, 0));
    Sleep(50);
    SetEvent(w.stop);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 5000));
    CloseHandle(thread);
    EXPECT_EQ((std::vector<UINT>{0x3C0, 0x3C1, 0x3C0}), w.received);
    EXPECT_EQ(WAIT_OBJECT_0, w.lastWake);
}

TEST(ThreadMessages, ObjectsComeBeforeMessagesAndPeekFilters) {
    HANDLE ready = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    ASSERT_TRUE(PostThreadMessage(GetCurrentThreadId(), 10, 1, 2));
    ASSERT_TRUE(PostThreadMessage(GetCurrentThreadId(), 20, 3, 4));
    EXPECT_EQ(WAIT_OBJECT_0, MsgWaitForMultipleObjects(1, &ready, FALSE, 0, QS_ALLINPUT));
    ResetEvent(ready);
    EXPECT_EQ(WAIT_OBJECT_0 + 1, MsgWaitForMultipleObjects(1, &ready, FALSE, 0, QS_ALLINPUT));

    ThreadMessage m;
    ASSERT_TRUE(PeekThreadMessage(m, 20, 20, FALSE));
    EXPECT_EQ(3u, m.wParam);
    ASSERT_TRUE(PeekThreadMessage(m, 20, 20, TRUE));
    EXPECT_FALSE(PeekThreadMessage(m, 20, 20, TRUE));
    ASSERT_TRUE(PeekThreadMessage(m, 0, 0, TRUE));
    EXPECT_EQ(10u, m.message);
    EXPECT_EQ(WAIT_TIMEOUT, MsgWaitForMultipleObjects(1, &ready, FALSE, 10, QS_ALLINPUT));
    EXPECT_EQ(WAIT_FAILED, MsgWaitForMultipleObjects(1, &ready, TRUE, 0, QS_ALLINPUT));
    EXPECT_FALSE(PostThreadMessage(0, 1, 0, 0));
    ReleaseThreadMessages();
    CloseHandle(ready);
}

} // namespace
