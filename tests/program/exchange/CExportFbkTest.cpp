// The field book file against a golden file: the header's unit and scale lines, the side shots
// (no plan coordinate, no elevation, code and note), and the figure walk with three-point arcs,
// centre arcs, smooth curves open at the end or closed by a straight vertex, and a lone vertex.
// The coordinates of the side shots against the C library's "%f".
#include "ExchangeTestSupport.h"

#include "program/exchange/fbk/CExportFbk.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <deque>
#include <random>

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

// Coordinates of every size and sign, those a hair either side of the sixth decimal's halfway
// point, negative zero and what rounds to it, and elevations beyond any survey, against the C
// library's "%f".
TEST_F(FieldBookTest, CoordinatesAreWrittenAsTheCLibraryWritesThem) {
    std::mt19937_64 random(110);
    std::uniform_real_distribution<double> plan(-1e7, 1e7);
    std::vector<double> elevations = {
        0.0,  -0.0,   -4e-7,  4e-7,    0.0000005,       2.0000005, -1234.5678905, 1e15,
        1e22, -1e300, 5e-324, DBL_MAX, UNDEFINED_VALUE, INFINITY,  -INFINITY,     NAN};
    for (int i = 0; i < 400; ++i) {
        const double halfway = std::floor(plan(random)) + (double(random() % 1000000) + 0.5) / 1e6;
        elevations.push_back(std::nextafter(halfway, (i % 2) ? INFINITY : -INFINITY));
        elevations.push_back(std::ldexp(double(random() >> 11), int(random() % 200) - 150) *
                             (i % 3 ? 1 : -1));
    }
    std::vector<std::string> expected;
    for (size_t i = 0; i < elevations.size(); ++i) {
        const std::wstring id = std::to_wstring(i);
        const double north = i % 5 ? plan(random) : -0.0;
        const double east = plan(random) / 1e4;
        points.Add(id.c_str(), north, east, elevations[i], L"C");
        char line[512];
        std::snprintf(line, sizeof line, "NE SS %zu %f %f %f \"C\"", i, north, east, elevations[i]);
        expected.push_back(line);
    }
    ASSERT_EQ(Export(), 1);
    std::vector<std::string> written;
    for (const std::string& line : Lines("job.fbk"))
        if (line.rfind("NE SS ", 0) == 0) written.push_back(line);
    EXPECT_EQ(written, expected);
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

// Ids, codes and the job's name that hold a blank, and a code with quotes: Python's csv module,
// reading the file with the blank as delimiter, finds each of them as one field.
TEST_F(FieldBookTest, TextsHoldingABlankOrAQuoteReadAsOneFieldInCsvReaders) {
    ASSERT_TRUE(outside::Program("python3"));
    points.Add(L"A 1", 100.0, 200.0, 10.5, L"SAY \"HI\"").setNote(L"shed");
    points.Add(L"2", 101.0, 201.0, 11.0, L"TREE");
    ep.code = L"E P";
    figures.Add(&ep, 3, {{L"A 1", SegmentPnt::kStraight}, {L"2", SegmentPnt::kStraight}});
    CExportFbk writer;
    ASSERT_EQ(writer.Export(L"\\job.fbk", L"my site", &points, &figures, &now), 1);
    const std::string rows = CsvRows(root / "job.fbk", ' ');
    for (const char* row :
         {"JOB|my site|!|DT03-09-2026|TM07:05:04\n",
          "NE|SS|A 1|100.000000|200.000000|10.500000|SAY \"HI\" shed\n",
          "NE|SS|2|101.000000|201.000000|11.000000|TREE\n", "BEG|E P3\nPT|A 1\nPT|2\nEND|E P3\n"})
        EXPECT_NE(rows.find(row), std::string::npos) << row << "\n" << rows;
}

} // namespace
