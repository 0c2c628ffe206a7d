#include "platform/system/Threads.h"

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Closes a handle at the end of a test, whatever the outcome.
struct Handle {
    HANDLE h;
    explicit Handle(HANDLE handle) : h(handle) {}
    ~Handle() {
        if (h) CloseHandle(h);
    }
    operator HANDLE() const { return h; }
};

DWORD Elapsed(DWORD since) {
    return GetTickCount() - since;
}

// Keeps the thread busy for about the given time, as a holder of a mutex at work.
void BusyFor(std::chrono::microseconds span) {
    for (const auto end = std::chrono::steady_clock::now() + span; std::chrono::steady_clock::now() < end;) {
    }
}

// Times the calling thread went to sleep of its own accord so far.
long Sleeps() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

} // namespace

TEST(SyncTest, EventsFollowTheirResetMode) {
    Handle manual(CreateEvent(nullptr, TRUE, FALSE, nullptr));
    Handle automatic(CreateEvent(nullptr, FALSE, TRUE, nullptr));
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT) << "an auto-reset event resets on release";
    ASSERT_TRUE(SetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0) << "a manual-reset event stays set";
    ASSERT_TRUE(ResetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
    // A pulse with no one waiting leaves the event reset.
    ASSERT_TRUE(PulseEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
}

TEST(SyncTest, WaitTimesOutAfterAboutTheTimeGiven) {
    Handle event(CreateEvent(nullptr, TRUE, FALSE, nullptr));
    DWORD start = GetTickCount();
    EXPECT_EQ(WaitForSingleObject(event, 120), WAIT_TIMEOUT);
    DWORD took = Elapsed(start);
    EXPECT_GE(took, 110u);
    EXPECT_LT(took, 2000u);
}

TEST(SyncTest, WaitAnyGivesTheIndexOfTheSignalledObject) {
    Handle a(CreateEvent(nullptr, FALSE, FALSE, nullptr));
    Handle b(CreateEvent(nullptr, FALSE, FALSE, nullptr));
    HANDLE both[] = {a, b};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 10), WAIT_TIMEOUT);
    std::thread setter([&] {
        Sleep(30);
        SetEvent(b);
    });
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 5000), WAIT_OBJECT_0 + 1);
    setter.join();
    // Both set: the lowest index wins, and only that one is consumed.
    SetEvent(a);
    SetEvent(b);
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
}

TEST(SyncTest, WaitAllTakesNothingUntilEverythingIsSignalled) {
    Handle a(CreateEvent(nullptr, FALSE, TRUE, nullptr));
    Handle b(CreateEvent(nullptr, FALSE, FALSE, nullptr));
    HANDLE both[] = {a, b};
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 20), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0) << "a timed-out wait-all must not consume a";
    SetEvent(a);
    std::thread setter([&] {
        Sleep(30);
        SetEvent(b);
    });
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 5000), WAIT_OBJECT_0);
    setter.join();
    EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_TIMEOUT);
}

