// The offset tool bar rebuilds the parallel figures on every keystroke of the offset: the typed
// text is read, the arcs are checked against it and both copies of a 1,000-vertex zigzag figure
// are built corner by corner. "of_frame" is the median keystroke over a 16 ms frame and must stay
// under 1, and ratio_to_limit, the same figure, says so; the bare baseline offsets the same
// corners with plain arithmetic, no figure store.
#include "bench/Measure.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/cogo/COffsetPointServices.h"
#include "program/cogo/COffsetToolbar.h"
#include "program/points/CFigures.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kVertices = 1000;
constexpr double kFrameMs = 16.0;

class BenchApp : public CQVBaseApp {};

// The bar runs in its own UI mode; the map is left out.
class Services : public COffsetPointServices {
public:
    Services() { Install(this); }
    ~Services() override { Install(nullptr); }
    int GetUIMode() override { return COffsetToolbar::kUIMode; }
};

// A zigzag of straight segments 10 m long, turning 30 degrees at every corner.
struct Zigzag {
    Zigzag() : figure(CFigures::NewFigInfo()) {
        SegmentPnt* previous = nullptr;
        for (int i = 0; i < kVertices; ++i) {
            const Pnt p(10.0 * i, i % 2 ? 5.0 : 0.0, 0.0);
            previous = CFigures::NewSegmentPnt(figure, p, SegmentPnt::kStraight, previous);
            if (!figure->firstNode) figure->firstNode = previous;
        }
    }
    ~Zigzag() {
        for (SegmentPnt* v = figure->firstNode; v;) {
            SegmentPnt* next = v->next;
            delete v;
            v = next;
        }
        delete figure;
    }
    FigInfo* figure;
};

// The corners of both copies by plain line intersection of the offset segments.
double bareCorners(const FigInfo* figure, double d) {
    std::vector<Pnt> points;
    for (const SegmentPnt* v = figure->firstNode; v; v = v->next)
        points.push_back(v->pnt);
    double sum = 0.0;
    for (double side : {-d, d}) {
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            const Pnt &a = points[i - 1], &b = points[i], &c = points[i + 1];
            const double l1 = std::hypot(b.east - a.east, b.north - a.north);
            const double l2 = std::hypot(c.east - b.east, c.north - b.north);
            const double n1e = (b.north - a.north) / l1 * side, n1n = -(b.east - a.east) / l1 * side;
            const double n2e = (c.north - b.north) / l2 * side, n2n = -(c.east - b.east) / l2 * side;
            const double ax = a.east + n1e, ay = a.north + n1n, bx = b.east + n1e, by = b.north + n1n;
            const double cx = b.east + n2e, cy = b.north + n2n, dx = c.east + n2e, dy = c.north + n2n;
            const double den = (ax - bx) * (cy - dy) - (ay - by) * (cx - dx);
            if (std::fabs(den) < 1e-8) continue;
            const double p = ax * by - ay * bx, q = cx * dy - cy * dx;
            sum += (p * (cx - dx) - (ax - bx) * q) / den;
        }
    }
    return sum;
}

void BM_ParallelFiguresPerKeystroke(benchmark::State& state) {
    TestHarness harness(240, 320, 96);
    BenchApp app;
    ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
    Services services;
    CDialog host;
    TestHarness::CreateHost(host, RECT{0, 0, 240, 100});
    COffsetToolbar bar;
    bar.Create(&host, COffsetToolbar::kTemplate, CBRS_BOTTOM | WS_VISIBLE, COffsetToolbar::kTemplate);
    Zigzag zigzag;
    bar.Start(zigzag.figure, nullptr, nullptr);
    auto* kinds = static_cast<CComboEx*>(bar.GetDlgItem(int(COffsetToolbar::kKindBox)));
    kinds->SelectExact(COffsetToolbar::kOffsetFigure);
    bar.ApplyKind();
    bar.OnSide(COffsetToolbar::kSideBoth);
    const std::vector<const wchar_t*> typing = {L"1", L"1.", L"1.5", L"1.", L"1", L"12"};
    std::vector<double> keystrokes, bare;
    size_t key = 0;
    for (auto _ : state) {
        const wchar_t* text = typing[key++ % typing.size()];
        auto start = std::chrono::steady_clock::now();
        bar.SetDlgItemText(int(COffsetToolbar::kOffsetField), text);
        keystrokes.push_back(measure::seconds(start) * 1000);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bareCorners(zigzag.figure, std::wcstod(text, nullptr)));
        bare.push_back(measure::seconds(start) * 1000);
    }
    state.counters["of_frame"] = measure::median(keystrokes) / kFrameMs;
    state.counters["ratio_to_limit"] = measure::median(keystrokes) / kFrameMs;
    state.counters["keystroke_ms"] = measure::median(keystrokes);
    state.counters["bare_ms"] = measure::median(bare);
    state.counters["ready"] = bar.IsResultReady();
}
BENCHMARK(BM_ParallelFiguresPerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
