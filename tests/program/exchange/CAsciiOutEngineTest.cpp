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
    // Installs itself for as long as the object lives and leaves no services installed afterwards,
    // so a test needs only a local or a member. One instance at a time: the destructor installs
    // null, not whatever was there before.
    AveragingServices() { Install(this); }
    ~AveragingServices() override { Install(nullptr); }
    bool HasAveraging(const CString& name) override { return name.CompareNoCase(averaged.GetString()) == 0; }
    CString averaged;
};

// Point 1 is measured, then stored again; point 2 is a sideshot first and a GNSS point later; 9 is
// measured but is not in the point table of SetUp. Every line ends with CR LF, which the test that
// copies the records one by one relies on.
const char* const kSurvey = "JB,NMDEMO,DT06-15-2024,TM08:00:00\r\n"
                            "--Antenna: Desc=ANT1,True=1.850m,Meas=1.800m,ARP_V=50.0mm,ARP_H=0.0mm\r\n"
                            "EP,TM12:34:56.7890,LA49.11808984722,LN-122.99994444444,HT100.0000,RN0.0100,"
                            "RE0.0110,RV0.0200,DH0.8,DV1.2,GM3,CL1\r\n"
                            "GS,PN1,N 5000.0000,E 1000.0000,EL100.0000,--TOP\r\n"
                            "SS,OP9,FP2,AR0.0000,ZE90.0000,SD10.0000,--FENCE\r\n"
                            "SP,PN1,N 1.0000,E 1.0000,EL1.0000,--STORED\r\n"
                            "SS,OP9,FP9,AR0.0000,ZE90.0000,SD10.0000,--GONE\r\n"
                            "GS,PN2,N 5010.0000,E 1010.0000,EL101.0000,--FENCE\r\n";

// Tests share one raw file and a small point table, and choose a format and options before they
// call Export. Tests that need other records overwrite job.rw5.
class EngineTest : public ExchangeTest {
protected:
    void SetUp() override {
        // The base goes first, since its file helper and point table are used right after.
        ExchangeTest::SetUp();
        WriteFile("job.rw5", kSurvey);
        points.Add(L"1", 5000.0, 1000.0, 100.0, L"TOP");
        points.Add(L"2", 5010.0, 1010.0, 101.0, L"FENCE");
        // Point 3 has no raw record, so its line can come from the table only.
        points.Add(L"3", 5020.0, 1020.0, 102.0, L"CURB");
    }
    // Exports to out.csv; the result, with the message and error texts.
    int Export(const wchar_t* raw = L"\\job.rw5") {
        // A new engine for each call keeps one export's state out of the next. message and error
        // belong to the fixture and keep their texts between calls.
        CAsciiOutEngine engine;
        return engine.Export(L"\\out.csv", raw, &spec, &points, &message, &error, nullptr);
    }
    CString message, error;
};

TEST_F(EngineTest, MeasuredRecordsWinAndCarryTheirValuesOn) {
    // The kinds give, in order, the point id, the record type, the date, the antenna and the code.
    // Date and antenna come from the JB and antenna records at the top and are carried on to both
    // measured points; point 3, without a record, has these three columns empty.
    UseFormat(L"Check", {1, 38, 33, 24, 5}, CAsciiOutFormat::kSortDefault, CAsciiOutFormat::kUtcTime);
    ASSERT_EQ(Export(), 1) << error.utf8();
    EXPECT_EQ(Lines("out.csv"), (std::vector<std::string>{"1,GNSS point,06-15-2024,ANT1,TOP",
                                                          "2,GNSS point,06-15-2024,ANT1,FENCE", "3,,,,CURB"}))
        << "SP 1 is dropped, GS 2 replaces SS 2 at the end, 9 is no longer stored, 3 comes from the table";
    EXPECT_EQ(message, L"3 lines written.");
}

// Point records without an id replace nothing: each measured one is written, a stored one is
// dropped as one of a name held is.
TEST_F(EngineTest, UnnamedMeasuredRecordsAreAllWritten) {
    // The table holds no point with an empty name, yet both GS records are written: the test that
    // drops point 9 does not apply to them. Points 1 to 3 have no record in this file and follow
    // from the table.
    WriteFile("job.rw5", "GS,PN,N 1.0000,E 1.0000,EL1.0000,--A\r\n"
                         "GS,PN,N 2.0000,E 2.0000,EL2.0000,--B\r\n"
                         "SP,PN,N 3.0000,E 3.0000,EL3.0000,--C\r\n");
    UseFormat(L"Check", {1, 5}, CAsciiOutFormat::kSortDefault, CAsciiOutFormat::kUtcTime);
    ASSERT_EQ(Export(), 1) << error.utf8();
    EXPECT_EQ(Lines("out.csv"), (std::vector<std::string>{",A", ",B", "1,TOP", "2,FENCE", "3,CURB"}));
}

