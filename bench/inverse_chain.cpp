// The inverse tool bar on a chain of 100 legs: each new leg resolves the fields, reports every leg
// of the chain again in its ground and grid blocks and appends what is new to the COGO history
// file. "of_frame" is the slowest new leg over a 16 ms frame and must stay under 1; the bare
// baseline reports and appends one leg alone.
#include "Measure.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/cogo/CCogoServices.h"
#include "program/cogo/CInverseToolbar.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kLegs = 100;
constexpr double kFrameMs = 16.0;

// A traverse of 101 points around a circle, found by name.
class ChainPoints : public CSurveyUtilityServices {
public:
    ChainPoints() {
        for (int i = 0; i <= kLegs; ++i) {
            auto p = std::make_unique<CgPoint>();
            p->setName(CString(std::to_wstring(i + 1).c_str()));
            const double a = i * 2 * 3.14159265358979 / kLegs;
            p->setEasting(5000 + 200 * std::sin(a));
            p->setNorthing(5000 + 200 * std::cos(a));
            p->setElevation(100 + i * 0.1);
            points_[p->getName().utf8()] = std::move(p);
        }
        Set(this);
    }
    ~ChainPoints() override { Set(nullptr); }
    CgPoint* GetPoint(const CString& id) override {
        auto found = points_.find(id.utf8());
        return found == points_.end() ? nullptr : found->second.get();
    }

private:
    std::map<std::string, std::unique_ptr<CgPoint>> points_;
};

// The history appended to a file as the application does.
class HistoryFile : public CCogoServices {
public:
    HistoryFile()
        : path_(std::filesystem::temp_directory_path() / ("inverse-bench-" + std::to_string(getpid()))) {
        Install(this);
    }
    ~HistoryFile() override {
        Install(nullptr);
        std::filesystem::remove(path_);
    }
    void AppendCogoHistory(const CString& text) override {
        std::ofstream out(path_, std::ios::binary | std::ios::app);
        out << text.utf8() << "\r\n";
    }

private:
    std::filesystem::path path_;
};

void openTexts() {
    ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
}

void BM_InverseNewLegOfChain(benchmark::State& state) {
    openTexts();
    ChainPoints points;
    HistoryFile history;
    std::vector<double> legs;
    for (auto _ : state) {
        CInverseToolbar bar;
        bar.SetFieldText(CInverseToolbar::kFrom, L"1");
        bar.ResolveFields();
        legs.clear();
        for (int i = 2; i <= kLegs + 1; ++i) {
            const auto start = std::chrono::steady_clock::now();
            bar.SetFieldText(CInverseToolbar::kTo, CString(std::to_wstring(i).c_str()));
            bar.ResolveFields();
            legs.push_back(measure::seconds(start) * 1000);
        }
    }
    state.counters["median_leg_ms"] = measure::median(legs);
    state.counters["of_frame"] = *std::max_element(legs.begin(), legs.end()) / kFrameMs;
}
BENCHMARK(BM_InverseNewLegOfChain)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InverseOneLegBaseline(benchmark::State& state) {
    openTexts();
    ChainPoints points;
    HistoryFile history;
    std::vector<double> legs;
    for (auto _ : state) {
        CInverseToolbar bar;
        bar.SetFieldText(CInverseToolbar::kFrom, L"1");
        bar.ResolveFields();
        const auto start = std::chrono::steady_clock::now();
        bar.SetFieldText(CInverseToolbar::kTo, L"2");
        bar.ResolveFields();
        legs.push_back(measure::seconds(start) * 1000);
    }
    state.counters["median_leg_ms"] = measure::median(legs);
}
BENCHMARK(BM_InverseOneLegBaseline)->Unit(benchmark::kMillisecond);

} // namespace
