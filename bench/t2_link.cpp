// How soon the total-station driver hears an instrument's reply: from the reply's last byte on the
// pty to "TSResponse" being set for the exchange and to the measuring bar's WM_MOVE handled on the
// user-interface thread, each against the link object's own last-byte-to-consumer wake-up in the
// same run; and how long disconnecting takes, idle and while the status thread waits for an answer.
// The driver's parser runs on its reader thread, which the link wakes, so the baseline is the link
// waking a consumer thread of its own; the link's signal itself, still on its reader thread, is
// reported beside it (link_signal_us), and so are the two wake-ups alone (link_hop_us, ui_hop_us).
#include "Measure.h"
#include "platform/comm/PortMap.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/TestHarness.h"
#include "platform/system/Sync.h"
#include "program/link/CGPSSerial.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "tests/support/InstrumentPeer.h"
#include "tests/support/PtyPair.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>

namespace {

using measure::median;
using measure::seconds;

constexpr int kLinkPort = 9;
constexpr int kDriverPort = 10;
constexpr std::uint32_t kRobot = 0x10000002; // GeoCOM, motorised, no start-up delay
constexpr double kLimitTimesLink = 2.0;
constexpr double kLimitDisconnectSeconds = 0.5;
const std::string kReply = "%R1P,0,0:0\r\n";

class BenchApp : public CQVBaseApp {};

class Services : public CT2Services {
public:
    Services() { Install(this); }
    ~Services() override { Install(nullptr); }
    int GetInstType() override { return T2::kInstTotalStation; }
};

// The measuring bar: a window of the benchmark's that notes each WM_MOVE.
class BarWindow : public CWnd {
public:
    BarWindow() {
        MapMessage(WM_MOVE, [this](WPARAM, LPARAM) {
            moved = std::chrono::steady_clock::now();
            ++moves;
            return 0;
        });
    }
    int moves = 0;
    std::chrono::steady_clock::time_point moved;
};

class Bar : public CMeasuringBarServices {
public:
    Bar() {
        window.CreateEx(0, nullptr, L"bar", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
        Install(this);
    }
    ~Bar() override {
        Install(nullptr);
        window.DestroyWindow();
    }
    HWND GetBarWindow() override { return window.GetSafeHwnd(); }

    BarWindow window;
};

// A connected robot whose parser takes every GeoCOM reply; its status thread is paused.
class ConnectedDriver {
public:
    ConnectedDriver() {
        CPortMap::SetDevicePath(kDriverPort, pty.SlavePath());
        ModalResponders::SetEndUnanswered(true);
        // The reply is taken at once: the driver sets "TSResponse" as the parser returns.
        driver.SetReplyParser(T2ReplyFamily::GeoCom, [this](T2&, std::string_view message, int) {
            if (message.substr(0, 4) != "%R1P") return 0;
            accepted = std::chrono::steady_clock::now();
            return 1;
        });
        peer.Answer("%R1Q", kReply);
        driver.SelectModel(kRobot, 1);
        driver.GetTSProfile()->GetPortSettings(0)->Port = kDriverPort;
        driver.GetTSProfile()->GetPortSettings(0)->Baud = 19200;
    }
    ~ConnectedDriver() {
        driver.Disconnect(1);
        CPortMap::ClearDevicePath(kDriverPort);
    }
    bool Connect() { return driver.Connect(nullptr) == 1; }

    PtyPair pty;
    InstrumentPeer peer{pty};
    std::chrono::steady_clock::time_point accepted;
    T2 driver;
};

// The link alone: a consumer woken by its data event.
class BareLink {
public:
    BareLink() {
        CPortMap::SetDevicePath(kLinkPort, pty.SlavePath());
        link.SetDataEvent([this] {
            const auto now = std::chrono::steady_clock::now();
            {
                std::lock_guard lock(m);
                woken = now;
                signalled = true;
            }
            // Woken with the lock free, as the program's own waits are.
            cv.notify_one();
        });
        link.SetInactivityNotices(0);
        open = link.Open(kLinkPort, 19200, 8, 1, 0, 0, 1, 0) == 1;
    }
    ~BareLink() {
        link.Close();
        CPortMap::ClearDevicePath(kLinkPort);
    }
    struct Latency {
        double signal = 0; // seconds from the last byte written to the link's signal
        double woken = 0;  // and to the consumer thread running again
    };
    Latency Measure() {
        std::unique_lock lock(m);
        signalled = false;
        const auto sent = std::chrono::steady_clock::now();
        pty.Send(kReply);
        cv.wait(lock, [&] { return signalled; });
        const auto running = std::chrono::steady_clock::now();
        lock.unlock();
        char buffer[CGPSSerial::kSlotSize];
        link.ReadMessage(buffer, nullptr);
        return {std::chrono::duration<double>(woken - sent).count(),
                std::chrono::duration<double>(running - sent).count()};
    }

