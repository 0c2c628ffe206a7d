#include "platform/system/PowerNotices.h"

namespace {

class NoPowerNotices : public PowerNoticeSource {
public:
    bool Start(Handler) override { return false; }
    void Stop() override {}
};

} // namespace

#ifdef PL_HAVE_SYSTEMD
std::unique_ptr<PowerNoticeSource> CreateLogindPowerNotices();
#endif

std::unique_ptr<PowerNoticeSource> PowerNoticeSource::CreateSystem() {
#ifdef PL_HAVE_SYSTEMD
    return CreateLogindPowerNotices();
#else
    return std::make_unique<NoPowerNotices>();
#endif
}

bool FakePowerNoticeSource::Start(Handler handler) {
    if (running_ || !handler) return false;
    handler_ = std::move(handler);
    stopping_ = false;
    running_ = true;
    thread_ = std::thread([this] { run(); });
    return true;
}

void FakePowerNoticeSource::Stop() {
    if (!running_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    running_ = false;
    drained_.notify_all();
}

void FakePowerNoticeSource::Send(DWORD code, DWORD flags) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.emplace_back(code, flags);
    }
    wake_.notify_all();
}

void FakePowerNoticeSource::Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    drained_.wait(lock, [this] { return !running_ || (queue_.empty() && !busy_); });
}

void FakePowerNoticeSource::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        auto [code, flags] = queue_.front();
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        handler_(code, flags);
        lock.lock();
        busy_ = false;
        drained_.notify_all();
    }
}
