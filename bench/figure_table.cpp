// The figure table at project open (50,000 nodes, its index rebuilt) against shapelib reading the
// same table's tag fields and sorting the three tags' keys, timed in the same iteration on the
// thread's processor clock: ratio_to_limit is at most 1 within 2 times that floor, from the
// medians. And the deletion of one point that 5,000 figures share: each of those figures is split
// and trimmed and its records rewritten, which the surveyor waits for after deleting a point. It
// has no outside floor; as an operation over the whole figure table of a large project, its limit
// is 1 s (median).
#include "Measure.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using measure::median;
using measure::threadSeconds;

constexpr double kLimitTimesFloor = 2.0;
constexpr double kDeleteLimitSeconds = 1.0;

constexpr int kFigures = 5000;
constexpr int kNodesPerFigure = 10;
constexpr int kSharedNode = 5; // the shared point stands in the middle of every figure
const wchar_t* const kSharedId = L"P";

// The tables open in the application's engine session.
class BenchApp : public CQVBaseApp {};

const std::filesystem::path& root() {
    static BenchApp app;
    static const measure::BenchFolder folder("figure-table-bench-");
    return folder.path();
}

CString idOf(int figure, int node) {
    if (node == kSharedNode) return kSharedId;
    return CString(std::to_wstring(figure * 100 + node));
}

// The main program's side of the store for straight figures: removing a piece trims an end or
// splits the figure, and drawing gives every piece a key.
class BenchStore : public CFiguresBase {
public:
    explicit BenchStore(const CString& path) {
        if (!m_db.DBOpen(path, nullptr)) m_db.DBCreate(path);
        m_bFlushImmediately = 0;
    }

    void build(bool save) {
        for (int f = 1; f <= kFigures; ++f) {
            FigInfo* header = newHeader(short(f));
            SegmentPnt* previous = nullptr;
            for (int n = 1; n <= kNodesPerFigure; ++n) {
                SegmentPnt* node = &nodes_.emplace_back();
                node->owner = header;
                node->nodeNum = short(n);
                node->pnt.SetIdTxt(idOf(f, n), nullptr);
                node->prev = previous;
                (previous ? previous->next : header->firstNode) = node;
                previous = node;
                ++header->nodeCount;
            }
            DrawFigure(header, 0, 0);
            if (save) SaveFigure(header);
        }
    }

    void DeleteFigure(FigInfo* header, int mode) override {
        for (SegmentPnt* n = header->firstNode; n; n = n->next)
            if (mode == 1) m_db.DeleteSegment(n);
        FigInfo** at = &m_pFirstFig;
        while (*at && *at != header)
            at = &(*at)->next;
        if (*at) *at = header->next;
    }

    void DeleteSegment(SegmentPnt* node) override {
        FigInfo* header = node->owner;
        SegmentPnt* next = node->next;
        if (!next) return;
        if (!node->prev)
            drop(header, node);
        else if (!next->next)
            drop(header, next);
        else
            split(header, node);
        if (header->nodeCount == 1)
            DeleteFigure(header, 1);
        else
            DrawFigure(header, 0, 0);
    }

    void DrawFigure(FigInfo* header, long, int) override {
        for (SegmentPnt* n = header->firstNode; n; n = n->next)
            n->ndcKey = n->next ? ++key_ : 0;
    }

private:
    FigInfo* newHeader(short number) {
        FigInfo* header = &headers_.emplace_back();
        header->figNum = number;
        header->next = m_pFirstFig;
        m_pFirstFig = header;
        ++m_nFigCount;
        return header;
    }
    void drop(FigInfo* header, SegmentPnt* node) {
        m_db.DeleteSegment(node);
        (node->prev ? node->prev->next : header->firstNode) = node->next;
        if (node->next) node->next->prev = node->prev;
        --header->nodeCount;
    }
    void split(FigInfo* header, SegmentPnt* node) {
        FigInfo* rest = newHeader(GetNextNumAvailFrom(header->figNum));
        rest->firstNode = node->next;
        node->next->prev = nullptr;
        node->next = nullptr;
        for (SegmentPnt* n = rest->firstNode; n; n = n->next) {
            m_db.DeleteSegment(n);
            n->owner = rest;
            ++rest->nodeCount;
            --header->nodeCount;
        }
        SaveFigure(rest);
    }

