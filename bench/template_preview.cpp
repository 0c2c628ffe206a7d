// The road template editor redraws its cross-section preview at every step of its station
// slider. For a template of 30 zones (15 a side) one step should fit a 16 ms frame; prints
// ratio_to_limit (limit 1) and, beside it, the step against a bare redraw of the same preview.
#include "Measure.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/TestHarness.h"
#include "program/app/CQuovaleApp.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/Alignments.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/GradeModelCollectionQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/ZonesQV.h"
#include "program/roads/CTemplateTool.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/Zone.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kZonesASide = 15;
constexpr double kFrameSeconds = 0.016;

class BenchApp : public CQuovaleApp {
public:
    StkManagerBase stake;

protected:
    void InstantiateStakeManager() override { m_pStakeManager = &stake; }
};

class MapHost : public CDialog {};

// A 1 km road whose zones widen and steepen along it, so every station draws a new section.
GradeSurfaceQV* buildTemplate(LXDocQV& doc) {
    auto* group = new Alignments(&doc.GetAlignments());
    group->setName(L"Roads");
    doc.GetAlignments().Adopt(L"Roads", group);
    auto* alignment = new AlignmentQV();
    alignment->AddToGroup(*group, L"Main");
    alignment->setStaStart(0.0);
    static_cast<CoordGeomQV*>(alignment->CoordGeoms().GetFirst())->AddLine(Pnt(0, 0, 0), Pnt(0, 1000, 0));
    auto* model = new GradeModelQV(&doc.GetGradeModels());
    doc.GetGradeModels().AddTail(model);
    auto* road = new GradeSurfaceQV(&model->GetGradeSurfaces());
    road->setName(L"Road");
    road->setAlignmentRef(L"Main");
    model->GetGradeSurfaces().Adopt(L"Road", road);
    for (int side : {ZonesQV::kLeft, ZonesQV::kRight}) {
        auto* set = new ZonesQV(road);
        set->setSide(side);
        for (int i = 0; i < kZonesASide; ++i) {
            auto* zone = new Zone(set);
            zone->setPriority((i + 1) * 1000);
            zone->setStaStart(0.0);
            zone->setStaEnd(1000.0);
            zone->setStartWidth(1.0 + i * 0.1);
            zone->setEndWidth(2.0 + i * 0.2);
            zone->setStartVertType(EnumZoneVertType::kSlope);
            zone->setEndVertType(EnumZoneVertType::kSlope);
            zone->setStartVertValue(-2.0 - i);
            zone->setEndVertValue(-4.0 - i);
            set->zone().AddTail(zone);
        }
        road->GetTemplates().AddTail(set);
    }
    return road;
}

void BM_TemplatePreviewSliderStep(benchmark::State& state) {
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
    LXDocQV doc;
    GradeSurfaceQV* road = buildTemplate(doc);
    CTemplateTool tool;
    tool.ShowModeless(1);
    tool.Init(road, nullptr);
    tool.SetStationMode(1);
    TestHarness::Tap(&tool, CTemplateTool::kPreviewToggle);
    TestHarness::PumpUntilIdle();
    CWnd* slider = tool.GetDlgItem(CTemplateTool::kSlider);
    std::vector<double> steps, bare;
    int position = 0;
    for (auto _ : state) {
        position = (position + 7) % 1000;
        auto start = std::chrono::steady_clock::now();
        slider->SendMessage(TBM_SETPOS, TRUE, position);
        tool.OnHScroll(TB_THUMBTRACK);
        TestHarness::PumpUntilIdle();
        steps.push_back(measure::seconds(start));
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        tool.Preview().Redraw();
        TestHarness::PumpUntilIdle();
        bare.push_back(measure::seconds(start));
        state.ResumeTiming();
    }
    tool.DestroyModeless();
    app.SetStarted(0);
    state.counters["zones"] = double(2 * kZonesASide);
    state.counters["to_bare_redraw"] = measure::median(steps) / measure::median(bare);
    state.counters["ratio_to_limit"] = measure::median(steps) / kFrameSeconds;
}
BENCHMARK(BM_TemplatePreviewSliderStep)->Unit(benchmark::kMillisecond);

} // namespace
