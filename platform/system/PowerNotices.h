#pragma once
// Where the power manager's notices come from: a transition (code 1, flags the new state, 0x200000
// before a suspend) and a resume (code 2, flags 0). A source delivers them on a thread of its own;
// Stop ends and joins that thread, and no handler call runs after it returns.
#include "platform/system/Types.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

inline constexpr DWORD kPowerTransition = 1;
inline constexpr DWORD kPowerResume = 2;
inline constexpr DWORD kPowerStateSuspend = 0x200000;

class PowerNoticeSource {
public:
    using Handler = std::function<void(DWORD code, DWORD flags)>;
    virtual ~PowerNoticeSource() = default;

    // False when no notices can be had here; the handler is then never called.
    virtual bool Start(Handler handler) = 0;
    virtual void Stop() = 0;

    // The system's source when the build has one, else one that never starts.
    static std::unique_ptr<PowerNoticeSource> CreateSystem();
};

// A source that tests drive: Send queues a notice for the source's thread to deliver.
class FakePowerNoticeSource : public PowerNoticeSource {
public:
    ~FakePowerNoticeSource() override { Stop(); }
    bool Start(Handler handler) override;
    void Stop() override;
    void Send(DWORD code, DWORD flags);
    // Waits until every queued notice has been handed to the handler.
    void Drain();
    bool IsRunning() const { return running_; }

private:
    void run();

    Handler handler_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<std::pair<DWORD, DWORD>> queue_;
    bool stopping_ = false;
    bool busy_ = false;
    bool running_ = false;
    std::thread thread_;
};
