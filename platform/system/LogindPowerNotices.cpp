// Suspend and resume notices from systemd-logind: its PrepareForSleep signal on the system bus
// (true before the machine sleeps, false after it woke). Built only when libsystemd is there.
#ifdef PL_HAVE_SYSTEMD
#include "platform/system/PowerNotices.h"

#include <systemd/sd-bus.h>

#include <atomic>

namespace {

constexpr uint64_t kPollMicroseconds = 200000;

class LogindPowerNotices : public PowerNoticeSource {
public:
    ~LogindPowerNotices() override { Stop(); }

    bool Start(Handler handler) override {
        if (thread_.joinable() || !handler) return false;
        if (sd_bus_open_system(&bus_) < 0) return false;
        handler_ = std::move(handler);
        if (sd_bus_match_signal(bus_, nullptr, "org.freedesktop.login1", "/org/freedesktop/login1",
                                "org.freedesktop.login1.Manager", "PrepareForSleep",
                                &LogindPowerNotices::onSignal, this) < 0) {
            bus_ = sd_bus_flush_close_unref(bus_);
            return false;
        }
        stopping_ = false;
        thread_ = std::thread([this] { run(); });
        return true;
    }

    void Stop() override {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
        if (bus_) bus_ = sd_bus_flush_close_unref(bus_);
    }

private:
    static int onSignal(sd_bus_message* message, void* self, sd_bus_error*) {
        int sleeping = 0;
        if (sd_bus_message_read(message, "b", &sleeping) < 0) return 0;
        auto* source = static_cast<LogindPowerNotices*>(self);
        if (sleeping)
            source->handler_(kPowerTransition, kPowerStateSuspend);
        else
            source->handler_(kPowerResume, 0);
        return 0;
    }

    // Waits in short steps so that Stop is seen.
    void run() {
        while (!stopping_) {
            const int processed = sd_bus_process(bus_, nullptr);
            if (processed < 0) return;
            if (processed == 0 && sd_bus_wait(bus_, kPollMicroseconds) < 0) return;
        }
    }

    sd_bus* bus_ = nullptr;
    Handler handler_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace

std::unique_ptr<PowerNoticeSource> CreateLogindPowerNotices() {
    return std::make_unique<LogindPowerNotices>();
}
#endif
