// The raw file replay as the application runs it: the project's raw file replayed into the
// project's points through the application's services, and the calibration menu's "Adjust GNSS
// Points" running the recompute and rebuild passes.
#include "program/app/AppReplayServices.h"
#include "ProjectTestSupport.h"
#include "RunningAppSupport.h"
#include "program/app/CQuovaleDoc.h"
#include "program/calibration/CCalibrationServices.h"
#include "program/drawing/NDCModel.h"
#include "program/map/CBackGndServices.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/points/CCoordAverager.h"
#include "program/projectmodel/CHexInstrumentSetup.h"
#include "program/projectmodel/CHexSurvey.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/raw/CTDSRaw.h"
#include "program/totalstation/measure/CTraverseCtrlServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CMenuServices.h"

#include <fstream>

#include <gtest/gtest.h>

namespace {

// Installs the application's replay services around each test and takes them out before the
// project they work on is torn down.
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

// The records act in file order: point 7 is stored and then overwritten by its AP record, which
// moves it from N 200, E 100 to N 201, E 101, and point 8 is stored and then deleted by DP.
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
    // The replay runs on the application's own raw file, which stays attached to the path
    // afterwards.
    EXPECT_EQ(app.GetRawFile()->GetPath(), CString(L"\\QV Projects\\Job1\\Job1.raw"));
}

// The averaging records go into the application's averaging collection, the method note to the
// point's averager; a record of a point the project does not hold is left out.
TEST_F(AppReplayTest, AveragedPointsReplayIntoTheApplicationsAveraging) {
    // Point 7 is held because its SP record comes before its averaging records; point 8 has no SP
    // record, so its PA record finds no point. The method note names no point itself: the residual
    // line after it names 7.
    openPoints();
    writeFile("Job1.raw",
              "SP,PN7,N 1.0000,E 1.0000,EL1.0000,--\r\n"
              "PA,PN7,TI0,MTTS,N 1.0000,E 1.0000,EL1.0000,DT2026-12-26T09:30:05,PD,SV,DN,DE,DZ,ST\r\n"
              "PA,PN7,TI1,MTGNSS,N 1.0200,E 0.9800,EL1.0100,DT2026-12-26T09:40:05,PD1.20,SV14,"
              "DN0.010,DE0.020,DZ0.030,STFixed\r\n"
              "PA,PN8,TI0,MTTS,N 1.0000,E 1.0000,EL1.0000,DT2026-12-26T09:30:05,PD,SV,DN,DE,DZ,ST\r\n"
              "--Coordinate Averaging (Method:Weighted)\r\n"
              "--Residual 7,dN=0.010m,dE=0.020m,dZ=0.000m\r\n");
    AppRawReplayServices raw(app);
    ASSERT_EQ(raw.AttachAndReplay(L"\\QV Projects\\Job1\\Job1.raw", 3), 1);
    const CCoordAverager* averager = app.GetCoordAvManager().FindByName(L"7");
    ASSERT_NE(averager, nullptr);
    EXPECT_EQ(averager->GetCount(), 2);
    EXPECT_EQ(averager->GetWeighted(), 1);
    // Observations count from 0, so this is the GNSS record with PD1.20; the first record leaves
    // its PD field empty.
    EXPECT_DOUBLE_EQ(averager->GetObservation(1)->GetPdop(), 1.2);
    EXPECT_EQ(app.GetCoordAvManager().FindByName(L"8"), nullptr);
}

// Takes two passes over one file: the first replays the points and attaches the file, the second
// fills the survey. The survey's name comes from the JB record, the station from OP1, and the
// scan's file name is the path without folder and extension.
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
    // The result is kept and checked only after the services are taken out. A failed ASSERT leaves
    // the test at once, which would otherwise leave a pointer to the local consumers installed.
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
    // Answers 1 to every question so that the command carries on, and notes each replay mode
    // instead of replaying, so the test sees which passes were asked for and in what order.
    struct Calibration : CCalibrationServices {
        int Ask(const CString&, const CString&, bool) override { return 1; }
        int ReplayRawFile(int mode) override {
            modes.push_back(mode);
            return 1;
        }
        std::vector<int> modes;
    } calibration;
    CCalibrationServices::Install(&calibration);
    CMenuServices::Current().Run(MenuOp::CalibrationAdjustPoints);
    CCalibrationServices::Install(nullptr);
    // Order counts: the vector compares equal only if the recompute pass, 4, ran before the
    // rebuild pass, 3.
    EXPECT_EQ(calibration.modes, (std::vector<int>{4, 3}));
}

