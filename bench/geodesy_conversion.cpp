// Converting positions through the engine: a million WGS84 points to the project grid against a
// bare PROJ loop over the same transformation, one lock a conversion and in one conversion run
// (the batch path), each with its ratio to the bare loop (BM_EngineSingleToBareRatio and
// BM_EngineBatchToBareRatio, within 1.2x); then with a geoid and with a seven-parameter
// calibration, each against PROJ doing the same (its EGM96 grid; its geocentric Helmert) before
// the bare transformation, and two receiver threads contending for the lock over the million
// points against the bare loop over them on one thread, each within 2x; and filling the largest
// group's system choice (cold: every system set up afresh; warm: from the library's cache), the
// answer to a tap, within 100 ms of the thread's processor time. ratio_to_limit is at most 1
// within the limit, from the medians.
#include "Measure.h"
#include "outside/plmap/CsMap.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/TestHarness.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeodesyServices.h"
#include "tests/support/GeoidFiles.h"

#include <benchmark/benchmark.h>
#include <proj.h>
#include <proj_experimental.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kPoints = 1000000;
constexpr double kLimitTimesBare = 1.2;
constexpr double kLimitTimesOutside = 2.0; // against PROJ doing the same work
constexpr double kTapSeconds = 0.100;

struct Points {
    std::vector<double> lat, lon, h;
};

// Scattered over UTM zone 11 north.
const Points& points() {
    static const Points all = [] {
        Points p;
        std::uint32_t seed = 12345;
        const auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return double(seed) / 4294967296.0;
        };
        for (std::size_t i = 0; i < kPoints; ++i) {
            p.lat.push_back(32.0 + 16.0 * next());
            p.lon.push_back(-120.0 + 6.0 * next());
            p.h.push_back(100.0 * next());
        }
        return p;
    }();
    return all;
}

// NGS's .bin layout written from PROJ's egm96_15.gtx.
bool writeGeoid(const std::filesystem::path& to) {
    const auto grid = geodesytest::ReadGtx(geodesytest::kEgm96);
    if (!grid) return false;
    geodesytest::WriteNgsBin(*grid, to);
    return std::filesystem::exists(to);
}

// One engine over a mapping folder of its own, set up for "UTM83-11".
CGPSPosition& engine() {
    static CGPSPosition* position = [] {
        // Removed with its geoid when the benchmark ends.
        static const measure::BenchFolder folder("geodesy-bench-");
        const std::filesystem::path& root = folder.path();
        std::filesystem::create_directories(root / "mapping");
        writeGeoid(root / "mapping" / "egm96.bin");
        auto* made = new CGPSPosition();
        made->CheckDictionary(L"Benchmark");
        return made;
    }();
    return *position;
}

void setUp(int kind) {
    CString error;
    if (!engine().SetCoordSys(L"UTM83-11", kind, L"egm96.bin", &error)) std::abort();
}

// The transformation the library prepares for LL84 -> UTM83-11.
PJ* bareTransformation(PJ_CONTEXT* ctx) {
    const auto crs = [ctx](const char* code) {
        PJ* flat = proj_create(ctx, code);
        PJ* promoted = proj_crs_promote_to_3D(ctx, nullptr, flat);
        proj_destroy(flat);
        return promoted;
    };
    PJ* from = crs("EPSG:4326");
    PJ* to = crs("EPSG:26911");
    PJ* raw = proj_create_crs_to_crs_from_pj(ctx, from, to, nullptr, nullptr);
    PJ* normal = proj_normalize_for_visualization(ctx, raw);
    proj_destroy(raw);
    proj_destroy(from);
    proj_destroy(to);
    return normal;
}

// The bare loop: PROJ's own prepared transformation over copies of the points, one call a point,
// after a first step of PROJ's own on each point when one is given (a pipeline from degrees to
// degrees, longitude first).
class BareProjLoop {
public:
    explicit BareProjLoop(const char* firstStep = nullptr)
        : ctx_(proj_context_create()), op_(bareTransformation(ctx_)),
          first_(firstStep ? proj_create(ctx_, firstStep) : nullptr) {
        if (!op_ || (firstStep && !first_)) std::abort();
    }
    ~BareProjLoop() {
        proj_destroy(first_);
        proj_destroy(op_);
        proj_context_destroy(ctx_);
    }
    BareProjLoop(const BareProjLoop&) = delete;
    BareProjLoop& operator=(const BareProjLoop&) = delete;

