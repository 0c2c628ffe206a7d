// The field book file against a golden file: the header's unit and scale lines, the side shots
// (no plan coordinate, no elevation, code and note), and the figure walk with three-point arcs,
// centre arcs, smooth curves open at the end or closed by a straight vertex, and a lone vertex.
#include "ExchangeTestSupport.h"

#include "program/exchange/CExportFbk.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <deque>

namespace {

// Figures built by hand in list order, their nodes from (id, kind) pairs.
class TestFigures : public CFiguresBase {
public:
    void Add(FeatureControl* feature, short number, std::vector<std::pair<const wchar_t*, short>> nodes) {
        FigInfo& figure = headers_.emplace_back();
        figure.feature = feature;
        figure.grpNum = number;
        SegmentPnt* previous = nullptr;
        for (const auto& [id, kind] : nodes) {
            SegmentPnt& node = nodes_.emplace_back();
            node.pnt.idTxt = id;
            node.nodeType = kind;
            node.owner = &figure;
            node.prev = previous;
            if (previous)
                previous->next = &node;
            else
                figure.firstNode = &node;
            previous = &node;
        }
        if (m_pFirstFig) {
            FigInfo* last = m_pFirstFig;
            while (last->next)
                last = last->next;
            last->next = &figure;
        } else {
            m_pFirstFig = &figure;
        }
    }

private:
    std::deque<FigInfo> headers_;
    std::deque<SegmentPnt> nodes_;
};

class FieldBookTest : public ExchangeTest {
protected:
    FieldBookTest() {
        ep.code = L"EP";
        cl.code = L"CL";
    }
    std::string Golden(const char* name) const {
        std::ifstream in(std::filesystem::path(PL_TEST_DATA) / "exchange" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    int Export() {
        CExportFbk writer;
        return writer.Export(L"\\job.fbk", L"site7", &points, &figures, &now);
    }
    FeatureControl ep, cl;
    TestFigures figures;
    SYSTEMTIME now{2026, 3, 1, 9, 7, 5, 4, 0};
};

TEST_F(FieldBookTest, PointsAndFigureWalkMatchTheGoldenFile) {
    app.utility.SetUnitLen(4, 0);
    app.utility.SetScale(1.0, 0);
    points.Add(L"1", 100.0, 200.0, 10.5, L"TREE").setNote(L"shed");
    points.Add(L"2", 101.0, 201.0, UNDEFINED_VALUE, L"EP");
    points.Add(L"3", 102.0, 202.0, 12.0);
    points.Add(L"4", UNDEFINED_VALUE, 203.0, 1.0);
    using K = SegmentPnt;
    figures.Add(&ep, 3,
                {{L"A", K::kStraight}, {L"B", K::kPointOnArc}, {L"C", K::kStraight}, {L"D", K::kStraight}});
    figures.Add(
        &cl, 0,
        {{L"A", K::kStraight}, {L"B", K::kArcCentreShort}, {L"C", K::kStraight}, {L"D", K::kStraight}});
    figures.Add(&ep, 4, {{L"A", K::kStraight}, {L"B", K::kSmooth}, {L"C", K::kSmooth}});
    figures.Add(&ep, 5, {{L"A", K::kStraight}, {L"B", K::kSmooth}, {L"C", K::kSmooth}, {L"D", K::kStraight}});
    figures.Add(&ep, 6, {{L"A", K::kStraight}});
    figures.Add(&ep, 7, {});
    ASSERT_EQ(Export(), 1);
    EXPECT_EQ(ReadFile("job.fbk"), Golden("fieldbook.fbk"));
}

TEST_F(FieldBookTest, UnitLineFollowsTheLengthUnit) {
    const struct {
        int unit;
        const char* line;
    } cases[] = {{1, "UNIT METER DMS"}, {2, "UNIT FOOT DMS"}, {4, "UNIT USFOOT DMS"}, {23, "SCALE FACTOR"}};
    for (const auto& c : cases) {
        app.utility.SetUnitLen(c.unit, 0);
        app.utility.SetScale(0.9996, 0);
        ASSERT_EQ(Export(), 1);
        const std::vector<std::string> lines = Lines("job.fbk");
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[1].rfind(c.line, 0), 0u) << lines[1];
        EXPECT_EQ(lines[c.unit == 23 ? 1 : 2], "SCALE FACTOR 0.999600");
    }
}

TEST_F(FieldBookTest, UncreatableFileGivesZero) {
    CExportFbk writer;
    EXPECT_EQ(writer.Export(L"\\missing\\folder\\job.fbk", L"j", &points, nullptr), 0);
}

TEST_F(FieldBookTest, LongFeatureCodeIsWrittenWhole) {
    const std::wstring code(300, L'X');
    ep.code = code.c_str();
    figures.Add(&ep, 12, {{L"A", SegmentPnt::kStraight}});
    ASSERT_EQ(Export(), 1);
    const std::vector<std::string> lines = Lines("job.fbk");
    EXPECT_EQ(lines.back(), "END " + std::string(300, 'X') + "12");
}

} // namespace
