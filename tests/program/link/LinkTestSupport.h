#pragma once
// Test doubles for links: application services that record what a link tells them, on a clock
// that tests move, a consumer that takes every message as it is signalled, and a pty pair.
#include "program/link/CGPSSerial.h"
#include "program/link/CLinkStopSignal.h"
#include "program/ui/CLinkScreens.h"
#include "tests/support/PtyPair.h"
#include "tests/support/TestClock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestServices : public CLinkScreens {
public:
    TestServices() { CLinkServices::Install(this); }
    ~TestServices() override { CLinkServices::Install(nullptr); }
    int GetTraceSetting() override { return trace.load(); }
    int GetInstType() override { return instType.load(); }
    CString GetInstrumentName(int) override { return L"Model X"; }
    void NotifyTraceOn(int) override { ++traceNotices; }
    void PostSocketClosed() override { ++socketClosed; }
    void AcknowledgeTimedOut() override { ++ackTimeouts; }
    void TraceNotWritten(const CString&) override { ++traceNotWritten; }
    CLinkClock& Clock() override { return clock; }

    TestClock clock;
    std::atomic<int> trace{0};
    std::atomic<int> instType{2};
    std::atomic<int> traceNotices{0};
    std::atomic<int> socketClosed{0};
    std::atomic<int> ackTimeouts{0};
    std::atomic<int> traceNotWritten{0};
};

struct Received {
    std::string text;
    LinkMessageKind kind;
    std::uint64_t at;
};

// Takes each message from the link the moment it is signalled, as a driver's thread would.
class Consumer {
public:
    Consumer(CGPSSerial& link, CLinkClock& clock) : link_(link), clock_(clock) {
        link.SetDataEvent([this] { take(); });
    }
    bool WaitFor(size_t count, int ms = 3000) {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return got_.size() >= count; });
    }
    std::vector<Received> Messages() {
        std::lock_guard lock(m_);
        return got_;
    }

private:
    // Inside the link's wake-up, which comes once for the messages of a read: all that wait.
    void take() {
        CLinkMessageBatch taken;
        while (link_.TakeWaitingMessages(taken) == 1 && taken.Waiting() > 0) {
            std::lock_guard lock(m_);
            for (int i = 0; i < taken.Waiting(); ++i) {
                const CLinkMessageBatch::Message m = taken.At(i);
                got_.push_back({std::string(reinterpret_cast<const char*>(m.bytes), size_t(m.length)), m.kind,
                                clock_.Now()});
            }
            cv_.notify_all();
        }
    }
    CGPSSerial& link_;
    CLinkClock& clock_;
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<Received> got_;
};

// Waits until cond holds or ms pass.
template <class F> bool eventually(F cond, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
