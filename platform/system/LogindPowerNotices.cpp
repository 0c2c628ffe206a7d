// Suspend and resume notices from systemd-logind: its PrepareForSleep signal on the system bus
// (true before the machine sleeps, false after it woke). Built only when libsystemd is there.
#ifdef PL_HAVE_SYSTEMD
#include "platform/system/LateLibrary.h"
#include "platform/system/PowerNotices.h"

#include <systemd/sd-bus.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr uint64_t kPollMicroseconds = 200000;
// Where libsystemd connects to the system bus when the environment names no other address.
constexpr const char* kSystemBusSocket = "/run/dbus/system_bus_socket";

// libsystemd is opened when the notices start, not with the program: it brings half a dozen
// libraries of its own, and a machine without a system bus never needs them.
struct SdBusApi {
    decltype(&sd_bus_open_system) open_system;
    decltype(&sd_bus_match_signal) match_signal;
    decltype(&sd_bus_flush_close_unref) flush_close_unref;
    decltype(&sd_bus_message_read) message_read;
    decltype(&sd_bus_process) process;
    decltype(&sd_bus_wait) wait;
};

SdBusApi bound(pl::sys::LateLibrary& library, bool& complete) {
    SdBusApi api{};
    complete = true;
    library.Bind(api.open_system, "sd_bus_open_system", complete);
    library.Bind(api.match_signal, "sd_bus_match_signal", complete);
    library.Bind(api.flush_close_unref, "sd_bus_flush_close_unref", complete);
    library.Bind(api.message_read, "sd_bus_message_read", complete);
    library.Bind(api.process, "sd_bus_process", complete);
    library.Bind(api.wait, "sd_bus_wait", complete);
    return api;
}

// Whether the bus could answer: an address in the environment, or the socket at its usual place.
bool SystemBusThere() {
    const char* address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    std::error_code ec;
    return (address && *address) || std::filesystem::exists(kSystemBusSocket, ec);
}

const SdBusApi* SdBus() {
    return SystemBusThere() ? pl::sys::LateTable<SdBusApi>(PL_SYSTEMD_LIBRARY, bound) : nullptr;
}

class LogindPowerNotices : public PowerNoticeSource {
public:
    ~LogindPowerNotices() override { Stop(); }

    bool Start(Handler handler) override {
        if (thread_.joinable() || !handler) return false;
        api_ = SdBus();
        if (!api_ || api_->open_system(&bus_) < 0) return false;
        handler_ = std::move(handler);
        if (api_->match_signal(bus_, nullptr, "org.freedesktop.login1", "/org/freedesktop/login1",
                               "org.freedesktop.login1.Manager", "PrepareForSleep",
                               &LogindPowerNotices::onSignal, this) < 0) {
            bus_ = api_->flush_close_unref(bus_);
            return false;
        }
        stopping_ = false;
        thread_ = std::thread([this] { run(); });
        return true;
    }

    void Stop() override {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
        if (bus_) bus_ = api_->flush_close_unref(bus_);
    }

private:
    static int onSignal(sd_bus_message* message, void* self, sd_bus_error*) {
        int sleeping = 0;
        auto* source = static_cast<LogindPowerNotices*>(self);
        if (source->api_->message_read(message, "b", &sleeping) < 0) return 0;
        if (sleeping)
            source->handler_(kPowerTransition, kPowerStateSuspend);
        else
            source->handler_(kPowerResume, 0);
        return 0;
    }

    // Waits in short steps so that Stop is seen.
    void run() {
        while (!stopping_) {
            const int processed = api_->process(bus_, nullptr);
            if (processed < 0) return;
            if (processed == 0 && api_->wait(bus_, kPollMicroseconds) < 0) return;
        }
    }

    const SdBusApi* api_ = nullptr;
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
