// The point averaging report through the HTML report base: the header, the averaged point with
// its spread, the observations that take part before the heading of those that do not, and a
// project without averagers.
#include "ProjectTestSupport.h"

#include "program/app/CPntAverageReport.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/OutsideTools.h"

#include <cstdio>

#include <algorithm>

namespace {

// Exports the averaging report to disk and judges it by the text that lands in the page, so
// formatting, file output and escaping are covered together. The helper average() stores a point,
// ties an averager to the stored copy and hands it to the application's average manager, which is
// where the report finds its data. Report() then exports and reads the page back. Labels are
// looked up through CLoadStr just as the tests need them, so expectations follow the loaded texts
// instead of a fixed wording.
class AverageReportTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        openPoints();
    }
    // The lines inside the page's preformatted block.
    std::vector<std::string> Report() {
        // EXPECT is used here because a gtest ASSERT cannot stand in a function that returns a
        // value. The device path and the name given to readFile() must go on naming the same file.
        CPntAverageReport report;
        EXPECT_EQ(
            report.Export(L"\\QV Projects\\Job1\\average.html", CLoadStr(CPntAverageReport::kTextTitle), 1),
            1);
        std::istringstream in(readFile("average.html"));
        std::vector<std::string> lines;
        bool inside = false;
        for (std::string line; std::getline(in, line);) {
            // The closing tag is tested before the push and the opening tag after it, so neither
            // tag line gets into the result: "<pre>", "a", "</pre>" gives just "a".
            if (line == "</pre>") inside = false;
            if (inside) lines.push_back(line);
            if (line == "<pre>") inside = true;
        }
        return lines;
    }
    // An averager of the stored point with observations at the northings given, all used.
    void average(const wchar_t* id, double north, const std::vector<double>& northings, int source,
                 const wchar_t* desc = L"") {
        // The averager is built on the point fetched back from the collection, not on the local p,
        // so the storing has to come first. A failed ASSERT leaves only this helper; the calling
        // test carries on.
        Pnt p = pnt(id, 200.0, north, 10.0, desc);
        ASSERT_EQ(doc.GetPoints()->StorePoint(&p, {.updateSurface = 0, .remember = 0}), 1);
        auto averager = std::make_unique<CCoordAverager>(doc.GetPoints()->GetPoint(id));
        // Equal observations would be one: each is apart by far less than the precision shown.
        double apart = 0;
        // The eastings run 200.0000001, 200.0000002 and so on; even the thousandth is only
        // 200.0001, which still shows as 200.000 at three decimals.
        for (double n : northings)
            averager->AddObservation(pnt(id, 200.0 + (apart += 1e-7), n, 10.0), 1, source,
                                     L"2012-05-06T10:20:30");
        averager->SetWeighted(1);
        ASSERT_EQ(app.GetCoordAvManager().AddAverager(averager), 1);
    }
    // Cuts the mark off, so the texts returned begin with the blank and the index. Precision lines
    // carry the same mark and are returned as well, after the observations.
    std::vector<std::string> observationLines(const std::vector<std::string>& lines) {
        const std::string mark = "-- " + CString(CLoadStr(16237)).utf8();
        std::vector<std::string> found;
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        for (const std::string& l : lines)
            if (l.rfind(mark, 0) == 0) found.push_back(l.substr(mark.size()));
        return found;
    }
    static bool has(const std::vector<std::string>& lines, const std::string& start) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
};

TEST_F(AverageReportTest, UsedObservationsComeBeforeTheUnusedOnes) {
    Pnt p = pnt(L"2", 100.0, 200.0, 10.0);
    ASSERT_EQ(doc.GetPoints()->StorePoint(&p, {.updateSurface = 0, .remember = 0}), 1);
    CgPoint* point = doc.GetPoints()->GetPoint(L"2");
    ASSERT_NE(point, nullptr);
    auto averager = std::make_unique<CCoordAverager>(point);
    averager->AddObservation(pnt(L"2", 100.02, 200.01, 10.0), 1, CCoordAv_Point::kGnss,
                             L"2026-01-15T09:12:05");
    averager->AddObservation(pnt(L"2", 99.98, 199.99, 10.02), 1, CCoordAv_Point::kTotalStation,
                             L"2026-01-15T09:20:00");
    // The 0 after the point leaves this observation out of the average. It lies a whole unit off
    // in all three coordinates, so its difference is easy to recognise below.
    averager->AddObservation(pnt(L"2", 101.0, 201.0, 11.0), 0, CCoordAv_Point::kTotalStation,
                             L"2026-01-15T09:30:00");
    ASSERT_EQ(app.GetCoordAvManager().AddAverager(averager), 1);
    const std::vector<std::string> lines = Report();
    // The header alone is 11 lines, so more than 12 shows that a point block followed; it also
    // guards the index on the next line.
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(lines[1], "--" + CString(CLoadStr(16522)).utf8() + "EXTHYPHEN");
    EXPECT_TRUE(has(lines, CString(CLoadStr(27551)).utf8() + ":")) << "the point block";
    const auto unused = std::find(lines.begin(), lines.end(), "Unused Observations");
    ASSERT_NE(unused, lines.end());
    const std::string mark = "-- " + CString(CLoadStr(16237)).utf8();
    // Counting stops at the heading, so an unused observation listed too early would make this 3.
    EXPECT_EQ(
        std::count_if(lines.begin(), unused, [&](const std::string& l) { return l.rfind(mark, 0) == 0; }), 2);
    ASSERT_NE(unused + 1, lines.end());
    EXPECT_NE((unused + 1)->find("(2026-01-15 09:30:00)"), std::string::npos) << *(unused + 1);
    // 100.0 - 101.0 gives -1.000; the sign would turn if the subtraction were the other way round.
    EXPECT_NE((unused + 1)->find("-1.000"), std::string::npos) << "the point minus the observation";
    EXPECT_FALSE(has(lines, mark + " 0 " + CString(CLoadStr(16539)).utf8()))
        << "mixed kinds: no precision lines";
}

