// The GNSS baseline table: one 38-column row per GNSS point, geocentric X, Y, Z against PROJ's
// cs2cs, epochs and duration (across a GPS week rollover and midnight), the satellite split, the
// reference columns of a row without a reference, and the number readers.
#include "ExchangeTestSupport.h"

#include "program/exchange/ascii/CAsciiOutEngine.h"
#include "program/exchange/xyzcst/CExportXyzCst.h"

#include <cmath>

namespace {

// The first point has a reference and BL and CV records; the second has none of these, so values
// wrongly carried over from one point to the next would show in its row. The statistics and PP
// Time lines come ahead of the EP and GS records they belong to.
const char* const kBaselines =
    "JB,NMDEMO,DT06-15-2024,TM08:00:00\r\n"
    "--Instrument Selected: Make=Demo,Type=Rover,Model=R10\r\n"
    "--GNSS Statistics RT: Obs=120,Solution=Fixed,PDOPMax=1.50,SVMin=9,StdDevH=0.010,StdDevV=0.020,"
    "RefID=BASE1,RefLat=49:07:05.12345N,RefLon=123:00:00.00000W,RefHgt=50.000,RefFormat=RTCM3,MountPoint="
    "MP1\r\n"
    "--Antenna: Desc=ANT1,True=1.850m,Meas=1.800m,ARP_V=50.0mm,ARP_H=0.0mm\r\n"
    "--PP Time: StartWeek=2318,StartSec=500000.0,StopWeek=2318,StopSec=503725.5\r\n"
    "EP,TM10:59:58.5000,LA49.10000000000,LN-123.00000000000,HT100.0000,RN0.0100,RE0.0110,RV0.0200,DH0.8,"
    "DV1.2,GM3,CL1\r\n"
    "BL,DCROVER,PN10,DX100.0000,DY200.0000,DZ-20.0000,--TOP,GM3,CL1,HP0.030,VP0.040\r\n"
    "CV,DCROVER,SV9,SC1,XX0.00000000100,XY0.00000000200,XZ0.00000000300,YY0.00000000400,YZ0.00000000500,"
    "ZZ0.00000000600\r\n"
    "GS,PN10,N 5000.0000,E 1000.0000,EL100.0000,--TOP\r\n"
    "--GNSS Statistics RT: "
    "Obs=30,Solution=Fixed,PDOPMax=2.00,SVMin=7,StdDevH=0.010,StdDevV=0.020,MountPoint=MP2\r\n"
    "--PP Time: StartWeek=2318,StartSec=604000.0,StopWeek=2319,StopSec=100.0\r\n"
    "EP,TM23:55:00.0000,LA49.20000000000,LN-123.10000000000,HT90.0000,RN0.0100,RE0.0110,RV0.0200,DH0.8,"
    "DV1.2,GM3,CL1\r\n"
    "GS,PN11,N 5100.0000,E 1100.0000,EL90.0000,--FENCE\r\n";

class BaselineTest : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        WriteFile("job.rw5", kBaselines);
        OpenDictionaries();
        points.Add(L"10", 5000.0, 1000.0, 100.0);
        points.Add(L"11", 5100.0, 1100.0, 90.0);
        // Point 12 is in the point list but not in the job text, so no epoch can be found for it.
        points.Add(L"12", 5200.0, 1200.0, 80.0);
    }
    std::vector<std::vector<std::string>> Rows() {
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : Lines("out.cst")) {
            // Starting with one empty field makes a row of n commas give n + 1 fields, empty ones
            // included. Quotes have no meaning here, so a quoted comma would split a column; the
            // job name test reads its rows with Python's csv instead.
            std::vector<std::string> fields(1);
            for (char c : line) {
                if (c == ',')
                    fields.emplace_back();
                else
                    fields.back().push_back(c);
            }
            rows.push_back(fields);
        }
        return rows;
    }
    // X, Y, Z of cs2cs for latitude, longitude and ellipsoidal height.
    static std::vector<double> Cs2cs(double latitude, double longitude, double height) {
        std::ostringstream input;
        // The stream's usual six digits would turn 49.11808985 into 49.1181, about a metre on the
        // ground and far beyond the 1 mm allowed below.
        input.precision(15);
        input << latitude << " " << longitude << " " << height;
        // EPSG:4979 takes latitude before longitude, so the order of the echoed numbers matters.
        const std::string out = RunCommand("echo " + input.str() + " | cs2cs -f %.6f EPSG:4979 EPSG:4978");
        std::istringstream in(out);
        std::vector<double> xyz(3);
        in >> xyz[0] >> xyz[1] >> xyz[2];
        return xyz;
    }
    int Export() {
        spec.Set(L"All", 3, 0, 0, 1, L"CST", 0, &formats, nullptr);
        CAsciiOutEngine engine;
        return engine.Export(L"\\out.cst", L"\\job.rw5", &spec, &points, &message, &error, nullptr);
    }
    CString message, error;
};