// The driver and controller of the running program reduce what the replay reads.
class RunningReplayTest : public RunningAppTest {};

// With 902 due north of 901 and its circle reading 0, the first shot at 90 degrees goes east to E
// 1010, at elevation 100 + 1.5 - 2 = 99.5. The BR record then reads 90 degrees on that same
// backsight, so a circle reading of 90 now means north, and the same shot lands on N 5010.
TEST_F(RunningReplayTest, SideshotsAreReducedOnTheReplayedSetupWhichBecomesTheOneInForce) {
    CSvPnts& store = *CQuovaleDoc::OpenPoints();
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // replay opens it. Binary mode keeps the \r\n endings as written.
    std::ofstream(device() / "QV Projects" / "Demo" / "Replay.raw", std::ios::binary)
        << "SP,PN901,N 5000.0000,E 1000.0000,EL100.0000,--\r\n"
           "SP,PN902,N 5100.0000,E 1000.0000,EL100.0000,--\r\n"
           "LS,HI1.500,HR2.000\r\n"
           "BK,OP901,BP902,BS0.0000,BC0.0000\r\n"
           "SS,OP901,FP903,AR90.0000,ZE90.0000,SD10.000,--shot\r\n"
           "BR,OP901,BP902,AR90.0000,ZE90.0000,SD100.000\r\n"
           "SS,OP901,FP904,AR90.0000,ZE90.0000,SD10.000,--after the circle moved\r\n";
    AppRawReplayServices raw(app);
    ASSERT_EQ(raw.AttachAndReplay(L"\\QV Projects\\Demo\\Replay.raw", 3), 1);
    const CgPoint* shot = store.GetPoint(L"903");
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->getEasting(), 1010.0, 1e-4);
    EXPECT_NEAR(shot->getNorthing(), 5000.0, 1e-4);
    EXPECT_NEAR(shot->getElevation(), 99.5, 1e-4) << "station, instrument height less target height";
    // The backsight read 90 degrees: the circle's zero now points 90 degrees to the west.
    const CgPoint* after = store.GetPoint(L"904");
    ASSERT_NE(after, nullptr);
    EXPECT_NEAR(after->getEasting(), 1000.0, 1e-4);
    EXPECT_NEAR(after->getNorthing(), 5010.0, 1e-4);

    // The setup is read from the running controller, not from the replay, which shows that the
    // last replayed station and backsight were left in force there.
    COrientate setup = app.GetTraverseCtrl()->CopySetup();
    ASSERT_NE(setup.GetStationPnt(), nullptr);
    EXPECT_EQ(setup.GetStationPnt()->idTxt, CString(L"901"));
    ASSERT_NE(setup.GetBacksightPnt(), nullptr);
    EXPECT_EQ(setup.GetBacksightPnt()->idTxt, CString(L"902"));
    EXPECT_EQ(setup.IsComplete(1), 1);
}

// The sketch is drawn through the traverse services and looked up through the layer manager's
// services; the two meet only in the map's segments.
TEST_F(RunningReplayTest, TheLayerManagerFindsTheSetupDrawnInTheMap) {
    SetupDrawing drawing;
    drawing.kind = 1;
    drawing.occupiedEast = drawing.otherEast = 1000.0;
    drawing.occupiedNorth = 5000.0;
    drawing.otherNorth = 5100.0;
    CTraverseCtrlServices::Current().DrawSetup(drawing);
    const plg::Key sketch = CBackGndServices::Current().GetStationSegment();
    plg::Point low, high;
    // The key is tested first, so a missing sketch fails here without being measured.
    ASSERT_TRUE(sketch && plg::ComputeBoundingCuboid(sketch, low, high));
    const NDCModel* model = app.GetNDCModel();
    // The box is in local coordinates, so the model's origin is added back to compare with the
    // grid northings. Taking min and max makes the check independent of which corner comes first,
    // and the 1 m tolerance leaves room for what is drawn around the two ends.
    EXPECT_NEAR(std::min(low.y, high.y) + model->OriginNorthing(), 5000.0, 1.0);
    EXPECT_NEAR(std::max(low.y, high.y) + model->OriginNorthing(), 5100.0, 1.0);
    EXPECT_EQ(CBackGndServices::Current().GetStationSegment(), sketch) << "looking leaves the sketch";
}

} // namespace
