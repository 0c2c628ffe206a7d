// The texts every grid cell, report line and export field shows (a 50,000-point export with six
// columns is 300,000 calls), and the typed-entry parser on the longest entries a field holds.
// ratio_to_limit is the mean call of the run on the thread's processor clock (timed whole: the
// clock would swamp a call of 100 ns) over the surveyor's wait, at most 1 within it: for a text,
// its share of the 1 s such an export over a whole large project may take; for an entry, the
// 16 ms of the key press that ends it.
#include "Measure.h"
#include "program/survey/CParseEngine.h"
#include "program/survey/CSurveyUtility.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace {

constexpr double kExportCalls = 300000;
constexpr double kTextSeconds = 1.0 / kExportCalls;
constexpr double kKeySeconds = 0.016;

// Runs the body once an iteration; the mean call over the limit.
template <class Body> void timeRun(benchmark::State& state, double limitSeconds, Body&& body) {
    const double start = measure::threadSeconds();
    for (auto _ : state)
        body();
    const double mean = (measure::threadSeconds() - start) / double(std::max<int64_t>(state.iterations(), 1));
    state.SetItemsProcessed(state.iterations());
    state.counters["ratio_to_limit"] = mean / limitSeconds;
}

class BenchApp : public CQVBaseApp {
public:
    int IsLanguageEnglish() const override { return 1; }
};

// A small project: points "1" to "9" on a circle.
struct BenchPoint {
    double east;
    double north;
};

class BenchPoints : public CSurveyUtilityServices {
public:
    BenchPoints() {
        for (int i = 1; i <= 9; ++i)
            points_[std::to_wstring(i)] = {100.0 * std::sin(i), 100.0 * std::cos(i)};
        CSurveyUtilityServices::Install(this);
    }
    ~BenchPoints() override { CSurveyUtilityServices::Install(nullptr); }
    CgPoint* GetPoint(const CString& id) override {
        const auto it = points_.find(id.str());
        return it == points_.end() ? nullptr : reinterpret_cast<CgPoint*>(&it->second);
    }
    double Direction(const CgPoint* from, const CgPoint* to) override {
        const double azimuth =
            std::atan2(of(to).east - of(from).east, of(to).north - of(from).north) * 57.29578;
        return azimuth < 0.0 ? azimuth + 360.0 : azimuth;
    }
    double Distance(const CgPoint* from, const CgPoint* to) override {
        return std::hypot(of(to).east - of(from).east, of(to).north - of(from).north);
    }

private:
    static const BenchPoint& of(const CgPoint* point) { return *reinterpret_cast<const BenchPoint*>(point); }
    std::map<std::wstring, BenchPoint> points_;
};

struct Fixture {
    BenchApp app;
    BenchPoints points;
    CSurveyUtility util;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Length codes 1 (metres), 2 (feet) and 3 (feet, inches and sixteenths).
void BM_FormatLength(benchmark::State& state) {
    CSurveyUtility& util = fixture().util;
    const int to = int(state.range(0));
    double value = 1234.5678;
    timeRun(state, kTextSeconds, [&] {
        benchmark::DoNotOptimize(util.FormatUnitLen(value, 0, 1, to, 3));
        value += 0.0137;
    });
}
BENCHMARK(BM_FormatLength)->Arg(1)->Arg(2)->Arg(3);

void BM_FormatStation(benchmark::State& state) {
    CSurveyUtility& util = fixture().util;
    double value = 1234.5678;
    timeRun(state, kTextSeconds, [&] {
        benchmark::DoNotOptimize(util.FormatUnitLen(value, 1, 1, 1, 3));
        value += 0.0137;
    });
}
BENCHMARK(BM_FormatStation);

// Angle codes 6 (degrees), 8 (DMS, whole seconds), 9 (latitude) and 12 (gons), as directions.
void BM_FormatAngle(benchmark::State& state) {
    CSurveyUtility& util = fixture().util;
    const int to = int(state.range(0));
    double value = 12.3456789;
    timeRun(state, kTextSeconds, [&] {
        benchmark::DoNotOptimize(util.FormatUnitAng(value, 1, 6, to, -1));
        value += 0.7919;
    });
}
BENCHMARK(BM_FormatAngle)->Arg(6)->Arg(8)->Arg(9)->Arg(12);

void BM_FormatBearing(benchmark::State& state) {
    CSurveyUtility& util = fixture().util;
    util.SetDirection(2, 0);
    double value = 12.3456789;
    timeRun(state, kTextSeconds, [&] {
        benchmark::DoNotOptimize(util.FormatUnitAng(value, 1, 6, 8, 2));
        value += 0.7919;
    });
    util.SetDirection(0, 0);
}
BENCHMARK(BM_FormatBearing);

// Typical entries, and 60-character entries full of ".." and operators, readable or not.
void BM_ParseEntry(benchmark::State& state) {
    static const wchar_t* const entries[] = {
        L"12.3456",
        L"5'6 1/2\"",
        L"1..2..3+12.5",
        L"1..2..3..4..5..6..7..8..9..1..2..3..4..5+6..7..8..9..1..2..3",
        L"1+2..3-4..5*6..7/8..9+1..2-3..4*5..6/7..8+9..1-2..3*4..5/6.",
    };
    CSurveyUtility& util = fixture().util;
    const CString entry = entries[state.range(0)];
    size_t chains = 0;
    timeRun(state, kKeySeconds, [&] {
        CParseEngine engine(util);
        double value = 0.0;
        benchmark::DoNotOptimize(engine.ParseDistance(entry, value, nullptr, 0, 0, true, true));
        chains = engine.ChainCount();
    });
    state.counters["chars"] = double(entry.GetLength());
    state.counters["chains"] = double(chains);
}
BENCHMARK(BM_ParseEntry)->DenseRange(0, 4);

} // namespace
