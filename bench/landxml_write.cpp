// Writing LandXML through FStream's buffered output: a project's points element by element, and
// the save a surveyor waits for, a design document with its points and figures.
#include "Measure.h"
#include "program/projectmodel/CDesignFigureStore.h"
#include "program/projectmodel/CgPointsCollectionQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/DoubleCollection.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/IntegerObject.h"
#include "shared-library/model/StringObject.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kPoints = 100000;
// One figure for every ten points, each a chain through its ten points.
constexpr int kPointsPerFigure = 10;

// One point element as the point writers put it out: tag, a few attributes, coordinates.
void writePoint(FStream& stream, int id, const DoubleCollection& coordinates, const CString& desc) {
    stream.write(L"<CgPoint name=\"");
    IntegerObject::streamOut(id, stream);
    stream.write(L"\" desc=\"");
    StringObject::streamOut(desc, stream);
    stream.write(L"\" state=\"existing\">");
    coordinates.toStream(stream);
    stream.write(L"</CgPoint>");
}

void BM_WritePoints(benchmark::State& state) {
    const measure::BenchFolder folder("pl-bench-");
    const CString path = L"\\points.xml";
    const CString desc = L"EP & curb";
    DoubleCollection coordinates;
    int64_t bytes = 0;
    for (auto _ : state) {
        FStream stream(path);
        stream.write(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><LandXML><CgPoints>");
        for (int i = 0; i < kPoints; ++i) {
            coordinates.setNorthing(5000000.0 + i * 0.731);
            coordinates.setEasting(400000.0 + i * 1.137);
            coordinates.setElevation(100.0 + (i % 1000) * 0.01);
            writePoint(stream, i + 1, coordinates, desc);
        }
        stream.write(L"</CgPoints></LandXML>");
        if (!stream.Close()) state.SkipWithError("save failed");
        bytes += int64_t(std::filesystem::file_size(folder.path() / "points.xml"));
    }
    state.SetBytesProcessed(bytes);
    state.counters["points"] = kPoints;
}

// The project's figures, each written as the chain of its points.
class ChainFigures : public CDesignFigureStore {
public:
    ChainFigures() : records_(kPoints / kPointsPerFigure) {
        for (size_t i = 0; i < records_.size(); ++i) {
            records_[i].grpNum = short(i % 30000);
            records_[i].next = i + 1 < records_.size() ? &records_[i + 1] : nullptr;
        }
        figures_.SetFirst(records_.data(), int(records_.size()));
    }
    CFiguresBase* GetFigures() override { return &figures_; }
    void WriteFigure(FStream& stream, const FigInfo* figure) override {
        const int first = int(figure - records_.data()) * kPointsPerFigure + 1;
        CString points;
        for (int id = first; id < first + kPointsPerFigure; ++id)
            points += CString(FormatText(L"%d ", id));
        stream.write(CString(FormatText(L"<Chain name=\"F%d\">", int(figure - records_.data()))).view());
        stream.write(points.view());
        stream.write(L"</Chain>");
    }

private:
    class FigureList : public CFiguresBase {
    public:
        void SetFirst(FigInfo* first, int count) {
            m_pFirstFig = first;
            m_nFigCount = count;
        }
    };
    FigureList figures_;
    std::vector<FigInfo> records_;
};

void BM_SaveDocumentWithFigures(benchmark::State& state) {
    const measure::BenchFolder folder("pl-bench-");
    LXDocQV doc;
    auto* group = new CgPointsQV(&doc.GetPointGroups());
    group->setName(L"Survey");
    doc.GetPointGroups().Adopt(L"Survey", group);
    for (int i = 0; i < kPoints; ++i) {
        auto* point = new CgPoint(group);
        const CString id(FormatText(L"%d", i + 1));
        point->setName(id);
        point->setNorthing(5000000.0 + i * 0.731);
        point->setEasting(400000.0 + i * 1.137);
        point->setElevation(100.0 + (i % 1000) * 0.01);
        group->GetPointMap().SetAt(id, point);
    }
    ChainFigures figures;
    CDesignFigureStore::Install(&figures);
    int64_t bytes = 0;
    for (auto _ : state) {
        // The point groups and the figures: what an export of this project writes.
        if (!doc.SaveFile(L"\\design.xml", 0, 0, 1, 1, 0, 0)) state.SkipWithError("save failed");
        bytes += int64_t(std::filesystem::file_size(folder.path() / "design.xml"));
    }
    CDesignFigureStore::Install(nullptr);
    state.SetBytesProcessed(bytes);
    state.counters["points"] = kPoints;
    state.counters["figures"] = kPoints / kPointsPerFigure;
}

} // namespace

BENCHMARK(BM_WritePoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDocumentWithFigures)->Unit(benchmark::kMillisecond);