TEST(SyncTest, PulseReleasesEveryCurrentWaiterOfAManualEvent) {
    Handle event(CreateEvent(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            if (WaitForSingleObject(event, 5000) == WAIT_OBJECT_0) ++released;
        });
    Sleep(100);
    PulseEvent(event);
    for (auto& t : waiters)
        t.join();
    EXPECT_EQ(released, 3);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

// Waits that time out just as they are satisfied, and are gone before the signaller wakes them:
// every set is taken exactly once, and a wait that took one says so.
TEST(SyncTest, ShortWaitsRacingSignalsTakeEachSetOnce) {
    Handle event(CreateEvent(nullptr, FALSE, FALSE, nullptr));
    constexpr int kSets = 2000;
    std::atomic<int> taken{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i)
        waiters.emplace_back([&, i] {
            while (!done)
                if (WaitForSingleObject(event, DWORD(i)) == WAIT_OBJECT_0) ++taken;
        });
    int sets = 0;
    // The next set only once this one is taken: sets never merge.
    for (; sets < kSets && taken == sets; ++sets) {
        SetEvent(event);
        for (DWORD start = GetTickCount(); taken == sets && Elapsed(start) < 5000;)
            std::this_thread::yield();
    }
    done = true;
    for (auto& t : waiters)
        t.join();
    EXPECT_EQ(sets, kSets);
    EXPECT_EQ(taken, kSets);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST(SyncTest, BadWaitsFail) {
    Handle event(CreateEvent(nullptr, TRUE, TRUE, nullptr));
    HANDLE twice[] = {event, event};
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(0, twice, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    HANDLE closed = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    ASSERT_TRUE(CloseHandle(closed));
    EXPECT_EQ(WaitForSingleObject(closed, 0), WAIT_FAILED);
    EXPECT_FALSE(CloseHandle(closed));
}

TEST(SyncTest, NamedMutexIsSharedAndSecondOpenSaysSo) {
    Handle first(CreateMutex(nullptr, TRUE, L"MutexForTest"));
    ASSERT_NE(first.h, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    Handle second(CreateMutex(nullptr, TRUE, L"MutexForTest"));
    ASSERT_NE(second.h, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // The same mutex: another thread cannot take it while this one owns it.
    DWORD fromOther = 0;
    std::thread([&] { fromOther = WaitForSingleObject(second, 50); }).join();
    EXPECT_EQ(fromOther, WAIT_TIMEOUT);
    // An event may not take a mutex's name.
    EXPECT_EQ(CreateEvent(nullptr, TRUE, FALSE, L"MutexForTest"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(ReleaseMutex(first));
    std::thread([&] {
        fromOther = WaitForSingleObject(second, 1000);
        ReleaseMutex(second);
    }).join();
    EXPECT_EQ(fromOther, WAIT_OBJECT_0);
}

TEST(SyncTest, MutexIsRecursiveAndOwnedByOneThread) {
    Handle mutex(CreateMutex(nullptr, FALSE, nullptr));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    BOOL otherRelease = TRUE;
    std::thread([&] { otherRelease = ReleaseMutex(mutex); }).join();
    EXPECT_FALSE(otherRelease);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
}

TEST(SyncTest, MutexOfAnEndedThreadIsAbandoned) {
    Handle mutex(CreateMutex(nullptr, FALSE, nullptr));
    std::thread([&] { WaitForSingleObject(mutex, 0); }).join();
    EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_ABANDONED);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0) << "abandonment is reported once";
    ReleaseMutex(mutex);
}

// Threads taking one mutex at once, some by the single wait that skips the wait lock when the
// mutex is free, some in waits for several objects that register with it, some with no time at
// all: never two inside, no wait lost, and threads that gave it back leave it unabandoned.
TEST(SyncTest, MutexExcludesUnderContentionWhateverTheWait) {
    Handle mutex(CreateMutex(nullptr, FALSE, nullptr));
    Handle never(CreateEvent(nullptr, TRUE, FALSE, nullptr));
    constexpr int kThreads = 4, kRounds = 20000;
    std::atomic<int> inside{0}, overlaps{0}, failures{0};
    long entries = 0; // guarded by the mutex alone
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            HANDLE any[] = {never, mutex};
            for (int round = 0; round < kRounds; ++round) {
                const int kind = (t + round) % 3;
                const DWORD result = kind == 0   ? WaitForSingleObject(mutex, INFINITE)
                                     : kind == 1 ? WaitForMultipleObjects(2, any, FALSE, INFINITE) - 1
                                                 : WaitForSingleObject(mutex, 0);
                if (kind == 2 && result == WAIT_TIMEOUT) continue;
                if (result != WAIT_OBJECT_0) {
                    ++failures;
                    continue;
                }
                if (inside.fetch_add(1) != 0) ++overlaps;
                ++entries;
                inside.fetch_sub(1);
                if (!ReleaseMutex(mutex)) ++failures;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(failures, 0);
    EXPECT_GE(entries, long(kThreads) * kRounds * 2 / 3);
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0) << "released before its takers ended";
    ReleaseMutex(mutex);
}

// Released while another thread sleeps for it, the mutex becomes that thread's once the last of
// the owner's takes is given back, with a count of its own.
TEST(SyncTest, AMutexReleasedToASleeperIsItsOwn) {
    Handle mutex(CreateMutex(nullptr, FALSE, nullptr));
    Handle taken(CreateEvent(nullptr, TRUE, FALSE, nullptr));
    Handle done(CreateEvent(nullptr, TRUE, FALSE, nullptr));
    ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    std::atomic<DWORD> result{WAIT_FAILED}, again{WAIT_FAILED};
    std::vector<BOOL> releases; // the waiter's, read after it ended
    std::thread waiter([&] {
        result = WaitForSingleObject(mutex, 5000);
        SetEvent(taken);
        WaitForSingleObject(done, 5000);
        again = WaitForSingleObject(mutex, 0);
        for (int i = 0; i < 3; ++i)
            releases.push_back(ReleaseMutex(mutex));
    });
    Sleep(50);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(WaitForSingleObject(taken, 50), WAIT_TIMEOUT) << "taken twice, given back once";
    EXPECT_TRUE(ReleaseMutex(mutex));
    ASSERT_EQ(WaitForSingleObject(taken, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(result, WAIT_OBJECT_0);
    EXPECT_FALSE(ReleaseMutex(mutex)) << "the releaser owns it no longer";
    DWORD fromOther = WAIT_FAILED;
    std::thread([&] { fromOther = WaitForSingleObject(mutex, 20); }).join();
    EXPECT_EQ(fromOther, WAIT_TIMEOUT);
    SetEvent(done);
    waiter.join();
    EXPECT_EQ(again, WAIT_OBJECT_0);
    EXPECT_EQ(releases, (std::vector<BOOL>{TRUE, TRUE, FALSE}));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    ReleaseMutex(mutex);
}

// Threads that have slept for the mutex get it in the order they came, whatever their wait.
TEST(SyncTest, SleepingWaitersGetTheMutexInTheOrderTheyCame) {
    Handle mutex(CreateMutex(nullptr, TRUE, nullptr));
    Handle never(CreateEvent(nullptr, TRUE, FALSE, nullptr));
    std::vector<int> order; // guarded by the mutex
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i) {
        waiters.emplace_back([&, i] {
            HANDLE any[] = {never, mutex};
            const DWORD result =
                i % 2 ? WaitForMultipleObjects(2, any, FALSE, 5000) - 1 : WaitForSingleObject(mutex, 5000);
            if (result != WAIT_OBJECT_0) return;
            order.push_back(i);
            ReleaseMutex(mutex);
        });
        Sleep(50); // asleep before the next one comes
    }
    ReleaseMutex(mutex);
    for (auto& t : waiters)
        t.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

// A thread that takes the mutex again at once after each release, holding it nearly all the time,
// still lets a waiter in long before a 50 ms time-out.
TEST(SyncTest, AWaiterGetsTheMutexFromAThreadTakingItAtEveryTurn) {
    Handle mutex(CreateMutex(nullptr, FALSE, nullptr));
    std::atomic<bool> started{false}, stop{false};
    std::thread busy([&] {
        while (!stop) {
            WaitForSingleObject(mutex, INFINITE);
            started = true;
            BusyFor(std::chrono::microseconds(20));
            ReleaseMutex(mutex);
        }
    });
    while (!started)
        std::this_thread::yield();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(WaitForSingleObject(mutex, 50), WAIT_OBJECT_0) << "wait " << i;
        ReleaseMutex(mutex);
    }
    stop = true;
    busy.join();
}

// Two threads taking the mutex turn about for a moment each, as receiver threads converting
// positions do: each goes on running far more often than it sleeps and is woken for it.
TEST(SyncTest, ThreadsTakingTheMutexTurnAboutMostlyRun) {
    Handle mutex(CreateMutex(nullptr, FALSE, nullptr));
    constexpr long kTurns = 50000;
    std::atomic<long> sleeps{0}, failures{0};
    const auto taker = [&] {
        const long before = Sleeps();
        for (long turn = 0; turn < kTurns; ++turn) {
            if (WaitForSingleObject(mutex, 5000) != WAIT_OBJECT_0) {
                ++failures;
                continue;
            }
            BusyFor(std::chrono::microseconds(1));
            ReleaseMutex(mutex);
        }
        sleeps += Sleeps() - before;
    };
    std::thread one(taker), other(taker);
    one.join();
    other.join();
    EXPECT_EQ(failures, 0);
    EXPECT_LT(sleeps, 2 * kTurns / 10) << "a sleep at nearly every turn is " << 2 * kTurns;
}

// The owner ends holding the mutex while another thread sleeps for it, or just as it comes: that
// thread gets it abandoned and owns it, and the next take finds it plain.
TEST(SyncTest, AWaiterGetsTheMutexItsOwnerLeftAbandoned) {
    for (DWORD delay : {0u, 50u}) {
        SCOPED_TRACE(delay);
        Handle mutex(CreateMutex(nullptr, FALSE, nullptr));
        Handle owned(CreateEvent(nullptr, TRUE, FALSE, nullptr));
        Handle end(CreateEvent(nullptr, TRUE, FALSE, nullptr));
        std::thread owner([&] {
            WaitForSingleObject(mutex, 0);
            SetEvent(owned);
            WaitForSingleObject(end, 5000);
        });
        ASSERT_EQ(WaitForSingleObject(owned, 5000), WAIT_OBJECT_0);
        std::atomic<DWORD> result{WAIT_FAILED};
        std::atomic<BOOL> released{FALSE};
        std::thread waiter([&] {
            result = WaitForSingleObject(mutex, 5000);
            released = ReleaseMutex(mutex);
        });
        Sleep(delay);
        SetEvent(end);
        owner.join();
        waiter.join();
        EXPECT_EQ(result, WAIT_ABANDONED);
        EXPECT_TRUE(released);
        EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
        ReleaseMutex(mutex);
    }
}

// A thread's objects destroyed after its list of owned mutexes (statics at exit among them) still
// lock and release mutexes.
TEST(SyncTest, MutexWorksInDestructorsRunAfterTheThreadsOwnedList) {
    Handle mutex(CreateMutex(nullptr, FALSE, nullptr));
    std::atomic<int> locked{-1}, released{-1};
    struct Late {
        HANDLE mutex;
        std::atomic<int>* locked;
        std::atomic<int>* released;
        ~Late() {
            if (!mutex) return;
            *locked = int(WaitForSingleObject(mutex, 0));
            *released = ReleaseMutex(mutex);
        }
    };
    std::thread([&] {
        // Made before the owned list, so destroyed after it.
        thread_local Late late{nullptr, nullptr, nullptr};
        late.locked = &locked;
        late.released = &released;
        late.mutex = mutex;
        WaitForSingleObject(mutex, 0);
        ReleaseMutex(mutex);
    }).join();
    EXPECT_EQ(locked, int(WAIT_OBJECT_0));
    EXPECT_EQ(released, TRUE);
}

TEST(SyncTest, CriticalSectionExcludesAndRecurses) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EXPECT_TRUE(TryEnterCriticalSection(&section));
    BOOL other = TRUE;
    std::thread([&] { other = TryEnterCriticalSection(&section); }).join();
    EXPECT_FALSE(other);
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    std::thread([&] {
        other = TryEnterCriticalSection(&section);
        if (other) LeaveCriticalSection(&section);
    }).join();
    EXPECT_TRUE(other);
    DeleteCriticalSection(&section);
}

namespace {

DWORD WaitForStop(LPVOID parameter) {
    return WaitForSingleObject(static_cast<HANDLE>(parameter), INFINITE) == WAIT_OBJECT_0 ? 7 : 1;
}

} // namespace

TEST(ThreadTest, JoinWithTimeOutThroughTheThreadHandle) {
    Handle stop(CreateEvent(nullptr, TRUE, FALSE, nullptr));
    DWORD id = 0;
    Handle thread(CreateThread(nullptr, 0, WaitForStop, stop.h, 0, &id));
    ASSERT_NE(thread.h, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL));
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_EQ(WaitForSingleObject(thread, 50), WAIT_TIMEOUT) << "still running";
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    SetEvent(stop);
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "an ended thread stays signalled";
}

TEST(ThreadTest, SleepAndTickCountAgree) {
    DWORD start = GetTickCount();
    Sleep(50);
    DWORD took = Elapsed(start);
    EXPECT_GE(took, 49u);
    EXPECT_LT(took, 2000u);
}