// A stored point record that replaces nothing leaves its record for the next point: what the
// epoch before it gave must not reach that point, while the job's date still does.
TEST_F(EngineTest, ADroppedStoredPointLeavesNothingOfItsOwnToTheNextPoint) {
    // The pointer pair copies kSurvey up to its first sideshot, which keeps the job, antenna and
    // epoch records and GS 1. The epoch added next belongs to the stored point that is dropped, so
    // its 23:59:59 must not show up in the sideshot to 3.
    WriteFile("job.rw5", std::string(kSurvey, std::strstr(kSurvey, "SS,OP9,FP2")) +
                             "EP,TM23:59:59.0000,LA49.1,LN-123.0,HT1.0,RN0.1,RE0.1,RV0.1,DH1,DV1,GM3,CL1\r\n"
                             "SP,PN1,N 1.0000,E 1.0000,EL1.0000,--STORED\r\n"
                             "SS,OP9,FP3,AR0.0000,ZE90.0000,SD10.0000,--CURB\r\n");
    UseFormat(L"Check", {1, 32, 33, 38}, CAsciiOutFormat::kSortDefault, CAsciiOutFormat::kUtcTime);
    ASSERT_EQ(Export(), 1) << error.utf8();
    const std::vector<std::string> lines = Lines("out.csv");
    // Points 1 and 3 come from the raw file, in its order; point 2 has lost its records and
    // follows last, from the table.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1,12:34:56.7890,06-15-2024,GNSS point");
    EXPECT_EQ(lines[1], "3,,06-15-2024,Sideshot") << "no time from the dropped record's epoch";
}

TEST_F(EngineTest, AnEncipheredRawFileExportsAsItsText) {
    UseFormat(L"Check", {1, 38, 33, 24, 5}, CAsciiOutFormat::kSortDefault, CAsciiOutFormat::kUtcTime);
    ASSERT_EQ(Export(), 1) << error.utf8();
    // The lines of the plain file are kept as the expected result, because the second export
    // writes to the same out.csv.
    const std::vector<std::string> text = Lines("out.csv");
    {
        // The inner block ends the writer's life, and Close its use of the file, before the export
        // opens job.rae.
        CTDSRaw raw;
        ASSERT_EQ(raw.OpenAndReplay(L"\\job.rae", 1), 1);
        std::istringstream in(kSurvey);
        // getline removes the line feed but leaves the carriage return; substr cuts that one
        // character, so WriteRecord gets the bare record. The record is passed as an argument of
        // "%s", so a percent sign in it could not be taken as a format.
        for (std::string line; std::getline(in, line);)
            ASSERT_EQ(raw.WriteRecord(L"%s", CString::FromUtf8(line.substr(0, line.size() - 1))), 1);
        raw.Close();
    }
    ASSERT_EQ(Export(L"\\job.rae"), 1) << error.utf8();
    EXPECT_EQ(Lines("out.csv"), text);
}

TEST_F(EngineTest, PointIdsSortAsTextWhenTheFormatAsks) {
    // The id 10 tells the two orders apart: as text it stands before 2, because its first
    // character is smaller.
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
        // Clears away the Ids format of the round before, so that the same name can be added again
        // with another sort.
        formats.Load(nullptr, 0);
        UseFormat(L"Ids", {1}, c.sort);
        ASSERT_EQ(Export(), 1);
        EXPECT_EQ(Lines("out.csv"), c.ids) << c.sort;
    }
}

TEST_F(EngineTest, TheRangeKeepsNamedStoredPoints) {
    // Ranges take All in any case, a span such as 2-3 and a list such as 1,3. A range that matches
    // no point, such as 7, still exports successfully and gives a file without lines.
    UseFormat(L"Ids", {1});
    const struct {
        const wchar_t* range;
        std::vector<std::string> ids;
    } cases[] = {{L"aLL", {"1", "2", "3"}}, {L"2-3", {"2", "3"}}, {L"1,3", {"1", "3"}}, {L"7", {}}};
    for (const auto& c : cases) {
        // The arguments are range, precision code, delimiter type, angular format, header, format
        // name, averaged columns, the collection to look the name up in, and an optional error
        // text.
        spec.Set(c.range, 3, 0, 1, 0, L"Ids", 0, &formats, nullptr);
        ASSERT_EQ(Export(), 1);
        EXPECT_EQ(Lines("out.csv"), c.ids) << CString(c.range).utf8();
    }
}

