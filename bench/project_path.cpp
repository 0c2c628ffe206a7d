// The whole path a surveyor waits on when a project is chosen, at 10^4, 10^5 and 10^6 points: the
// application with its map on a 480x640 screen (started once), the project opened, its first map
// frame drawn with every point's name and the project closed, against a bare Cairo frame of the
// same points with their names in the map's label font, the two interleaved in each iteration and
// timed on the thread's processor clock.
// The map labels points by their names as it does by default, with the level-of-detail limit
// off: at these densities it would leave a whole-project frame without a name. The open's own
// redraw is held back so that the frame timed is the only one, fitted to the points.
// x_bare is the whole path over the bare frame, from the medians: ratio_to_limit is at most 1
// within 3 times the bare frame. close_to_open is the close over the open (at most 0.1); peak_mb is the
// process's peak resident size from the open to the first frame and open_peak_mb how far that peak lies above
// the resident size before the open, x_table the open's peak over the point table's size on disk (at most 1.0
// at 10^6 points, memory_to_limit at most 1), and open_bytes_per_point what the resident size grew by from
// before the open to the first frame, at its most.
#include "Measure.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/TestHarness.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/app/ProgramHeap.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/drawing/NDCView.h"
#include "program/projectmodel/CgPointsQV.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

// Point i of a project: a grid 1000 points wide, a metre apart.
double eastingOf(long i) {
    return 1000.0 + double(i % 1000);
}
double northingOf(long i) {
    return 5000.0 + double(i / 1000);
}

const measure::BenchFolder& folder() {
    static const measure::BenchFolder made("pl-bench-project-path-");
    return made;
}

class PathApp : public CQuovaleApp {};

// The application with its map view on the headless screen, made once.
struct Program {
    Program() {
        // As the program's start does, first.
        ConfigureProgramHeap();
        folder();
        plg::ResetEngine();
        NDCRegistry::Clear();
        TestHarness::CreateHost(host, RECT{0, 0, 480, 640});
        TestHarness::PumpUntilIdle();
        model = app.GetNDCModel();
        model->Reset();
        view = app.CreateMapView(host.GetSafeHwnd());
        app.Settings().labelLod = 0;
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
    }
    TestHarness harness{480, 640, 96};
    CDialog host;
    PathApp app;
    NDCModel* model = nullptr;
    NDCView* view = nullptr;
};

constexpr double kPeakOverTable = 1.0;
constexpr double kLimitTimesBare = 3.0;
constexpr long kMillion = 1000000;

std::filesystem::path tableOf(long count) {
    const std::string name = "P" + std::to_string(count);
    return folder().path() / "QV Projects" / name / (name + ".dbf");
}

// The project folder with its INI file and a point table of count points, made once.
CString project(long count) {
    static std::map<long, CString> made;
    if (auto found = made.find(count); found != made.end()) return found->second;
    const std::string name = "P" + std::to_string(count);
    const CString project = CString((L"\\QV Projects\\P" + std::to_wstring(count)).c_str());
    const auto host = folder().path() / "QV Projects" / name;
    std::filesystem::create_directories(host);
    std::ofstream(host / (name + ".ini")) << "[VERSION]\nVersionNumber=1\n";
    CgPointsQV group(nullptr);
    group.OpenTable(project + L"\\" + CString::FromUtf8(name) + L".dbf");
    group.SetFlushImmediate(0);
    for (long i = 1; i <= count; ++i) {
        auto* point = new CgPoint(&group);
        point->setName(CString(std::to_wstring(i).c_str()));
        point->setEasting(eastingOf(i));
        point->setNorthing(northingOf(i));
        point->setElevation(100.0);
        point->setCode(L"TREE");
        group.StorePoint(point, 0, 1);
    }
    group.SetFlushImmediate(1);
    group.GetTable().DBClose();
    made[count] = project;
    return project;
}

// The floor: the points fitted to a 480x640 frame, each a cross with its name beside it in the
// map's label font of labelPoints points on a 96 dpi screen.
double bareFrame(long count, int labelPoints) {
    const double start = measure::threadSeconds();
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 480, 640);
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    // The family the map's Tahoma stands in as, rendered as the program renders text.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_size(cr, labelPoints * 96.0 / 72.0);
    const double rows = double(count / 1000 + 1);
    const double scale = std::min(480.0 / 1000.0, 640.0 / rows);
    for (long i = 1; i <= count; ++i) {
        const double x = (eastingOf(i) - 1000.0) * scale, y = 640 - (northingOf(i) - 5000.0) * scale;
        cairo_move_to(cr, x - 3, y);
        cairo_line_to(cr, x + 3, y);
        cairo_move_to(cr, x, y - 3);
        cairo_line_to(cr, x, y + 3);
        cairo_stroke(cr);
        cairo_move_to(cr, x + 4, y);
        cairo_show_text(cr, std::to_string(i).c_str());
    }
    cairo_destroy(cr);
    cairo_surface_flush(frame);
    cairo_surface_destroy(frame);
    return measure::threadSeconds() - start;
}

void BM_OpenFrameClose(benchmark::State& state) {
    const long count = state.range(0);
    static Program program;
    const CString folder = project(count);
    std::vector<double> opens, frames, closes, wholes, bares;
    long grown = 0, peak = 0, openPeak = 0;
    for (auto _ : state) {
        CQuovaleDoc doc;
        program.app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
        program.app.SetStarted(0);
        // What the project's making and the last close freed goes back first: the peak is then
        // this open's, as in a program that has just started.
        malloc_trim(0);
        measure::resetPeakResident();
        const long residentBefore = measure::residentBytes();
        double start = measure::threadSeconds();
        if (!doc.OnOpenDocument(folder)) {
            state.SkipWithError("the project did not open");
            return;
        }
        const double opened = measure::threadSeconds();
        program.app.SetStarted(1);
        program.view->FitWorld();
        program.view->UpdateDisplay(1);
        TestHarness::PumpUntilIdle();
        const double drawn = measure::threadSeconds();
        grown = std::max(grown, measure::residentBytes() - residentBefore);
        peak = std::max(peak, measure::peakResidentBytes());
        openPeak = std::max(openPeak, measure::peakResidentBytes() - residentBefore);
        doc.DeleteContents();
        const double closed = measure::threadSeconds();
        program.app.SetProjectDocTemplate(nullptr);
        opens.push_back(opened - start);
        frames.push_back(drawn - opened);
        closes.push_back(closed - drawn);
        wholes.push_back(closed - start);
        bares.push_back(bareFrame(count, program.app.Settings().hudFontSize));
    }
    const double bare = measure::median(bares), whole = measure::median(wholes);
    state.counters["open_ms"] = measure::median(opens) * 1e3;
    state.counters["frame_ms"] = measure::median(frames) * 1e3;
    state.counters["close_ms"] = measure::median(closes) * 1e3;
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["x_bare"] = whole / bare;
    state.counters["ratio_to_limit"] = whole / bare / kLimitTimesBare;
    state.counters["close_to_open"] = measure::median(closes) / measure::median(opens);
    const double table = double(std::filesystem::file_size(tableOf(count)));
    state.counters["peak_mb"] = double(peak) / 1e6;
    state.counters["open_peak_mb"] = double(openPeak) / 1e6;
    // The limit is the million-point project's: a smaller one's open is mostly the program's own.
    if (count >= kMillion) {
        state.counters["x_table"] = double(openPeak) / table;
        state.counters["memory_to_limit"] = double(openPeak) / table / kPeakOverTable;
    }
    state.counters["open_bytes_per_point"] = double(grown) / double(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_OpenFrameClose)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
