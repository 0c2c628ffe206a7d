// The point measurement screen on the paths a surveyor waits on. EpochHandling: one epoch through
// the screen's handler (copied out under its mutex, judged and averaged by the engine with the
// grid conversion, the read-out set) late in a 36,000-epoch occupation against the same epoch
// early in a 10-epoch one; the ratio must stay within 1.5 and each epoch under 5 ms
// (late_ms, early_ms, ratio; ratio_to_limit the larger of the two against its limit).
// FanOutLatency: from the manager's fan-out to the end of the handler on the user-interface
// thread, against the same 5 ms an epoch may take (ratio_to_limit from the median), a bare posted
// message beside it (latency_us, bare_us). BubblePaint: the electronic bubble painted into its
// buffer at 320x240 and 800x480, drawn at every epoch, against a 16 ms frame (ratio_to_limit from
// the median), a bare fill of the same buffer beside it (paint_ms, bare_ms).
#include "bench/GnssBenchEpoch.h"
#include "bench/Measure.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/system/RegisteredMessage.h"
#include "program/gnss/G2.h"
#include "program/gnss/screens/CGPSMeasureDlg.h"
#include "program/gnss/screens/CGnssMeasureScreens.h"
#include "program/gnss/screens/G2LevelCtrl.h"
#include "shared-library/appbase/CSTScreenBuffer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kEarly = 10;
constexpr int kLate = 36000;
constexpr int kTimed = 200;
constexpr double kLimitLateToEarly = 1.5;
constexpr double kEpochLimitSeconds = 0.005;
constexpr double kFrameSeconds = 0.016;

void fillEpoch(G2Data& data, int epoch) {
    gnssbench::FillEpoch(data, epoch);
    data.position.fixTime = COleDateTime(2026, 12, 27, 10, 0, 0);
    data.satellites.pdop = 1.4;
    data.satellites.satellitesUsed = 60;
    data.correction.age = 1;
}

// A connected manager with the measurement screens, and its point measurement screen running in
// mode 33 with a tolerance set that never completes; the work runs inside the screen.
struct Occupation {
    Occupation() : manager(&gnssbench::Engine()), screens(manager) {
        auto made = std::make_unique<G2Icon>(manager.Profiles().CurrentProfile(), 0x400001);
        driver = made.get();
        manager.AdoptDriver(std::move(made));
        structProfileG2& p = manager.Profiles().CurrentProfile();
        structToleranceG2& t = p.tolerances[std::size_t(p.selectedTolerance)];
        t.realTime = 1;
        t.observations = kLate * 10;
        t.solution = G2Solution::kFixed;
        t.stdDevHorz = t.stdDevVert = 1.0;
        CGnssScreenServices::Install(&screens);
    }
    ~Occupation() { CGnssScreenServices::Install(nullptr); }
    void run(const std::function<void(CGPSMeasureDlg&)>& work) {
        ModalResponders::AnswerDialogOfClass<CGPSMeasureDlg>([work](CDialog& d) {
            TestHarness::PumpUntilIdle();
            work(static_cast<CGPSMeasureDlg&>(d));
            d.EndDialog(IDCANCEL);
        });
        manager.RunMeasureCommand(CGPSMeasureDlg::kPlain);
    }
    // One epoch as the fan-out hands it over, and its handler run.
    void epoch(int i) {
        fillEpoch(epochData, i);
        manager.OnPositionUpdate(epochData, 1, 0);
        TestHarness::PumpUntilIdle();
    }
    TestHarness harness{240, 320};
    G2 manager;
    CGnssMeasureScreens screens;
    G2Base* driver = nullptr;
    G2Data epochData;
};

double timeEpochs(Occupation& o, int from) {
    const double start = measure::threadSeconds();
    for (int i = 0; i < kTimed; ++i)
        o.epoch(from + i);
    return (measure::threadSeconds() - start) / kTimed;
}

void EpochHandling(benchmark::State& state) {
    Occupation o;
    double early = 0, late = 0;
    o.run([&](CGPSMeasureDlg& d) {
        for (int i = 0; i < kEarly; ++i)
            o.epoch(i);
        for (auto _ : state) {
            early = timeEpochs(o, kEarly);
            for (int i = d.GetStatistics().epochCount; i < kLate; ++i)
                o.epoch(i);
            late = timeEpochs(o, kLate);
            benchmark::DoNotOptimize(d.GetStatistics().epochCount);
        }
    });
    state.counters["early_ms"] = early * 1e3;
    state.counters["late_ms"] = late * 1e3;
    state.counters["ratio"] = late / early;
    state.counters["ratio_to_limit"] = std::max(late / early / kLimitLateToEarly, late / kEpochLimitSeconds);
}
BENCHMARK(EpochHandling)->Iterations(1)->Unit(benchmark::kMillisecond);

void FanOutLatency(benchmark::State& state) {
    Occupation o;
    double latency = 0, bare = 0;
    std::vector<double> latencies;
    int n = 0;
    o.run([&](CGPSMeasureDlg& d) {
        const UINT empty = RegisterWindowMessage(L"GNSS_Measure_Bench_Empty");
        for (auto _ : state) {
            const double start = measure::threadSeconds();
            o.epoch(n);
            latencies.push_back(measure::threadSeconds() - start);
            latency += latencies.back();
            const double bareStart = measure::threadSeconds();
            d.PostMessage(empty, 0, 0);
            TestHarness::PumpUntilIdle();
            bare += measure::threadSeconds() - bareStart;
            ++n;
        }
    });
    state.counters["latency_us"] = latency / n * 1e6;
    state.counters["bare_us"] = bare / n * 1e6;
    state.counters["ratio_to_limit"] = measure::median(latencies) / kEpochLimitSeconds;
}
BENCHMARK(FanOutLatency)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BubblePaint(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    TestHarness harness(w, h);
    CSTScreenBuffer buffer;
    buffer.Create(w, h, RGB(240, 240, 240));
    G2LevelCtrl bubble;
    bubble.m_dTiltX = 0.3;
    bubble.m_dTiltY = -0.2;
    bubble.m_bTiltValid = 1;
    bubble.m_bHeadingValid = 1;
    bubble.m_dHeading = 45;
    bubble.m_bWarning = 1;
    bubble.m_strWarning = L"Magnetic\r\nInterference";
    CDC* dc = buffer.GetDC();
    double paint = 0, bare = 0;
    std::vector<double> paints;
    int n = 0;
    for (auto _ : state) {
        double start = measure::threadSeconds();
        bubble.Draw(*dc, w, h, 0.5);
        paints.push_back(measure::threadSeconds() - start);
        paint += paints.back();
        start = measure::threadSeconds();
        dc->FillSolidRect(0, 0, w, h, RGB(240, 240, 240));
        bare += measure::threadSeconds() - start;
        ++n;
    }
    buffer.ReleaseDC();
    state.counters["paint_ms"] = paint / n * 1e3;
    state.counters["bare_ms"] = bare / n * 1e3;
    state.counters["ratio_to_limit"] = measure::median(paints) / kFrameSeconds;
}
BENCHMARK(BubblePaint)->Args({320, 240})->Args({800, 480})->Unit(benchmark::kMillisecond);

} // namespace