    std::deque<FigInfo> headers_;
    std::deque<SegmentPnt> nodes_;
    long key_ = 0;
};

// The stored table of every figure, made once.
CString templateTable() {
    static const CString path = [] {
        root();
        const CString device = L"\\template_figures.dbf";
        BenchStore store(device);
        store.build(true);
        store.GetFigureDB().DBFlush();
        store.GetFigureDB().DBClose();
        return device;
    }();
    return path;
}

// The floor of the open: the fields of the three tags read and their keys sorted, the live
// records' segment numbers, point ids and arc centres.
double shapelibTags(const std::filesystem::path& file) {
    const double start = threadSeconds();
    DBFHandle dbf = DBFOpen(file.c_str(), "rb");
    const int figure = DBFGetFieldIndex(dbf, "FIG_NUM"), node = DBFGetFieldIndex(dbf, "NODE_NUM");
    const int type = DBFGetFieldIndex(dbf, "NODE_TYPE"), id = DBFGetFieldIndex(dbf, "NODE_ID");
    std::vector<std::pair<long, long>> segments;
    std::vector<std::string> ids;
    std::vector<long> centres;
    for (int i = 0, n = DBFGetRecordCount(dbf); i < n; ++i) {
        if (DBFIsRecordDeleted(dbf, i)) continue;
        segments.emplace_back(DBFReadIntegerAttribute(dbf, i, figure), DBFReadIntegerAttribute(dbf, i, node));
        ids.emplace_back(DBFReadStringAttribute(dbf, i, id));
        const int kind = DBFReadIntegerAttribute(dbf, i, type);
        if (kind == 1 || kind == 2) centres.push_back(i);
    }
    DBFClose(dbf);
    std::sort(segments.begin(), segments.end());
    std::sort(ids.begin(), ids.end());
    benchmark::DoNotOptimize(segments.data());
    benchmark::DoNotOptimize(ids.data());
    benchmark::DoNotOptimize(centres.data());
    return threadSeconds() - start;
}

void BM_OpenFigureTable50000Nodes(benchmark::State& state) {
    const CString path = templateTable();
    const auto file = root() / "template_figures.dbf";
    FigureDB table;
    std::vector<double> opens, floor;
    for (auto _ : state) {
        const double start = threadSeconds();
        benchmark::DoNotOptimize(table.DBOpen(path, nullptr));
        table.DBClose();
        opens.push_back(threadSeconds() - start);
        floor.push_back(shapelibTags(file));
    }
    state.counters["nodes"] = kFigures * kNodesPerFigure;
    state.counters["shapelib_ms"] = median(floor) * 1e3;
    state.counters["x_shapelib"] = median(opens) / median(floor);
    state.counters["ratio_to_limit"] = median(opens) / median(floor) / kLimitTimesFloor;
}
BENCHMARK(BM_OpenFigureTable50000Nodes)->Unit(benchmark::kMillisecond);

void BM_DeletePointOf5000Figures(benchmark::State& state) {
    templateTable();
    const auto source = root() / "template_figures";
    const auto target = root() / "work_figures";
    std::vector<double> deletes;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* ending : {".dbf", ".cdx"})
            std::filesystem::copy_file(source.string() + ending, target.string() + ending,
                                       std::filesystem::copy_options::overwrite_existing);
        auto store = std::make_unique<BenchStore>(L"\\work_figures.dbf");
        store->build(false);
        state.ResumeTiming();
        const double start = threadSeconds();
        store->DeleteByPnt(kSharedId);
        deletes.push_back(threadSeconds() - start);
        state.PauseTiming();
        store->GetFigureDB().DBClose();
        store.reset();
        state.ResumeTiming();
    }
    state.counters["ratio_to_limit"] = median(deletes) / kDeleteLimitSeconds;
}
BENCHMARK(BM_DeletePointOf5000Figures)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