TEST_F(BaselineTest, RowsHoldTheBaselineOfEachGnssPoint) {
    ASSERT_EQ(Export(), 1) << error.utf8();
    EXPECT_EQ(message, L"2 lines written.") << "point 12 has no GNSS time";
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].size(), 38u);
    EXPECT_EQ(rows[0][16], "Antenna Hegiht(rov)");
    EXPECT_EQ(rows[0][24], " First Common Epoch");
    const auto& r = rows[1];
    ASSERT_EQ(r.size(), 38u);
    EXPECT_EQ(r[1], "BASE1");
    EXPECT_EQ(r[6], "-----");
    EXPECT_EQ(r[11], "10");
    EXPECT_EQ(r[12], "R10") << "the selected instrument's model";
    EXPECT_EQ(r[14], "R10");
    EXPECT_EQ(r[15], "          ");
    // The measured 1.800 m of the antenna line is written, not its true height of 1.850 m.
    EXPECT_EQ(r[16], "1.800");
    EXPECT_EQ(r[20], "100.00000000");
    // The length of the baseline from DX, DY and DZ: the root of 10000 + 40000 + 400 = 50400.
    EXPECT_EQ(r[23], "224.499");
    EXPECT_EQ(r[24], "06/15/2024 10:59:58");
    // The end is the start plus the PP Time span, fractions included: 10:59:58.5 + 3725.5 s =
    // 12:02:04.0. With both cut to whole seconds first it would be 12:02:03.
    EXPECT_EQ(r[25], "06/15/2024 12:02:04");
    EXPECT_EQ(r[26], "1:02:05") << "3725.5 s";
    EXPECT_EQ(r[27], "9");
    EXPECT_EQ(r[28], "0.00000000100");
    EXPECT_EQ(r[33], "0.00000000600");
    EXPECT_EQ(r[34], "1.000");
    EXPECT_EQ(r[35], "0.050000");
    EXPECT_EQ(r[36], "5") << "SVMin 9: 5 GPS";
    EXPECT_EQ(r[37], "4") << "and 4 GLONASS";
}