TEST_F(AverageReportTest, AProjectWithoutAveragersGivesTheHeaderAlone) {
    const std::vector<std::string> lines = Report();
    // An ASSERT, since back() on an empty vector is undefined.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines.back(), "--" + CString(CLoadStr(16540)).utf8() + ":EXTHYPHEN");
}

TEST_F(AverageReportTest, SignedValuesLineUpAndZeroHasNoBlank) {
    const struct {
        double value;
        const wchar_t* text;
    } cases[] = {{0.0, L"0.000"}, {0.012, L" 0.012"}, {-0.012, L"-0.012"}};
    // A positive value gets a blank where the minus would stand, so " 0.012" and "-0.012" are
    // equally long, while zero stays at five characters.
    for (const auto& c : cases)
        EXPECT_EQ(CPntAverageReport::FormatSigned(c.value, 3), c.text) << c.value;
}

TEST_F(AverageReportTest, IndexTextsWidenWithTheObservationCount) {
    const struct {
        int count;
        int index;
        std::string text;
    } cases[] = {{10, 9, " 9 "}, {10, 0, " 0 "}, {1000, 5, " 5  "}, {1000, 999, " 999 "}};
    for (const auto& c : cases) {
        // The manager outlives the loop pass; without clearing it the previous averager would be
        // reported too and the line count would be wrong.
        app.GetCoordAvManager().Clear();
        // Total station observations bring no precision lines here, so the marked lines equal the
        // observations one for one.
        average(L"9", 100.0, std::vector<double>(size_t(c.count), 100.0), CCoordAv_Point::kTotalStation);
        const std::vector<std::string> lines = observationLines(Report());
        ASSERT_EQ(lines.size(), size_t(c.count));
        // The bracket is compared too, which pins the number of blanks after the index: " 5  ("
        // with 1000 observations has one more than " 9 (" with 10.
        EXPECT_EQ(lines[size_t(c.index)].substr(0, c.text.size() + 1), c.text + "(")
            << c.count << " " << c.index;
    }
}

TEST_F(AverageReportTest, TheSpreadAndTheGnssPrecisionsOfACompleteAverage) {
    average(L"7", 100.0, {100.010, 99.990}, CCoordAv_Point::kGnss);
    const std::vector<std::string> lines = Report();
    const std::string spreadLabel = CString(CLoadStr(16220)).utf8();
    const auto spread = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(spreadLabel) != std::string::npos;
    });
    ASSERT_NE(spread, lines.end());
    // The differences are -0.010 and 0.010, so the root of (0.0001 + 0.0001) / 2 is 0.010. Five
    // characters and two blanks make the seven compared.
    EXPECT_EQ(spread->substr(spread->size() - 7), "0.010  ")
        << "the root mean square difference, padded by two: " << *spread;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find(CString(CLoadStr(16530)).utf8()) != std::string::npos;
    })) << "the weighted status of an all-GNSS average";
    const std::vector<std::string> observations = observationLines(lines);
    ASSERT_EQ(observations.size(), 4u) << "two observations, then their precisions";
    EXPECT_NE(observations[0].find("(2012-05-06 10:20:30)"), std::string::npos) << observations[0];
    EXPECT_NE(observations[0].find("-0.010"), std::string::npos) << observations[0];
    EXPECT_NE(observations[1].find(" 0.010"), std::string::npos) << observations[1];
    // The precision lines count from 0 again after the two observations.
    EXPECT_EQ(observations[2].rfind(" 0 " + CString(CLoadStr(16539)).utf8() + ": ", 0), 0u)
        << observations[2];
}

TEST_F(AverageReportTest, ADescriptionFromOutsideStaysText) {
    average(L"8", 100.0, {100.0}, CCoordAv_Point::kTotalStation, L"<script>alert('x')</script>");
    Report();
    const std::string page = readFile("average.html");
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"), std::string::npos);
    ASSERT_TRUE(outside::Program("xmllint"));
    std::string out;
    // With --noout the parser prints no tree, and 2>&1 brings its complaints into the pipe, so
    // whatever is read here is a complaint about the page.
    if (std::FILE* pipe =
            popen(("xmllint --html --noout '" + hostFile("average.html").string() + "' 2>&1").c_str(), "r")) {
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    EXPECT_EQ(out, "");
}

} // namespace
