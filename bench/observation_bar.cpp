// The observation bar fed by a 20 Hz total-station producer and a 20 Hz GNSS producer for one
// second while the user-interface thread is busy and reads nothing: at most one update may wait in
// its queue (pending_posts), and each producer's update must cost within 2x of formatting its
// texts alone on a copy of the units (ts_ratio, gnss_ratio; ratio_to_limit the larger of the two
// over 2, from the medians on the thread's processor clock). More updates waiting is an error.
#include "bench/Measure.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/RegisteredMessage.h"
#include "program/gnssdata/G2Data.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/CObservationToolbar.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Shot.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr int kUpdates = 20; // one second of each producer
constexpr auto kPeriod = std::chrono::milliseconds(50);
constexpr double kLimitTimesFormatting = 2.0;
constexpr int kMostPending = 1;

class BenchApp : public CQVBaseApp {};

class Services : public CT2Services {
public:
    Services() { Install(this); }
    ~Services() override { Install(nullptr); }
    T2* GetDriver() override { return &driver; }
    T2 driver;
};

Shot shotAt(int i) {
    Shot s;
    s.InitShot(10.0 + i * 0.01, 90.0, 25.0 + i * 0.001, 0);
    return s;
}

G2Data fixAt(int i) {
    G2Data d;
    d.position.solutionType = 32768;
    d.position.geodetic.latitude = 34.5 + i * 1e-7;
    d.position.geodetic.longitude = -117.5;
    d.position.geodetic.height = 512.3;
    d.position.grid.status = 0;
    d.position.grid.easting = 500000.0 + i;
    d.position.grid.northing = 3800000.0;
    d.position.speed = 0.5;
    d.position.course = 45.0;
    d.satellites.pdop = 1.4;
    return d;
}

// What the total-station update formats, alone.
void formatTotalStation(const Shot& s) {
    CSurveyUtility units = CT2Services::Current().GetSurveyUtility();
    const double z = s.zenith * M_PI / 180.0;
    benchmark::DoNotOptimize(units.FormatUnitAng(s.hzCircle, 0, 0, 0, -1));
    benchmark::DoNotOptimize(units.FormatUnitAng(s.zenith, 0, 0, 0, -1));
    benchmark::DoNotOptimize(units.FormatUnitLen(s.slopeDist, 0, 0, 0, -1));
    benchmark::DoNotOptimize(units.FormatUnitLen(s.slopeDist * std::sin(z), 0, 0, 0, -1));
    benchmark::DoNotOptimize(units.FormatUnitLen(s.slopeDist * std::cos(z), 0, 0, 0, -1));
}

// What the GNSS update formats, alone.
void formatGnss(const G2Data& d) {
    CSurveyUtility units = CT2Services::Current().GetSurveyUtility();
    const G2DataPosition& p = d.position;
    benchmark::DoNotOptimize(units.FormatUnitAng(p.geodetic.latitude, 0, 0, 9, -1));
    benchmark::DoNotOptimize(units.FormatUnitAng(p.geodetic.longitude, 0, 0, 10, -1));
    benchmark::DoNotOptimize(units.FormatUnitLen(p.geodetic.height, 0, 1, 0, -1));
    units.SetCoordValue(p.grid.northing, p.grid.easting, p.grid.elevation);
    for (int c = 0; c < 3; ++c)
        benchmark::DoNotOptimize(units.GetCoordValue(c, 0, 0, -1));
    benchmark::DoNotOptimize(
        units.FormatUnitLen(std::hypot(p.geodetic.sdNorth, p.geodetic.sdEast), 0, 1, 0, -1));
    benchmark::DoNotOptimize(units.FormatUnitLen(p.geodetic.sdVertical, 0, 1, 0, -1));
    CString text;
    text.Format(L"%.2f", d.satellites.pdop);
    benchmark::DoNotOptimize(units.FormatUnitLen(p.speed, 0, 1, 0, -1));
    benchmark::DoNotOptimize(units.FormatUnitAng(p.course, 1, 0, 6, 0));
    const COleDateTime t = p.GetDateTime();
    text.Format(L"%02d:%02d:%02d %s\n", t.GetHour(), t.GetMinute(), t.GetSecond(),
                p.GetTimeSystemText(1).GetString());
    benchmark::DoNotOptimize(text);
}

// The median thread seconds of kUpdates calls of work at 20 Hz.
template <class Work> double paced(Work work) {
    std::vector<double> spent;
    for (int i = 0; i < kUpdates; ++i) {
        const auto next = std::chrono::steady_clock::now() + kPeriod;
        const double start = measure::threadSeconds();
        work(i);
        spent.push_back(measure::threadSeconds() - start);
        std::this_thread::sleep_until(next);
    }
    return measure::median(spent);
}

void TwoProducersBusyInterface(benchmark::State& state) {
    TestHarness harness(240, 320, 96);
    BenchApp app;
    ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
    Services services;
    CDialog host;
    TestHarness::CreateHost(host, RECT{0, 0, 240, 100});
    CObservationToolbar bar;
    bar.Create(&host, CObservationToolbar::kTemplate, CBRS_TOP | WS_VISIBLE, CObservationToolbar::kTemplate);
    const UINT update = RegisterWindowMessage(L"ObsToolbarUpdate_Message");
    double ts = 0, gnss = 0, tsBare = 0, gnssBare = 0;
    int pending = 0;
    for (auto _ : state) {
        std::thread totalStation([&] {
            ts = paced([&](int i) { bar.UpdateTotalStation(shotAt(i), shotAt(i), nullptr, CString()); });
        });
        std::thread receiver([&] { gnss = paced([&](int i) { bar.UpdateGnss(fixAt(i), 1, 0); }); });
        totalStation.join();
        receiver.join();
        // The interface thread was busy the whole second: what waits for it now.
        MSG msg;
        pending = 0;
        while (::PeekMessage(&msg, bar.GetSafeHwnd(), update, update, PM_REMOVE)) {
            if (msg.message == update)
                ++pending;
            else
                ::DispatchMessage(&msg); // a paint, which the queue hands out whatever the filter
        }
        bar.SendMessage(update, 0, 0);
        std::thread bareTotalStation([&] { tsBare = paced([](int i) { formatTotalStation(shotAt(i)); }); });
        std::thread bareReceiver([&] { gnssBare = paced([](int i) { formatGnss(fixAt(i)); }); });
        bareTotalStation.join();
        bareReceiver.join();
    }
    state.counters["pending_posts"] = pending;
    state.counters["ts_us"] = ts * 1e6;
    state.counters["ts_bare_us"] = tsBare * 1e6;
    state.counters["ts_ratio"] = ts / tsBare;
    state.counters["gnss_us"] = gnss * 1e6;
    state.counters["gnss_bare_us"] = gnssBare * 1e6;
    state.counters["gnss_ratio"] = gnss / gnssBare;
    state.counters["ratio_to_limit"] = std::max(ts / tsBare, gnss / gnssBare) / kLimitTimesFormatting;
    if (pending > kMostPending) state.SkipWithError("more than one update waited for the interface");
    bar.DestroyWindow();
    host.DestroyWindow();
}
BENCHMARK(TwoProducersBusyInterface)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
