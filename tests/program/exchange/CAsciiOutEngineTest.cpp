// The ASCII export writer: which raw records survive (a stored point never replaces a measured
// one), what carries over from record to record, points added from the table, range and store
// filters, the sort of point ids as text, the averaged columns, angles and GPS time, and the
// written files read back by Python's csv module and GDAL.
#include "ExchangeTestSupport.h"

#include "program/exchange/ascii/CAsciiOutEngine.h"
#include "program/raw/CRawConsumerServices.h"
#include "program/raw/CTDSRaw.h"

#include <cstring>
#include <sstream>

namespace {

// An averaging manager that averages the named point.
class AveragingServices : public CRawConsumerServices {
public:
    AveragingServices() { Install(this); }
    ~AveragingServices() override { Install(nullptr); }
    bool HasAveraging(const CString& name) override { return name.CompareNoCase(averaged.GetString()) == 0; }
    CString averaged;
};

const char* const kSurvey = "JB,NMDEMO,DT06-15-2024,TM08:00:00\r\n"
                            "--Antenna: Desc=ANT1,True=1.850m,Meas=1.800m,ARP_V=50.0mm,ARP_H=0.0mm\r\n"
                            "EP,TM12:34:56.7890,LA49.11808984722,LN-122.99994444444,HT100.0000,RN0.0100,"
                            "RE0.0110,RV0.0200,DH0.8,DV1.2,GM3,CL1\r\n"
                            "GS,PN1,N 5000.0000,E 1000.0000,EL100.0000,--TOP\r\n"
                            "SS,OP9,FP2,AR0.0000,ZE90.0000,SD10.0000,--FENCE\r\n"
                            "SP,PN1,N 1.0000,E 1.0000,EL1.0000,--STORED\r\n"
                            "SS,OP9,FP9,AR0.0000,ZE90.0000,SD10.0000,--GONE\r\n"
                            "GS,PN2,N 5010.0000,E 1010.0000,EL101.0000,--FENCE\r\n";

class EngineTest : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        WriteFile("job.rw5", kSurvey);
        points.Add(L"1", 5000.0, 1000.0, 100.0, L"TOP");
        points.Add(L"2", 5010.0, 1010.0, 101.0, L"FENCE");
        points.Add(L"3", 5020.0, 1020.0, 102.0, L"CURB");
    }
    // Exports to out.csv; the result, with the message and error texts.
    int Export(const wchar_t* raw = L"\\job.rw5") {
        CAsciiOutEngine engine;
        return engine.Export(L"\\out.csv", raw, &spec, &points, &message, &error, nullptr);
    }
    CString message, error;
};

TEST_F(EngineTest, MeasuredRecordsWinAndCarryTheirValuesOn) {
    UseFormat(L"Check", {1, 38, 33, 24, 5}, CAsciiOutFormat::kSortDefault, CAsciiOutFormat::kUtcTime);
    ASSERT_EQ(Export(), 1) << error.utf8();
    EXPECT_EQ(Lines("out.csv"), (std::vector<std::string>{"1,GNSS point,06-15-2024,ANT1,TOP",
                                                          "2,GNSS point,06-15-2024,ANT1,FENCE", "3,,,,CURB"}))
        << "SP 1 is dropped, GS 2 replaces SS 2 at the end, 9 is no longer stored, 3 comes from the table";
    EXPECT_EQ(message, L"3 lines written.");
}

// A stored point record that replaces nothing leaves its record for the next point: what the
// epoch before it gave must not reach that point, while the job's date still does.
TEST_F(EngineTest, ADroppedStoredPointLeavesNothingOfItsOwnToTheNextPoint) {
    WriteFile("job.rw5", std::string(kSurvey, std::strstr(kSurvey, "SS,OP9,FP2")) +
                             "EP,TM23:59:59.0000,LA49.1,LN-123.0,HT1.0,RN0.1,RE0.1,RV0.1,DH1,DV1,GM3,CL1\r\n"
                             "SP,PN1,N 1.0000,E 1.0000,EL1.0000,--STORED\r\n"
                             "SS,OP9,FP3,AR0.0000,ZE90.0000,SD10.0000,--CURB\r\n");
    UseFormat(L"Check", {1, 32, 33, 38}, CAsciiOutFormat::kSortDefault, CAsciiOutFormat::kUtcTime);
    ASSERT_EQ(Export(), 1) << error.utf8();
    const std::vector<std::string> lines = Lines("out.csv");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1,12:34:56.7890,06-15-2024,GNSS point");
    EXPECT_EQ(lines[1], "3,,06-15-2024,Sideshot") << "no time from the dropped record's epoch";
}

