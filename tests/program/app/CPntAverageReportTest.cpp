// The point averaging report through the HTML report base: the header, the averaged point with
// its spread, the observations that take part before the heading of those that do not, and a
// project without averagers.
#include "ProjectTestSupport.h"

#include "program/app/CPntAverageReport.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>

namespace {

class AverageReportTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        openPoints();
    }
    // The lines inside the page's preformatted block.
    std::vector<std::string> Report() {
        CPntAverageReport report;
        EXPECT_EQ(
            report.Export(L"\\QV Projects\\Job1\\average.html", CLoadStr(CPntAverageReport::kTextTitle), 1),
            1);
        std::istringstream in(readFile("average.html"));
        std::vector<std::string> lines;
        bool inside = false;
        for (std::string line; std::getline(in, line);) {
            if (line == "</pre>") inside = false;
            if (inside) lines.push_back(line);
            if (line == "<pre>") inside = true;
        }
        return lines;
    }
    static bool has(const std::vector<std::string>& lines, const std::string& start) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
};

TEST_F(AverageReportTest, UsedObservationsComeBeforeTheUnusedOnes) {
    Pnt p = pnt(L"2", 100.0, 200.0, 10.0);
    ASSERT_EQ(doc.GetPoints()->StorePoint(&p, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0), 1);
    CgPoint* point = doc.GetPoints()->GetPoint(L"2");
    ASSERT_NE(point, nullptr);
    auto averager = std::make_unique<CCoordAverager>(point);
    averager->AddObservation(pnt(L"2", 100.02, 200.01, 10.0), 1, CCoordAv_Point::kGnss,
                             L"2026-01-15T09:12:05");
    averager->AddObservation(pnt(L"2", 99.98, 199.99, 10.02), 1, CCoordAv_Point::kTotalStation,
                             L"2026-01-15T09:20:00");
    averager->AddObservation(pnt(L"2", 101.0, 201.0, 11.0), 0, CCoordAv_Point::kTotalStation,
                             L"2026-01-15T09:30:00");
    ASSERT_EQ(app.GetCoordAvManager().AddAverager(averager), 1);
    const std::vector<std::string> lines = Report();
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(lines[1], "--" + CString(CLoadStr(16522)).utf8() + "EXTHYPHEN");
    EXPECT_TRUE(has(lines, CString(CLoadStr(27551)).utf8() + ":")) << "the point block";
    const auto unused = std::find(lines.begin(), lines.end(), "Unused Observations");
    ASSERT_NE(unused, lines.end());
    const std::string mark = "-- " + CString(CLoadStr(16237)).utf8();
    EXPECT_EQ(
        std::count_if(lines.begin(), unused, [&](const std::string& l) { return l.rfind(mark, 0) == 0; }), 2);
    ASSERT_NE(unused + 1, lines.end());
    EXPECT_NE((unused + 1)->find("(2026-01-15 09:30:00)"), std::string::npos) << *(unused + 1);
    EXPECT_NE((unused + 1)->find("-1.000"), std::string::npos) << "the point minus the observation";
    EXPECT_FALSE(has(lines, mark + " 0 " + CString(CLoadStr(16539)).utf8()))
        << "mixed kinds: no precision lines";
}

TEST_F(AverageReportTest, AProjectWithoutAveragersGivesTheHeaderAlone) {
    const std::vector<std::string> lines = Report();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines.back(), "--" + CString(CLoadStr(16540)).utf8() + ":EXTHYPHEN");
}

} // namespace