    // The points from begin to end (all by default).
    void Run(std::size_t begin = 0, std::size_t end = kPoints) {
        const Points& p = points();
        const std::size_t bytes = (end - begin) * sizeof(double);
        std::memcpy(&x_[begin], &p.lon[begin], bytes);
        std::memcpy(&y_[begin], &p.lat[begin], bytes);
        std::memcpy(&z_[begin], &p.h[begin], bytes);
        for (std::size_t i = begin; i < end; ++i) {
            if (first_) transform(first_, i);
            transform(op_, i);
        }
        benchmark::DoNotOptimize(x_.data());
    }

private:
    void transform(PJ* op, std::size_t i) {
        proj_trans_generic(op, PJ_FWD, &x_[i], sizeof(double), 1, &y_[i], sizeof(double), 1, &z_[i],
                           sizeof(double), 1, nullptr, 0, 0);
    }

    PJ_CONTEXT* ctx_;
    PJ* op_;
    PJ* first_;
    std::vector<double> x_ = std::vector<double>(kPoints), y_ = x_, z_ = x_;
};

// Every point through the engine: one lock a conversion as a receiver thread takes it, or the
// batch path, one conversion run over the points as the engine's batch callers hold it.
class EngineLoop {
public:
    explicit EngineLoop(bool batch) : batch_(batch) {}
    void Run(std::size_t begin = 0, std::size_t end = kPoints) {
        const Points& p = points();
        CGPSPosition& converter = engine();
        std::optional<CGPSPosition::ConversionRun> run;
        if (batch_) run.emplace(&converter);
        for (std::size_t i = begin; i < end; ++i)
            converter.GeodeticToGrid(p.lat[i], p.lon[i], p.h[i], &n_[i], &e_[i], &z_[i]);
        benchmark::DoNotOptimize(n_.data());
    }

private:
    bool batch_;
    std::vector<double> n_ = std::vector<double>(kPoints), e_ = n_, z_ = n_;
};

// The engine against the bare loop over the million points, the two taking turns slice by slice
// so that both see the same load of a shared machine, on the thread's processor time: the
// medians of their times and the engine's ratio to the bare loop, against the limit.
// The medians of the bare loop's and the engine's runs over the million points, their ratio and
// that ratio over the limit.
void putRatio(benchmark::State& state, const std::vector<double>& bareTimes, const char* oursName,
              const std::vector<double>& oursTimes, const char* ratioName, double limit) {
    const double bareMedian = measure::median(bareTimes), oursMedian = measure::median(oursTimes);
    state.counters["bare_ms"] = bareMedian * 1e3;
    state.counters[oursName] = oursMedian * 1e3;
    state.counters[ratioName] = oursMedian / bareMedian;
    state.counters["ratio_to_limit"] = oursMedian / bareMedian / limit;
    state.SetItemsProcessed(std::int64_t(state.iterations() * kPoints));
}

void engineToBare(benchmark::State& state, BareProjLoop& bare, EngineLoop& engineLoop, double limit) {
    constexpr std::size_t kSlices = 20;
    std::vector<double> bareTimes, engineTimes;
    for (auto _ : state) {
        double bareSeconds = 0, engineSeconds = 0;
        for (std::size_t slice = 0; slice < kSlices; ++slice) {
            const std::size_t begin = slice * kPoints / kSlices, end = (slice + 1) * kPoints / kSlices;
            double start = measure::threadSeconds();
            bare.Run(begin, end);
            bareSeconds += measure::threadSeconds() - start;
            start = measure::threadSeconds();
            engineLoop.Run(begin, end);
            engineSeconds += measure::threadSeconds() - start;
        }
        bareTimes.push_back(bareSeconds);
        engineTimes.push_back(engineSeconds);
    }
    putRatio(state, bareTimes, "engine_ms", engineTimes, "ratio", limit);
}

// ratio_to_limit is at most 1 within 1.2 times the bare loop, one lock a conversion as a receiver
// thread takes it or in one run as the batch callers hold it.
void engineToBareRatio(benchmark::State& state, bool batch) {
    setUp(CGPSPosition::kEllipsoidWgs84);
    BareProjLoop bare;
    EngineLoop engineLoop(batch);
    engineToBare(state, bare, engineLoop, kLimitTimesBare);
}

void BM_EngineBatchToBareRatio(benchmark::State& state) {
    engineToBareRatio(state, true);
}
BENCHMARK(BM_EngineBatchToBareRatio)->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_EngineSingleToBareRatio(benchmark::State& state) {
    engineToBareRatio(state, false);
}
BENCHMARK(BM_EngineSingleToBareRatio)->Unit(benchmark::kMillisecond)->Iterations(9);

// Ellipsoid heights to heights above EGM96, PROJ's own grid of the geoid the engine reads.
const std::string kGeoidStep = "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
                               "+step +proj=vgridshift +multiplier=-1 +grids=" +
                               geodesytest::kEgm96.string() +
                               " +step +proj=unitconvert +xy_in=rad +xy_out=deg";