    PtyPair pty;
    CGPSSerial link;
    bool open = false;
    std::mutex m;
    std::condition_variable cv;
    bool signalled = false;
    std::chrono::steady_clock::time_point woken;
};

void BM_ReplyToResponseAndBar(benchmark::State& state) {
    TestHarness harness;
    BenchApp app;
    Services services;
    Bar bar;
    BareLink bare;
    ConnectedDriver robot;
    if (!bare.open || !robot.Connect()) {
        state.SkipWithError("cannot connect over the pty");
        return;
    }
    robot.driver.SetStatusPause(1);
    const HANDLE response = CreateEvent(nullptr, FALSE, FALSE, L"TSResponse");
    std::vector<double> signal, link, toResponse, toBar, linkHop, uiHop;
    for (auto _ : state) {
        const BareLink::Latency bareLatency = bare.Measure();
        signal.push_back(bareLatency.signal);
        link.push_back(bareLatency.woken);
        linkHop.push_back(bareLatency.woken - bareLatency.signal);

        ResetEvent(response);
        const auto sent = std::chrono::steady_clock::now();
        robot.pty.Send(kReply);
        if (WaitForSingleObject(response, 2000) != WAIT_OBJECT_0) {
            state.SkipWithError("no TSResponse");
            break;
        }
        toResponse.push_back(std::chrono::duration<double>(robot.accepted - sent).count());
        TestHarness::PumpUntilIdle();

        // The user-interface thread waits in its message loop for the bar's message.
        const int moves = bar.window.moves;
        const auto posted = std::chrono::steady_clock::now();
        robot.pty.Send(kReply);
        MSG msg;
        while (bar.window.moves == moves && ::GetMessage(&msg, nullptr, 0, 0))
            ::DispatchMessage(&msg);
        toBar.push_back(std::chrono::duration<double>(bar.window.moved - posted).count());
        uiHop.push_back(std::chrono::duration<double>(bar.window.moved - robot.accepted).count());
        state.SetIterationTime(toResponse.back());
    }
    CloseHandle(response);
    const double bareLink = median(link);
    state.counters["link_signal_us"] = median(signal) * 1e6;
    state.counters["link_us"] = bareLink * 1e6;
    state.counters["response_us"] = median(toResponse) * 1e6;
    state.counters["bar_us"] = median(toBar) * 1e6;
    // One thread's wake-up each: the bare consumer's after the link's signal, the bar's after the
    // parser took the reply.
    state.counters["link_hop_us"] = median(linkHop) * 1e6;
    state.counters["ui_hop_us"] = median(uiHop) * 1e6;
    state.counters["x_link_response"] = median(toResponse) / bareLink;
    state.counters["x_link_bar"] = median(toBar) / bareLink;
    state.counters["ratio_to_limit"] =
        std::max(median(toResponse), median(toBar)) / bareLink / kLimitTimesLink;
}
BENCHMARK(BM_ReplyToResponseAndBar)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// range(0) 1: the instrument stops answering and the status thread waits for its answer.
void BM_Disconnect(benchmark::State& state) {
    TestHarness harness;
    BenchApp app;
    Services services;
    std::vector<double> took;
    for (auto _ : state) {
        state.PauseTiming();
        auto robot = std::make_unique<ConnectedDriver>();
        if (!robot->Connect()) {
            state.SkipWithError("cannot connect over the pty");
            break;
        }
        if (state.range(0) == 1) {
            robot->peer.SetSilent(true);
            const std::size_t asked = robot->peer.Count("%R1Q,6021");
            robot->peer.WaitFor(asked + 1, "%R1Q,6021");
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        robot->driver.Disconnect(1);
        took.push_back(seconds(start));
        state.PauseTiming();
        robot.reset();
        state.ResumeTiming();
    }
    state.counters["disconnect_ms"] = median(took) * 1e3;
    state.counters["ratio_to_limit"] = median(took) / kLimitDisconnectSeconds;
}
BENCHMARK(BM_Disconnect)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
