// The raw file replay as the application runs it: the project's raw file replayed into the
// project's points through the application's services, and the calibration menu's "Adjust GNSS
// Points" running the recompute and rebuild passes.
#include "program/app/AppReplayServices.h"
#include "ProjectTestSupport.h"
#include "program/calibration/CCalibrationServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CMenuServices.h"

#include <gtest/gtest.h>

namespace {

class AppReplayTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        CReplayServices::Install(&replay);
    }
    void TearDown() override {
        CReplayServices::Install(nullptr);
        ProjectTest::TearDown();
    }
    AppReplayServices replay{app};
};

TEST_F(AppReplayTest, TheProjectsRawFileReplaysIntoItsPoints) {
    CSvPnts& store = openPoints();
    writeFile("Job1.raw", "\xEF\xBB\xBF"
                          "SP,PN7,N 200.0000,E 100.0000,EL10.0000,--pin\r\n"
                          "SP,PN8,N 300.0000,E 100.0000,EL10.0000,--\r\n"
                          "AP,PN7,N 201.0000,E 101.0000,EL11.0000,--\r\n"
                          "DP,PN8\r\n");
    AppRawReplayServices raw(app);
    ASSERT_EQ(raw.AttachAndReplay(L"\\QV Projects\\Job1\\Job1.raw", 3), 1);
    const CgPoint* point = store.GetPoint(L"7");
    ASSERT_NE(point, nullptr);
    EXPECT_DOUBLE_EQ(point->getNorthing(), 201.0);
    EXPECT_DOUBLE_EQ(point->getEasting(), 101.0);
    EXPECT_EQ(store.GetPoint(L"8"), nullptr);
    EXPECT_EQ(app.GetRawFile()->GetPath(), CString(L"\\QV Projects\\Job1\\Job1.raw"));
}

TEST_F(AppReplayTest, AdjustGnssPointsRecomputesThenRebuilds) {
    struct Calibration : CCalibrationServices {
        int Ask(const CString&, const CString&, bool) override { return 1; }
        int ReplayRawFile(int mode) override {
            modes.push_back(mode);
            return 1;
        }
        std::vector<int> modes;
    } calibration;
    CCalibrationServices::Set(&calibration);
    CMenuServices::Current().Run(MenuOp::CalibrationAdjustPoints);
    CCalibrationServices::Set(nullptr);
    EXPECT_EQ(calibration.modes, (std::vector<int>{4, 3}));
}

} // namespace
