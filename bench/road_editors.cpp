// The road editors a surveyor waits on. Filling the alignment editor's element list reckons every
// element's start and end station and every equation's back station: for 1,000 elements and 30
// equations it should cost no more than twice one walk over the elements (back stations once,
// in station order, never per row); prints ratio_to_limit (limit 2). Redrawing the profile
// editor's graph of 1,000 PVIs should take under 20 ms; prints ratio_to_limit (limit 20 ms).
#include "Measure.h"
#include "platform/framework/TestHarness.h"
#include "program/app/CQuovaleApp.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/drawing/NDCView.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "program/roads/CProfileEditor.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/ParaCurve.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kElements = 1000;
constexpr int kEquations = 30;
constexpr int kPVIs = 1000;
constexpr double kRedrawLimitSeconds = 0.020;

// 1,000 lines of 10 m heading north-east and 30 equations spread along them, added out of order.
void buildAlignment(AlignmentQV& alignment) {
    alignment.setStaStart(1000.0);
    auto* geometry = static_cast<CoordGeomQV*>(alignment.CoordGeoms().GetFirst());
    for (int i = 0; i < kElements; ++i)
        geometry->AddLine(Pnt(i * 7.0, i * 7.0, 0), Pnt((i + 1) * 7.0, (i + 1) * 7.0, 0));
    for (int k = kEquations - 1; k >= 0; --k) {
        auto* equation = new StaEquation(alignment.staequation());
        equation->setStaInternal(1000.0 + (k + 1) * 300.0 + 0.5);
        equation->setStaAhead(5000.0 + k * 1000.0);
        alignment.staequation()->AddStaEquation(equation);
    }
}

void BM_ElementListStations(benchmark::State& state) {
    AlignmentQV alignment;
    buildAlignment(alignment);
    std::vector<double> fill, walk;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto entries = alignment.CollectElementsByStation();
        benchmark::DoNotOptimize(entries.data());
        fill.push_back(measure::seconds(start));
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(alignment.GetLength());
        walk.push_back(measure::seconds(start));
        state.ResumeTiming();
    }
    state.counters["rows"] = double(kElements + kEquations);
    state.counters["ratio_to_limit"] = measure::median(fill) / measure::median(walk) / 2.0;
}
BENCHMARK(BM_ElementListStations)->Unit(benchmark::kMicrosecond);

class BenchApp : public CQuovaleApp {
public:
    StkManagerBase stake;

protected:
    void InstantiateStakeManager() override { m_pStakeManager = &stake; }
};

class MapHost : public CDialog {};

// A profile of 1,000 elements along a 10 km alignment: a parabola of 6 m at every other one.
ProfAlignQV* buildProfile(AlignmentQV& alignment) {
    auto* geometry = static_cast<CoordGeomQV*>(alignment.CoordGeoms().GetFirst());
    alignment.setStaStart(0.0);
    geometry->AddLine(Pnt(0, 0, 0), Pnt(0, 10000, 0));
    auto* container = new Profile(&alignment.Profiles());
    alignment.Profiles().Adopt(L"P", container);
    auto* profile = new ProfAlignQV(&container->ProfAligns());
    profile->setName(L"FG");
    container->ProfAligns().Adopt(L"FG", profile);
    for (int i = 0; i < kPVIs; ++i) {
        VerticalElement* element = nullptr;
        if (i % 2 && i + 1 < kPVIs) {
            auto* curve = new ParaCurve(profile);
            curve->setLength(6.0);
            element = curve;
        } else {
            element = new PVI(profile);
        }
        element->setStation(i * 10.0);
        element->setElevation(100.0 + (i % 2 ? 0.5 : 0.0));
        profile->PVIElements().AddTail(element);
    }
    return profile;
}

void BM_ProfileGraphRedraw(benchmark::State& state) {
    TestHarness harness(240, 320, 96);
    plg::ResetEngine();
    NDCRegistry::Clear();
    MapHost host;
    TestHarness::CreateHost(host, RECT{0, 0, 240, 320});
    BenchApp app;
    app.Settings().firstLoadLanguage = 0;
    app.GetNDCModel()->Reset();
    app.CreateMapView(host.GetSafeHwnd());
    app.SetStarted(1);
    AlignmentQV alignment;
    ProfAlignQV* profile = buildProfile(alignment);
    CProfileEditor editor;
    editor.ShowModeless(1);
    editor.SetProfile(&alignment, profile, nullptr);
    TestHarness::PumpUntilIdle();
    std::vector<double> redraws;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        editor.DrawProfile();
        TestHarness::PumpUntilIdle();
        redraws.push_back(measure::seconds(start));
    }
    editor.DestroyModeless();
    app.SetStarted(0);
    state.counters["elements"] = double(kPVIs);
    state.counters["ratio_to_limit"] = measure::median(redraws) / kRedrawLimitSeconds;
}
BENCHMARK(BM_ProfileGraphRedraw)->Unit(benchmark::kMillisecond);

} // namespace
