// The point pattern bar redraws its map preview after every keystroke of the rotation: the typed
// text is read as an angle, the sketch layer is made anew with the base and 500 placed points, and
// the map's frame is drawn at the handheld's size. "of_frame" is the median keystroke over a 16 ms
// frame; it must stay under 1, and ratio_to_limit, the same figure, says so.
#include "Measure.h"
#include "outside/plgraphics/Graphics.h"
#include "program/cogo/CTemplateServices.h"
#include "program/cogo/PointPattern.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/points/CStorePointServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/TypedValue.h"
#include "shared-library/computation/Pnt.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kPatternPoints = 500;
constexpr double kFrameMs = 16.0;
constexpr const char* kSketch = "patterntoolbar";

// The map's model in a window of the handheld's size, reached as the bar reaches the map.
class MapWindow : public CTemplateServices {
public:
    MapWindow(int w, int h) : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)) {
        plg::ResetEngine();
        NDCRegistry::Clear();
        window_ = plg::OpenSegment("/driver/msw/window0");
        plg::SetColor("windows=white, geometry=black");
        plg::SetHandedness("right");
        plg::SetWindowSize(window_, w, h);
        const plg::Key scene = plg::OpenSegment("scene");
        plg::SetCamera({{0, 0, 1000},
                        {0, 0, 0},
                        {0, 1, 0},
                        200,
                        200 * float(h) / float(w),
                        plg::Projection::Orthographic});
        plg::CloseSegment();
        plg::CloseSegment();
        model_.SetSceneKey(scene);
        model_.Reset();
        Install(this);
    }
    ~MapWindow() override {
        Install(nullptr);
        cairo_surface_destroy(surface_);
    }
    void ClearSketch(const char* name) override { model_.ClearSketch(name); }
    plg::Key OpenSketch(const char* name) override { return model_.OpenSketch(name); }
    plg::Key InsertMarker(plg::Key sketch, const Pnt& at, int colourIndex, int size) override {
        return model_.InsertSketchMarker(sketch, &at, colourIndex, "(*)", size, 0, 0);
    }
    void UpdateDisplay() override {
        plg::ControlUpdate(window_, "redraw everything");
        plg::RenderWindow(
            window_, {cairo_image_surface_get_data(surface_), cairo_image_surface_get_width(surface_),
                      cairo_image_surface_get_height(surface_), cairo_image_surface_get_stride(surface_)});
    }

private:
    NDCModel model_;
    plg::Key window_ = 0;
    cairo_surface_t* surface_;
};

// A 25 by 20 grid of points 2 m apart.
std::vector<Pattern> gridPattern() {
    std::vector<Pattern> points;
    for (int i = 0; i < kPatternPoints; ++i)
        points.push_back({2.0 * (i % 25) - 24, 2.0 * (i / 25) - 19, 1, 1});
    return points;
}

void BM_PatternPreviewPerKeystroke(benchmark::State& state) {
    MapWindow map(int(state.range(0)), int(state.range(1)));
    CSurveyUtility& units = CStorePointServices::Current().Utility();
    const std::vector<Pattern> points = gridPattern();
    const Pnt base(0, 0, 100);
    const std::vector<CString> typing = {L"3", L"33", L"33.", L"33.5", L"33.", L"33"};
    std::vector<double> keystrokes;
    size_t key = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        double rotation = 0.0;
        if (typed::Angle(units, typing[key++ % typing.size()], &rotation, false) != typed::Taken::Value)
            rotation = 0.0;
        map.ClearSketch(kSketch);
        pointpattern::DrawMarkers(map.OpenSketch(kSketch), base, points, rotation);
        map.UpdateDisplay();
        keystrokes.push_back(measure::seconds(start) * 1000);
    }
    state.counters["of_frame"] = measure::median(keystrokes) / kFrameMs;
    state.counters["ratio_to_limit"] = measure::median(keystrokes) / kFrameMs;
    state.counters["markers"] = kPatternPoints + 1;
}
BENCHMARK(BM_PatternPreviewPerKeystroke)
    ->ArgNames({"width", "height"})
    ->Args({240, 320})
    ->Args({480, 640})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

} // namespace