TEST_F(BaselineTest, GeocentricValuesAgreeWithCs2cs) {
    ASSERT_TRUE(outside::Program("cs2cs"));
    ASSERT_EQ(Export(), 1);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    const double refLat = 49.0 + 7.0 / 60.0 + 5.12345 / 3600.0;
    const struct {
        // The column is that of X; Y and Z follow in the next two. Column 7 starts the reference's
        // coordinates, 17 the GNSS point's.
        size_t row, column;
        std::vector<double> expected;
    } cases[] = {{1, 7, Cs2cs(refLat, -123.0, 50.0)},
                 {1, 17, Cs2cs(49.1, -123.0, 100.0)},
                 {2, 17, Cs2cs(49.2, -123.1, 90.0)}};
    for (const auto& c : cases)
        for (size_t axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(std::stod(rows[c.row][c.column + axis]), c.expected[axis], 0.001)
                << "row " << c.row << " column " << c.column + axis;
}

TEST_F(BaselineTest, ARowWithoutItsOwnReferenceLeavesTheReferenceEmpty) {
    ASSERT_EQ(Export(), 1);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    const auto& r = rows[2];
    ASSERT_EQ(r.size(), 38u);
    EXPECT_EQ(r[7] + r[8] + r[9], "") << "not the previous row's reference";
    // A GPS week has 604800 s: 800 s are left from second 604000 and 100 s follow in week 2319,
    // 900 s together.
    EXPECT_EQ(r[26], "0:15:00") << "across the week rollover";
    EXPECT_EQ(r[25], "06/16/2024 00:10:00") << "past midnight on the next date";
    EXPECT_EQ(r[12], "R10") << "the sensor stays as the first row set it";
    EXPECT_EQ(r[23], "0.000") << "no baseline record: dX, dY, dZ of 0";
}

TEST_F(BaselineTest, ExportedTableReadsBackWithPythonsCsv) {
    ASSERT_EQ(Export(), 1);
    const std::string file = (root / "out.cst").string();
    // utf-8-sig drops a byte order mark if there is one, which would otherwise stick to the first
    // field. The set prints as {38} only when no row has another length.
    EXPECT_EQ(RunPython("import csv\nrows = list(csv.reader(open('" + file +
                        "', encoding='utf-8-sig')))\nprint(len(rows), set(len(r) for r in rows))\n"),
              "3 {38}\n");
}

// The job's name, typed by the user, may hold a comma and quotes: it stays one column.
TEST_F(BaselineTest, AJobNameWithACommaStaysOneColumn) {
    struct Job : CExportServices {
        CString GetJobName() override { return L"North, \"2\""; }
    } job;
    CExportServices::Install(&job);
    // The result is kept and checked after Install(nullptr): a failing ASSERT returns at once and
    // would leave the local job installed after it is gone.
    const int exported = Export();
    CExportServices::Install(nullptr);
    ASSERT_EQ(exported, 1);
    EXPECT_EQ(RunPython("import csv\nrows = list(csv.reader(open('" + (root / "out.cst").string() +
                        "', encoding='utf-8-sig')))\nprint(len(rows), set(len(r) for r in rows), rows[1][0], "
                        "rows[1][10])\n"),
              "3 {38} North, \"2\" North, \"2\"\n");
}

TEST(BaselineNumbers, DegreesMinutesSecondsAndNumbersFromTexts) {
    const struct {
        const wchar_t* text;
        double degrees;
    } dms[] = {
        {L"49:07:05.12345N", 49.0 + 7.0 / 60.0 + 5.12345 / 3600.0},
        {L"49d07m05s", 49.0 + 7.0 / 60.0 + 5.0 / 3600.0},
        {L"-123 00 30.5", 123.0 + 30.5 / 3600.0},
        {L"49:07", 0.0},
        {L"", 0.0},
    };
    // Degrees, minutes and seconds must all be there, so 49:07 gives 0 and not 49.1167. A minus
    // sign in front is dropped: -123 00 30.5 gives +123.00847.
    for (const auto& c : dms)
        EXPECT_NEAR(CExportXyzCst::DmsToDegrees(c.text), c.degrees, 1e-12) << CString(c.text).utf8();
    const struct {
        const wchar_t* text;
        double value;
    } numbers[] = {{L"1.800m", 1.8}, {L"", 0.0}, {L"12.5", 12.5}, {L"3ft", 3.0}, {L"x", 0.0}};
    // The number in front is read and the rest ignored, with no conversion of units: 3ft gives 3.
    for (const auto& c : numbers)
        EXPECT_DOUBLE_EQ(CExportXyzCst::ToNumber(c.text), c.value) << CString(c.text).utf8();
    // The call moves this index to just behind the run it found: 12 stands at 2 and 3, so the
    // index becomes 4, on the point. The next call passes over the point and takes 34; after that
    // nothing is left and the run is empty.
    int at = 0;
    EXPECT_EQ(CExportXyzCst::NextDigitRun(L"ab12.34", at), L"12");
    EXPECT_EQ(at, 4);
    EXPECT_EQ(CExportXyzCst::NextDigitRun(L"ab12.34", at), L"34");
    EXPECT_EQ(CExportXyzCst::NextDigitRun(L"ab12.34", at), L"");
}

} // namespace