TEST_F(EngineTest, AnEncipheredRawFileExportsAsItsText) {
    UseFormat(L"Check", {1, 38, 33, 24, 5}, CAsciiOutFormat::kSortDefault, CAsciiOutFormat::kUtcTime);
    ASSERT_EQ(Export(), 1) << error.utf8();
    const std::vector<std::string> text = Lines("out.csv");
    {
        CTDSRaw raw;
        ASSERT_EQ(raw.OpenAndReplay(L"\\job.rae", 1), 1);
        std::istringstream in(kSurvey);
        for (std::string line; std::getline(in, line);)
            ASSERT_EQ(raw.WriteRecord(L"%s", CString::FromUtf8(line.substr(0, line.size() - 1))), 1);
        raw.Close();
    }
    ASSERT_EQ(Export(L"\\job.rae"), 1) << error.utf8();
    EXPECT_EQ(Lines("out.csv"), text);
}

TEST_F(EngineTest, PointIdsSortAsTextWhenTheFormatAsks) {
    points.Add(L"10", 1.0, 1.0, 1.0);
    const struct {
        int sort;
        std::vector<std::string> ids;
    } cases[] = {
        {CAsciiOutFormat::kSortDefault, {"1", "2", "3", "10"}},
        {CAsciiOutFormat::kSortPointId, {"1", "10", "2", "3"}},
        {CAsciiOutFormat::kSortMeasurementType, {"1", "10", "2", "3"}},
    };
    for (const auto& c : cases) {
        formats.Load(nullptr, 0);
        UseFormat(L"Ids", {1}, c.sort);
        ASSERT_EQ(Export(), 1);
        EXPECT_EQ(Lines("out.csv"), c.ids) << c.sort;
    }
}

TEST_F(EngineTest, TheRangeKeepsNamedStoredPoints) {
    UseFormat(L"Ids", {1});
    const struct {
        const wchar_t* range;
        std::vector<std::string> ids;
    } cases[] = {{L"aLL", {"1", "2", "3"}}, {L"2-3", {"2", "3"}}, {L"1,3", {"1", "3"}}, {L"7", {}}};
    for (const auto& c : cases) {
        spec.Set(c.range, 3, 0, 1, 0, L"Ids", 0, &formats, nullptr);
        ASSERT_EQ(Export(), 1);
        EXPECT_EQ(Lines("out.csv"), c.ids) << CString(c.range).utf8();
    }
}

TEST_F(EngineTest, HeaderAndAveragedColumnsFollowTheDelimiter) {
    AveragingServices averaging;
    averaging.averaged = L"2";
    UseFormat(L"Av", {1, 0, 5});
    spec.Set(L"All", 2, 1, 1, 1, L"Av", 1, &formats, nullptr);
    ASSERT_EQ(Export(), 1);
    const std::vector<std::string> lines = Lines("out.csv");
    ASSERT_EQ(lines.size(), 3u)
        << "the averaged point's own record is replaced by its observations, none here";
    EXPECT_EQ(lines[0], "Point  Code \"Northing (Final Averaged)\" \"Easting (Final Averaged)\" "
                        "\"Elevation (Final Averaged)\"")
        << "names lose their blanks with the space delimiter, the averaged ones keep them in quotes";
    EXPECT_EQ(lines[1], "1  TOP");
    EXPECT_EQ(lines[2], "3  CURB");
}

TEST_F(EngineTest, AveragedObservationsEndWithTheFinalCoordinates) {
    AveragingServices averaging;
    averaging.averaged = L"4";
    WriteFile("job.rw5", std::string(kSurvey) + "PA,PN4,TI1\r\nGS,PN4a,N 1.0000,E 2.0000,EL3.0000,--OBS\r\n"
                                                "PA,PN4,TI2\r\nGS,PN4b,N 1.1000,E 2.1000,EL3.1000,--OBS\r\n");
    points.Add(L"4", 1.05, 2.05, 3.05);
    points.Add(L"4a", 1.0, 2.0, 3.0);
    points.Add(L"4b", 1.1, 2.1, 3.1);
    UseFormat(L"Av", {1, 2});
    spec.Set(L"All", 2, 0, 1, 0, L"Av", 1, &formats, nullptr);
    ASSERT_EQ(Export(), 1);
    EXPECT_EQ(Lines("out.csv"),
              (std::vector<std::string>{"1,5000.00", "2,5010.00", "4a AVGMEAS:1,1.00,1.05,2.05,3.05",
                                        "4b AVGMEAS:2,1.10,1.05,2.05,3.05", "3,5020.00"}))
        << "three more columns on the averaged observations only";
}

