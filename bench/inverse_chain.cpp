// The inverse tool bar on a chain of 100 legs: each new leg resolves the fields, reports every leg
// of the chain again in its ground and grid blocks and appends what is new to the COGO history
// file. ratio_to_limit (and "of_frame") is the slowest new leg over a 16 ms frame, at most 1
// within it, on the thread's processor clock; one_leg_ms is a chain of one leg reported and
// appended alone in the same iteration, the least a new leg costs.
#include "Measure.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/cogo/CCogoServices.h"
#include "program/cogo/CInverseToolbar.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
        Install(this);
    }
    ~ChainPoints() override { Install(nullptr); }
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

// The fields resolved on a new leg to the point named to, in milliseconds.
double resolveLeg(CInverseToolbar& bar, int to) {
    const double start = measure::threadSeconds();
    bar.SetFieldText(CInverseToolbar::kTo, CString(std::to_wstring(to).c_str()));
    bar.ResolveFields();
    return (measure::threadSeconds() - start) * 1000;
}

void BM_InverseNewLegOfChain(benchmark::State& state) {
    openTexts();
    ChainPoints points;
    HistoryFile history;
    std::vector<double> legs, oneLeg;
    for (auto _ : state) {
        CInverseToolbar bar;
        bar.SetFieldText(CInverseToolbar::kFrom, L"1");
        bar.ResolveFields();
        legs.clear();
        for (int i = 2; i <= kLegs + 1; ++i)
            legs.push_back(resolveLeg(bar, i));
        CInverseToolbar alone;
        alone.SetFieldText(CInverseToolbar::kFrom, L"1");
        alone.ResolveFields();
        oneLeg.push_back(resolveLeg(alone, 2));
    }
    const double ofFrame = *std::max_element(legs.begin(), legs.end()) / kFrameMs;
    state.counters["median_leg_ms"] = measure::median(legs);
    state.counters["one_leg_ms"] = measure::median(oneLeg);
    state.counters["of_frame"] = ofFrame;
    state.counters["ratio_to_limit"] = ofFrame;
}
BENCHMARK(BM_InverseNewLegOfChain)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