TEST_F(EngineTest, HeaderAndAveragedColumnsFollowTheDelimiter) {
    AveragingServices averaging;
    // Point 2 is averaged but no observation of it is in the raw file. Its own record is left out
    // and nothing takes its place, so the header and points 1 and 3 make three lines.
    averaging.averaged = L"2";
    // Kind 0 is an empty column. It is written as a pair of quotes, since with a blank as the
    // delimiter nothing between two blanks could not be told from a wider gap.
    UseFormat(L"Av", {1, 0, 5});
    spec.Set(L"All", 2, 1, 1, 1, L"Av", 1, &formats, nullptr);
    ASSERT_EQ(Export(), 1);
    const std::vector<std::string> lines = Lines("out.csv");
    ASSERT_EQ(lines.size(), 3u)
        << "the averaged point's own record is replaced by its observations, none here";
    EXPECT_EQ(lines[0], "Point \"\" Code \"Northing (Final Averaged)\" \"Easting (Final Averaged)\" "
                        "\"Elevation (Final Averaged)\"")
        << "names lose their blanks with the space delimiter, the averaged ones keep them in quotes";
    EXPECT_EQ(lines[1], "1 \"\" TOP") << "an empty field keeps its place between blanks";
    EXPECT_EQ(lines[2], "3 \"\" CURB");
}

TEST_F(EngineTest, AveragedObservationsEndWithTheFinalCoordinates) {
    AveragingServices averaging;
    averaging.averaged = L"4";
    // Each PA record names the averaged point, and the GS after it becomes one of that point's
    // observations; the number after TI returns in its label, so TI2 gives "4b AVGMEAS:2".
    WriteFile("job.rw5", std::string(kSurvey) + "PA,PN4,TI1\r\nGS,PN4a,N 1.0000,E 2.0000,EL3.0000,--OBS\r\n"
                                                "PA,PN4,TI2\r\nGS,PN4b,N 1.1000,E 2.1000,EL3.1000,--OBS\r\n");
    // Point 4 supplies the final coordinates: its 1.05, 2.05 and 3.05 end both observation lines,
    // after the observation's own northing of 1.00 or 1.10. Point 4 gets no line itself. 4a and 4b
    // need table entries too, since a named measured point that is not stored is dropped.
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
    // No sort or time is passed, so the format takes the defaults, among them GPS time: kind 32
    // gives the seconds of the week and kind 33 the week number.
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
    // Angles are written as degrees, then two digits each of minutes and seconds: 49 degrees 7
    // minutes 5.12345 seconds gives 49.070512345. The longitude is 122 degrees 59 minutes 59.8
    // seconds, hence -122.595980000. The substr drops the line feed that Python prints.
    EXPECT_EQ(lines[0], "1,49.070512345,-122.595980000," + python.substr(0, python.find('\n')));
    spec.SetAngularFormat(0);
    ASSERT_EQ(Export(), 1);
    // Format 0 writes decimal degrees. The 32 characters compared end at the longitude's tenth
    // decimal, so the digits after it are not checked.
    EXPECT_EQ(Lines("out.csv")[0].substr(0, 32), "1,49.11808984722,-122.9999444444");
}