TEST_F(EngineTest, AnglesAndGpsTimeFollowTheChoices) {
    UseFormat(L"Gnss", {1, 7, 8, 32, 33});
    ASSERT_EQ(Export(), 1);
    const std::vector<std::string> lines = Lines("out.csv");
    ASSERT_FALSE(lines.empty());
    // 49.11808984722 degrees is 49 degrees 7 minutes 5.12345 seconds.
    const std::string python =
        RunPython("from datetime import datetime\n"
                  "t = (datetime(2024,6,15,12,34,56) - datetime(1980,1,6)).total_seconds()\n"
                  "t += 18  # GPS - UTC since 2017-01-01\n"
                  "print('%d,%d' % (t % 604800, t // 604800))\n");
    EXPECT_EQ(lines[0], "1,49.070512345,-122.595980000," + python.substr(0, python.find('\n')));
    spec.SetAngularFormat(0);
    ASSERT_EQ(Export(), 1);
    EXPECT_EQ(Lines("out.csv")[0].substr(0, 32), "1,49.11808984722,-122.9999444444");
}

TEST_F(EngineTest, TheRawFileIsReadOnlyForOwnFormats) {
    spec.SetOutputFormat(L"Standard");
    ASSERT_EQ(Export(L"\\missing.rw5"), 1) << "Standard needs no raw file";
    EXPECT_EQ(Lines("out.csv").size(), 3u);
    std::filesystem::remove(root / "out.csv");
    UseFormat(L"Own", {1});
    EXPECT_EQ(Export(L"\\missing.rw5"), 0);
    EXPECT_EQ(error, L"The raw data file missing.rw5 could not be opened.");
    EXPECT_EQ(message, L"0 lines written.");
    EXPECT_FALSE(std::filesystem::exists(root / "out.csv"));
    spec.Set(L"All", 3, 0, 1, 0, L"Nothing", 0, &formats, nullptr);
    error = L"kept";
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(error, L"kept") << "an unknown format touches neither text";
}

// A text holding the delimiter, a quote or a line break is quoted with its quotes doubled, so that
// a csv reader finds every row's columns; every other field is written as before.
TEST_F(EngineTest, TextsHoldingTheDelimiterAreQuotedForCsvReaders) {
    ASSERT_TRUE(outside::Program("python3"));
    points.Add(L"4,a", 5030.0, 1030.0, 103.0, L"FENCE, \"old\"");
    points.Add(L"4 b", 5040.0, 1040.0, 104.0, L"12\" PIPE");
    points.Add(L"4c", 5050.0, 1050.0, 105.0, L"TWO\nLINES");
    UseFormat(L"Texts", {1, 2, 5});
    const std::string rows = "1|5000.00|TOP\n2|5010.00|FENCE\n3|5020.00|CURB\n4,a|5030.00|FENCE, \"old\"\n"
                             "4 b|5040.00|12\" PIPE\n4c|5050.00|TWO\nLINES\n";
    for (const auto& [type, delimiter] : {std::pair{0, ','}, std::pair{1, ' '}}) {
        spec.Set(L"All", 2, type, 0, 0, L"Texts", 0, &formats, nullptr);
        ASSERT_EQ(Export(), 1) << error.utf8();
        EXPECT_EQ(CsvRows(root / "out.csv", delimiter), rows) << delimiter;
    }
    EXPECT_EQ(Lines("out.csv")[0], "1 5000.00 TOP") << "a field that needs no quotes has none";
}

TEST_F(EngineTest, WrittenFilesReadBackWithOutsideReaders) {
    UseFormat(L"Outside", {1, 2, 3, 4, 5, 0, 38});
    spec.Set(L"All", 3, 0, 0, 1, L"Outside", 0, &formats, nullptr);
    ASSERT_EQ(Export(), 1);
    const std::string file = (root / "out.csv").string();
    const std::string rows =
        RunPython("import csv\nrows = list(csv.reader(open('" + file +
                  "', encoding='utf-8-sig')))\nprint(len(rows), set(len(r) for r in rows), "
                  "rows[1][0], rows[1][1], rows[3][4])\n");
    EXPECT_EQ(rows, "4 {7} 1 5000.000 CURB\n");
    ASSERT_TRUE(outside::Program("ogrinfo"));
    const std::string info = RunCommand("ogrinfo -ro -al -so '" + file + "' 2>&1");
    EXPECT_NE(info.find("Feature Count: 3"), std::string::npos) << info;
    EXPECT_NE(info.find("Code: String"), std::string::npos) << info;
}

} // namespace
