// The raw file's records as the running program writes them: with the application's services
// installed, the records carry the open project's name, its site calibration and averaging.
#include "program/app/AppRawWriterServices.h"
#include "ProjectTestSupport.h"
#include "program/app/AppServiceHandlers.h"
#include "program/calibration/CTransform.h"
#include "program/points/CCoordAverager.h"
#include "program/raw/CTDSRaw.h"

#include <gtest/gtest.h>

namespace {

// Writes records through the application's own raw file and compares the resulting text, with the
// application's handlers in place for the length of each test.
class AppRawWriterTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        openPoints();
        app.OnProjectOpened(0);
        writeFile("Job1.raw", "");
        ASSERT_EQ(app.GetRawFile()->OpenAndReplay(L"\\QV Projects\\Job1\\Job1.raw", 0), 1);
        // Created last, over an open project and raw file, and released before the project is torn
        // down, because it is built on app.
        handlers = std::make_unique<AppServiceHandlers>(app);
    }
    void TearDown() override {
        handlers.reset();
        ProjectTest::TearDown();
    }
    CTDSRaw& raw() { return *app.GetRawFile(); }
    // Closes the raw file so that everything written is on disk, which makes this the last step of
    // a test. A leading three-byte UTF-8 mark is dropped, so the expected texts start at the first
    // record.
    std::string rawText() {
        raw().Close();
        const std::string text = readFile("Job1.raw");
        return text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
    }

    std::unique_ptr<AppServiceHandlers> handlers;
};

// The second observation is added with its use flag at 0 and must not count: the mean of the other
// two is N (200 + 204) / 2 = 202, E 101 and elevation 11. Residuals are mean less observation, so
// the first has dN = 202 - 200 = 2 and the last 202 - 204 = -2.
TEST_F(AppRawWriterTest, AnAveragedPointWritesItsNotesAndItsRecord) {
    Pnt first = pnt(L"5", 100.0, 200.0, 10.0);
    ASSERT_EQ(doc.GetPoints()->StorePoint(&first, {.role = 1}), 1);
    CgPoint* point = doc.GetPoints()->GetPoint(L"5");
    ASSERT_NE(point, nullptr);
    CCoordAverager averager(point);
    averager.AddObservation(first, 1, CCoordAv_Point::kUser, L"");
    averager.AddObservation(pnt(L"5", 104.0, 208.0, 14.0), 0, CCoordAv_Point::kTotalStation, L"");
    averager.AddObservation(pnt(L"5", 102.0, 204.0, 12.0), 1, CCoordAv_Point::kTotalStation, L"");
    Pnt mean;
    ASSERT_EQ(averager.ComputeMean(&mean), 2);
    mean.idTxt = L"5";

    // What the averaging manager writes once the mean is accepted.
    ASSERT_EQ(raw().WriteCoordAverage(mean, &averager), 1);

    EXPECT_EQ(rawText(), "--Coordinate Averaging (Method:Standard)\r\n"
                         "--Residual 5,dN=2.000m,dE=1.000m,dZ=1.000m\r\n"
                         "--Residual 5.2,dN=-2.000m,dE=-1.000m,dZ=-1.000m\r\n"
                         "SP,PN5,N 202.0000,E 101.0000,EL11.0000,--\r\n")
        << "the unused observation has no residual note";
}

TEST_F(AppRawWriterTest, TheJobRecordNamesTheProjectFile) {
    ASSERT_EQ(raw().WriteJobHeader(0), 1);
    // Only the start of the record is compared, leaving the date after DT out of the check.
    EXPECT_EQ(rawText().rfind("JB,NMJob1,DT", 0), 0u);
}

// Each field has its own value, so swapped axes would show: Y values go to N and TH, X values to E
// and TE. Lengths are written with 4 decimals, rotation and scale with 13.
TEST_F(AppRawWriterTest, TheAdjustmentRecordsCarryTheSiteCalibration) {
    CTransform& calibration = *app.GetTransform();
    calibration.Type = CTransform::kTypeSimilarity;
    calibration.Similarity.OriginY = 5000.0;
    calibration.Similarity.OriginX = 1000.0;
    calibration.Similarity.TransY = 1.5;
    calibration.Similarity.TransX = -2.5;
    calibration.Similarity.Rotation = 0.25;
    calibration.Similarity.Scale = 1.0001;
    calibration.Publish();

    ASSERT_EQ(raw().WriteHorizontalAdjust(), 1);
    EXPECT_EQ(rawText(),
              "HA,N 5000.0000,E 1000.0000,TH1.5000,TE-2.5000,RT0.2500000000000,SC1.0001000000000\r\n");
}

TEST(AppRawWriterGpsTime, WeekAndSecondsOfADate) {
    CQuovaleApp app;
    AppRawWriterServices services(app);
    constexpr double epoch = 29226.0; // 1980-01-06
    constexpr double second = 1.0 / 86400.0;
    struct Case {
        double date;
        int week;
        double seconds;
    };
    // Dates are in days. For 43917 the distance from the epoch is 14691 days, or 2098 weeks and 5
    // days, and 5 * 86400 = 432000 seconds. The last case needs week and seconds to round
    // together: 604799.8 seconds becomes second 0 of week 1, not of week 0.
    const Case cases[] = {
        {epoch, 0, 0.0},
        {43917.0, 2098, 432000.0},                 // 2020-03-27, as the replay reads it back
        {43917.0 + 3661 * second, 2098, 435661.0}, // 01:01:01 that day
        {epoch + 7.0 - 0.2 * second, 1, 0.0},      // a fifth of a second before the week ends
    };
    for (const Case& c : cases) {
        EXPECT_EQ(services.GetGpsWeek(c.date), c.week) << c.date;
        EXPECT_DOUBLE_EQ(services.GetGpsSecondsOfWeek(c.date), c.seconds) << c.date;
    }
}

} // namespace