void BM_EngineToGridWithGeoid(benchmark::State& state) {
    setUp(CGPSPosition::kGeoidModel);
    BareProjLoop bare(kGeoidStep.c_str());
    EngineLoop engineLoop(false);
    engineToBare(state, bare, engineLoop, kLimitTimesOutside);
}
BENCHMARK(BM_EngineToGridWithGeoid)->Unit(benchmark::kMillisecond)->Iterations(5);

// A seven-parameter Helmert through geocentric coordinates, as the calibration applies it.
class HelmertServices : public CGeodesyServices {
public:
    void ApplyHelmert(double& lat, double& lon, double& h, int inverse) override {
        double x, y, z;
        if (engine().GeodeticToXyz(lat, lon, h, &x, &y, &z) == CGPSPosition::kFailed) return;
        const double sign = inverse ? -1.0 : 1.0, s = 1.0 + sign * 1.5e-6;
        const double rx = sign * 4.8e-7, ry = sign * -1.4e-7, rz = sign * 2.9e-7;
        const double x2 = sign * 0.5 + s * (x - rz * y + ry * z);
        const double y2 = sign * -0.3 + s * (rz * x + y - rx * z);
        const double z2 = sign * 0.8 + s * (-ry * x + rx * y + z);
        engine().XyzToGeodetic(x2, y2, z2, &lat, &lon, &h);
    }
};

// The same Helmert through PROJ's geocentric steps (rotations in arc seconds, scale in ppm).
const char* const kHelmertStep =
    "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cart +ellps=WGS84 "
    "+step +proj=helmert +x=0.5 +y=-0.3 +z=0.8 +rx=0.0990 +ry=-0.0289 +rz=0.0598 +s=1.5 "
    "+convention=position_vector +step +inv +proj=cart +ellps=WGS84 "
    "+step +proj=unitconvert +xy_in=rad +xy_out=deg";

void BM_EngineToGridWithCalibration(benchmark::State& state) {
    setUp(CGPSPosition::kEllipsoidWgs84);
    HelmertServices helmert;
    CGeodesyServices::Install(&helmert);
    BareProjLoop bare(kHelmertStep);
    EngineLoop engineLoop(false);
    engineToBare(state, bare, engineLoop, kLimitTimesOutside);
    CGeodesyServices::Install(nullptr);
}
BENCHMARK(BM_EngineToGridWithCalibration)->Unit(benchmark::kMillisecond)->Iterations(5);

// Two receiver threads converting half the points each at once through the engine's lock, on the
// wall clock from their start to the end of both, against the bare loop over all the points on
// one thread in the same iteration (wall clock too: contention is time lost waiting).
void BM_TwoThreadsContending(benchmark::State& state) {
    setUp(CGPSPosition::kEllipsoidWgs84);
    BareProjLoop bare;
    EngineLoop first(false), second(false);
    std::vector<double> bareTimes, threadTimes;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bare.Run();
        bareTimes.push_back(measure::seconds(start));
        start = std::chrono::steady_clock::now();
        std::thread one([&] { first.Run(0, kPoints / 2); });
        std::thread other([&] { second.Run(kPoints / 2, kPoints); });
        one.join();
        other.join();
        threadTimes.push_back(measure::seconds(start));
    }
    putRatio(state, bareTimes, "two_threads_ms", threadTimes, "x_bare", kLimitTimesOutside);
}
BENCHMARK(BM_TwoThreadsContending)->Unit(benchmark::kMillisecond)->Iterations(5);

void fillLargestGroup(benchmark::State& state, bool cold) {
    engine();
    TestHarness harness(240, 320);
    CDialog host;
    TestHarness::CreateHost(host);
    CComboBox combo;
    combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(5, 5, 230, 25), &host, 300);
    int group = 0;
    char name[48], description[64];
    for (int i = 0; CS_csGrpEnum(i, name, 48, description, 64) > 0; ++i)
        if (std::strcmp(name, "UTM84") == 0) group = i;
    std::vector<double> fills;
    for (auto _ : state) {
        if (cold) CS_csCacheFlush();
        const double start = measure::threadSeconds();
        engine().FillSystemCombo(&combo, group, L"UTM84-11N", nullptr);
        fills.push_back(measure::threadSeconds() - start);
    }
    state.counters["systems"] = combo.GetCount();
    state.counters["fill_ms"] = measure::median(fills) * 1e3;
    state.counters["ratio_to_limit"] = measure::median(fills) / kTapSeconds;
    host.DestroyWindow();
    setUp(CGPSPosition::kEllipsoidWgs84);
}

void BM_FillLargestGroupCold(benchmark::State& state) {
    fillLargestGroup(state, true);
}
BENCHMARK(BM_FillLargestGroupCold)->Unit(benchmark::kMillisecond);

void BM_FillLargestGroupWarm(benchmark::State& state) {
    fillLargestGroup(state, false);
}
BENCHMARK(BM_FillLargestGroupWarm)->Unit(benchmark::kMillisecond);

} // namespace