TEST_F(EngineTest, TheRawFileIsReadOnlyForOwnFormats) {
    spec.SetOutputFormat(L"Standard");
    ASSERT_EQ(Export(L"\\missing.rw5"), 1) << "Standard needs no raw file";
    EXPECT_EQ(Lines("out.csv").size(), 3u);
    // Removes the file of the Standard export, so that the check below proves the failed export
    // created none.
    std::filesystem::remove(root / "out.csv");
    UseFormat(L"Own", {1});
    EXPECT_EQ(Export(L"\\missing.rw5"), 0);
    EXPECT_EQ(error, L"The raw data file missing.rw5 could not be opened.");
    EXPECT_EQ(message, L"0 lines written.");
    EXPECT_FALSE(std::filesystem::exists(root / "out.csv"));
    // Set refuses the unknown name but stores it all the same, which is how the export comes to
    // meet it; the result is ignored on purpose. The text put into error shows that Export leaves
    // it alone.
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
    // Fields are joined by bars and rows end with a line feed. The same text is expected for both
    // delimiters, because a reader that undoes the quoting gets the same fields back. Point 4c's
    // line break stays inside its field, so it does not start a new row.
    const std::string rows = "1|5000.00|TOP\n2|5010.00|FENCE\n3|5020.00|CURB\n4,a|5030.00|FENCE, \"old\"\n"
                             "4 b|5040.00|12\" PIPE\n4c|5050.00|TWO\nLINES\n";
    for (const auto& [type, delimiter] : {std::pair{0, ','}, std::pair{1, ' '}}) {
        spec.Set(L"All", 2, type, 0, 0, L"Texts", 0, &formats, nullptr);
        ASSERT_EQ(Export(), 1) << error.utf8();
        EXPECT_EQ(CsvRows(root / "out.csv", delimiter), rows) << delimiter;
    }
    // out.csv is now from the last round, the one with blanks between fields.
    EXPECT_EQ(Lines("out.csv")[0], "1 5000.00 TOP") << "a field that needs no quotes has none";
}

TEST_F(EngineTest, WrittenFilesReadBackWithOutsideReaders) {
    // Seven kinds, one of them the empty column 0, must give seven columns in every row.
    UseFormat(L"Outside", {1, 2, 3, 4, 5, 0, 38});
    spec.Set(L"All", 3, 0, 0, 1, L"Outside", 0, &formats, nullptr);
    ASSERT_EQ(Export(), 1);
    const std::string file = (root / "out.csv").string();
    const std::string rows =
        RunPython("import csv\nrows = list(csv.reader(open('" + file +
                  "', encoding='utf-8-sig')))\nprint(len(rows), set(len(r) for r in rows), "
                  "rows[1][0], rows[1][1], rows[3][4])\n");
    // The header and three points make four rows, and the set {7} means that all rows have the
    // same width. Row 1 is therefore the first point, and row 3 is point 3 with its code.
    EXPECT_EQ(rows, "4 {7} 1 5000.000 CURB\n");
    ASSERT_TRUE(outside::Program("ogrinfo"));
    // GDAL must take the first line as column names: it then counts three features, not four, and
    // knows a column called Code.
    const std::string info = RunCommand("ogrinfo -ro -al -so '" + file + "' 2>&1");
    EXPECT_NE(info.find("Feature Count: 3"), std::string::npos) << info;
    EXPECT_NE(info.find("Code: String"), std::string::npos) << info;
}

} // namespace

