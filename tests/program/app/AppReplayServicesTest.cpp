// The raw file replay as the application runs it: the project's raw file replayed into the
// project's points through the application's services, and the calibration menu's "Adjust GNSS
// Points" running the recompute and rebuild passes.
#include "program/app/AppReplayServices.h"
#include "ProjectTestSupport.h"
#include "program/calibration/CCalibrationServices.h"
#include "program/projectmodel/CHexInstrumentSetup.h"
#include "program/projectmodel/CHexSurvey.h"
#include "program/projectmodel/LXDocQV.h"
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

TEST_F(AppReplayTest, TheSurveyReplayFillsTheDocumentsHeXMLSurvey) {
    openPoints();
    writeFile("Job1.raw", "JB,NMSite A,DT03-27-2020,TM10:00:00\r\n"
                          "SP,PN2,N 5100.0000,E 1000.0000,EL100.0000,--\r\n"
                          "LS,HI1.500,HR2.000\r\n"
                          "OC,OP1,N 5000.0,E 1000.0,EL100.0,--\r\n"
                          "BK,OP1,BP2,BS0.0000,BC0.0000\r\n"
                          "SC,TY1,FIC:\\scans\\a.scn,XX,HS0.1,VS0.2\r\n"
                          "--scan_def_dir,HZ-0.5,ZE1.5\r\n"
                          "--scan_def_dir,HZ0.5,ZE1.5\r\n");
    AppRawReplayServices raw(app);
    ASSERT_EQ(raw.AttachAndReplay(L"\\QV Projects\\Job1\\Job1.raw", 3), 1);
    AppRawConsumerServices consumers;
    CRawConsumerServices::Install(&consumers);
    const int replayed = raw.ReplayHeXML();
    CRawConsumerServices::Install(nullptr);
    ASSERT_EQ(replayed, 1);
    auto& design = *dynamic_cast<LXDocQV*>(doc.GetLXDocBase());
    const CHexSurvey& survey = design.GetHexSurvey();
    EXPECT_EQ(survey.GetName(), L"Site A");
    ASSERT_EQ(survey.GetSetups().GetCount(), 1);
    const auto* setup = dynamic_cast<const CHexInstrumentSetup*>(survey.GetSetups().GetAt(0));
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->GetStationName(), L"1");
    EXPECT_EQ(setup->GetSetupMethod(), L"knownBacksight");
    ASSERT_EQ(setup->GetScans().GetCount(), 1);
    const CHexScan* scan = setup->GetScans().GetAt(0);
    EXPECT_EQ(scan->GetName(), L"1_1");
    EXPECT_EQ(scan->GetFileName(), L"a");
    EXPECT_EQ(scan->GetDirectionCount(), 2) << "each direction note adds one direction";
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