// The demo job's and the field test's raw files with a few more records, merged with project
// points of every kind (notes, geodetic values, coordinates moved away from their records,
// points of no record, an averaged point), written through the formats and choices a user can
// pick: every file must read byte for byte as the writer has always written it, captured in
// tests/data/exchange/ascii-export.golden.
class GoldenTest : public EngineTest {
protected:
    void SetUp() override {
        // The base writes its own job.rw5 and the points 1 to 3. The file is replaced below, while
        // the three points stay in the table beside the ones added here.
        EngineTest::SetUp();
        const std::filesystem::path data(PL_TEST_DATA);
        std::string raw =
            readAll(data / ".." / ".." / "demo" / "device" / "QV Projects" / "Demo" / "Demo.raw");
        raw += readAll(data / "raw" / "fields.raw");
        // A2 occurs twice and the table holds the values of its second record. The literal with
        // the accented id is split before the digit 1, because a hex escape takes in every hex
        // digit that follows and would swallow it.
        raw += "GS,PNa10,N 1.2345,E -2.3456,EL-0.0005,--FENCE, \"OLD\"\r\n"
               "GS,PNA2,N 2.0000,E 3.0000,EL4.0000,--a description longer than six\r\n"
               "GS,PNLONGPOINTNAME7,N 7.5,E 8.25,EL9.125,--\r\n"
               "GS,PNb,N 1e3,E 2,EL3,--SCI\r\n"
               "SS,OP1,FP5,AR0.0000,ZE90.0000,SD10.0000,--AGAIN\r\n"
               "GS,PNA2,N 2.5000,E 3.5000,EL4.5000,--REPLACED\r\n"
               // Characters past ASCII (an accent, the euro sign), a keyed point, a stray carriage
               // return.
               "GS,PN\xC3\xA9"
               "1,N 1.5000,E 2.5000,EL3.5000,--Caf\xC3\xA9 \xE2\x82\xAC\r\n"
               "GK,PNK1,N 4.0000,E 5.0000,EL6.0000,--KEYED\r\n"
               "GS,PNCR,N 7.0000,E 8.0000,EL9.0000,--CR\r\r\n";
        WriteFile("job.rw5", raw);
        points.Add(L"4", 10070.0, 5080.0, 101.8, L"TREE").setNote(L"a note, with comma");
        points.Add(L"5", 10040.5, 5110.0, 100.9, L"MOVED");
        points.Add(L"100", 5000.1234, 1000.5678, 100.9012, L"GEO")
            .SetGeodetic(49.0, -123.1234567891, 55.1234, 0.01, 0.02, 0.03);
        // AV1 is the averaged point and AV1a is stored like an observation of it; averaging is
        // told the name at the end.
        points.Add(L"AV1", 10.05, 20.05, 30.05, L"AVG");
        points.Add(L"AV1a", 10.0, 20.0, 30.0);
        points.Add(L"a10", 1.2345, -2.3456, -0.0005, L"FENCE, \"OLD\"");
        points.Add(L"A2", 2.5, 3.5, 4.5);
        points.Add(L"LONGPOINTNAME7", 7.5, 8.25, 9.125);
        points.Add(L"b", 1000.0, 2.0, 3.0);
        points.Add(L"TABLE ONLY", -1.0, -2.0, -3.0, L"NEW").setNote(L"only here");
        points.Add(L"\u00e9"
                   "1",
                   1.5, 2.5, 3.5);
        points.Add(L"K1", 4.0, 5.0, 6.0);
        points.Add(L"CR", 7.0, 8.0, 9.0);
        averaging.averaged = L"AV1";
    }
    // Reads in binary mode, so line ends stay as they are and the comparison is by bytes. A file
    // that cannot be opened gives an empty string, so a missing golden file fails the comparison.
    static std::string readAll(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    AveragingServices averaging;
};

TEST_F(GoldenTest, ExportedFilesReadAsTheyAlwaysHave) {
    // Kind 0 and then each kind up to kHighestKind, so a new highest kind changes the golden text.
    std::vector<int> every = {0};
    for (int kind = 1; kind <= CAsciiOutFormat::kHighestKind; ++kind)
        every.push_back(kind);
    const struct {
        const char* name;
        std::vector<int> kinds;
        int sort, time;
        // Precision code, delimiter type, angular format, header, averaged columns.
        int precision, delimiter, angles, header, averaged;
    } cases[] = {
        {"every", every, CAsciiOutFormat::kSortDefault, CAsciiOutFormat::kGpsTime, 3, 0, 1, 1, 0},
        {"everyUtc", every, CAsciiOutFormat::kSortPointId, CAsciiOutFormat::kUtcTime, 2, 1, 0, 1, 0},
        {"coords",
         {1, 2, 3, 4, 5, 6},
         CAsciiOutFormat::kSortMeasurementType,
         CAsciiOutFormat::kGpsTime,
         4,
         0,
         1,
         0,
         1},
        {"gnss",
         {1, 32, 33, 34, 35, 36, 37, 38, 59, 60},
         CAsciiOutFormat::kSortDefault,
         CAsciiOutFormat::kUtcTime,
         1,
         1,
         1,
         1,
         1},
    };
    std::string dump;
    // Appends one section: a title with the name and the export's message, then the bytes of the
    // file. A failed assertion leaves only this lambda, so later sections are still collected. The
    // order of the add calls is part of the golden file.
    const auto add = [&](const std::string& name) {
        ASSERT_EQ(Export(), 1) << name << " " << error.utf8();
        dump += "== " + name + " " + message.utf8() + "\n" + ReadFile("out.csv");
    };
    for (const auto& c : cases) {
        const CString name = CString::FromUtf8(c.name);
        UseFormat(name.GetString(), c.kinds, c.sort, c.time);
        ASSERT_EQ(spec.Set(L"All", c.precision, c.delimiter, c.angles, c.header, name, c.averaged, &formats,
                           nullptr),
                  1)
            << c.name;
        add(c.name);
    }
    // Uses the format "every" again, which is still in the collection from the first case.
    spec.Set(L"a10,4-100,LONGPOINTNAME7", 3, 0, 1, 1, L"every", 0, &formats, nullptr);
    add("range");
    CExportServices::Current().SetEncodingType(1);
    add("utf8");
    // The encoding is set on the shared services, so it is put back before the built-in formats
    // are exported and for whatever runs after.
    CExportServices::Current().SetEncodingType(0);
    for (const wchar_t* builtIn : {L"Standard", L"Extended", L"CST"}) {
        spec.Set(L"All", 3, 0, 1, 1, builtIn, 0, &formats, nullptr);
        add(CString(builtIn).utf8());
    }
    const std::filesystem::path golden =
        std::filesystem::path(PL_TEST_DATA) / "exchange" / "ascii-export.golden";
    const std::filesystem::path actual = std::filesystem::temp_directory_path() / "ascii-export.actual";
    // An EXPECT and not an ASSERT, because the next line must still run on a mismatch to store the
    // actual text for comparison.
    EXPECT_EQ(dump, readAll(golden)) << "the file written is kept in " << actual.string();
    if (dump != readAll(golden)) std::ofstream(actual, std::ios::binary) << dump;
}

// Many records, as a day's GNSS survey has: the lines run across the writer's blocks and the
// collection's growth. Every line is its raw record completed by its table point, in raw order
// or sorted by id as text; the expected lines are formatted here from the coordinates given.
TEST_F(EngineTest, ALargeExportWritesEveryRecordOnce) {
    constexpr int kCount = 20000;
    std::string raw;
    char line[160];
    for (int i = 0; i < kCount; ++i) {
        // For i = 3 the record has northing 5000.75, easting 998.5 and elevation 103, and the line
        // expected for it is "P3,5000.750,998.500,103.000,odd".
        std::snprintf(line, sizeof line, "GS,PNP%d,N %.4f,E %.4f,EL%.4f,--gnss\r\n", i, 5000.0 + i * 0.25,
                      1000.0 - i * 0.5, 100.0 + i % 7);
        raw += line;
    }
    WriteFile("job.rw5", raw);
    std::vector<std::pair<std::string, std::string>> expected;
    for (const char* name : {"1", "2", "3"})
        expected.emplace_back(name, "");
    expected[0].second = "1,5000.000,1000.000,100.000,TOP";
    expected[1].second = "2,5010.000,1010.000,101.000,FENCE";
    expected[2].second = "3,5020.000,1020.000,102.000,CURB";
    std::vector<std::pair<std::string, std::string>> inRaw;
    for (int i = 0; i < kCount; ++i) {
        // Same formulas as for the raw records, so record and table point agree. The code comes
        // from the table: no line shows the record's "gnss", and for an even i the column is
        // empty.
        const double north = 5000.0 + i * 0.25, east = 1000.0 - i * 0.5, elevation = 100.0 + i % 7;
        points.Add(CString::FromUtf8("P" + std::to_string(i)).GetString(), north, east, elevation,
                   i % 2 ? L"odd" : L"");
        std::snprintf(line, sizeof line, "P%d,%.3f,%.3f,%.3f,%s", i, north, east, elevation,
                      i % 2 ? "odd" : "");
        // The key is used only to sort the expected lines; the second member is the line itself.
        inRaw.emplace_back("p" + std::to_string(i), line);
    }
    // Records of the raw file first, then the table points it does not hold.
    inRaw.insert(inRaw.end(), expected.begin(), expected.end());
    UseFormat(L"Bulk", {1, 2, 3, 4, 5});
    ASSERT_EQ(Export(), 1) << error.utf8();
    std::vector<std::string> lines;
    for (const auto& [key, text] : inRaw)
        lines.push_back(text);
    EXPECT_EQ(Lines("out.csv"), lines);
    // As text, p10 comes before p2, and the ids 1 to 3 move from the end to the front because
    // digits sort before letters.
    std::stable_sort(inRaw.begin(), inRaw.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    formats.Load(nullptr, 0);
    UseFormat(L"Sorted", {1, 2, 3, 4, 5}, CAsciiOutFormat::kSortPointId);
    ASSERT_EQ(Export(), 1) << error.utf8();
    lines.clear();
    for (const auto& [key, text] : inRaw)
        lines.push_back(text);
    EXPECT_EQ(Lines("out.csv"), lines);
    EXPECT_EQ(message, FormatText(L"%d lines written.", kCount + 3));
}
