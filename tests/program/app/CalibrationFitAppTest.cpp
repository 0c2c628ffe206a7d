// The GNSS control-point list of the running program on the demo project puts its fit into use
// with OK and says what the fit is before the calibration menu comes back. The two pairs' local
// points lie 10 north, 20 east and 1 up of their GNSS positions in the project grid, so the fit is
// that shift alone (no rotation, scale 1) and leaves no residual. A fit the localization file
// would refuse is said at the fit and never put in force, and a project whose file is refused
// says at its opening which calibration is in force.
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "program/calibration/CCtrlPnt.h"
#include "program/calibration/CTransSimilarity.h"
#include "program/calibration/CTransform.h"
#include "program/calibration/CTransformControlDlg.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/ui/CPrompt.h"

#include <algorithm>
#include <fstream>

namespace {

class CalibrationFitAppTest : public RunningAppTest {
protected:
    void TearDown() override {
        ModalResponders::Clear();
        RunningAppTest::TearDown();
    }
    // A pair at the position whose local point lies at the shift from its grid position, the
    // grid taken about the origin given (north, east) with the scale given.
    void addPair(CTransform& calibration, const wchar_t* id, double latitude, double longitude,
                 double scale = 1.0, const double* origin = nullptr) {
        double north = 0, east = 0, elevation = 0;
        // Converted, inside the system's range or outside it.
        ASSERT_LE(app.GetEngine()->GeodeticToGrid(latitude, longitude, 100.0, &north, &east, &elevation), 1);
        const double n0 = origin ? origin[0] : north, e0 = origin ? origin[1] : east;
        CCtrlPnt pair;
        pair.ID = id;
        pair.Lat = latitude, pair.Lon = longitude, pair.Ellipsoid_Elv = 100.0;
        pair.Local_Y = n0 + scale * (north - n0) + 10.0, pair.Local_X = e0 + scale * (east - e0) + 20.0;
        pair.Local_Z = elevation + 1.0;
        calibration.GnssControl.Add(&pair, 0);
    }
    // Every box the program shows from now on is answered with OK, its text kept.
    void recordBoxes() {
        for (int i = 0; i < 8; ++i)
            ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
                TestHarness::PumpUntilIdle();
                told.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
                d.EndDialog(IDOK);
            });
    }
    std::vector<CString> told;
};

TEST_F(CalibrationFitAppTest, OkInTheListSaysWhatTheFitIs) {
    // The conversion the calibration menu readies before it is shown.
    ASSERT_EQ(app.GetEngine()->InitCoordSys(0, 0), 1);
    CTransform& calibration = *app.GetTransform();
    calibration.Type = CTransform::kTypeSimilarity;
    calibration.Similarity.Calculate = 1;
    addPair(calibration, L"1", 48.1, 11.5);
    addPair(calibration, L"2", 48.1005, 11.5008);
    if (HasFatalFailure()) return;
    calibration.ShowControlMatch();
    TestHarness::PumpUntilIdle();
    CTransformControlDlg* list = calibration.GetControlMatch();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetMode(), CTransformControlDlg::kListMode);
    std::vector<CString> told;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        told.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
        d.EndDialog(IDOK);
    });
    TestHarness::Tap(list, IDOK);
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(told.size(), 1u);
    // The fit in use moves the grid 10 north and 20 east at its origin, unturned and unscaled.
    const CTransSimilarity& fit = calibration.Similarity;
    EXPECT_NEAR(fit.TransY - fit.OriginY, 10.0, 1e-6);
    EXPECT_NEAR(fit.TransX - fit.OriginX, 20.0, 1e-6);
    EXPECT_NEAR(fit.Rotation, 0.0, 1e-9);
    EXPECT_NEAR(fit.Scale, 1.0, 1e-9);
    // The box names the parameters as the calibration's parameter screen does.
    CString north, east;
    north.Format(L"North shift %.3fm", fit.TransY);
    east.Format(L"East shift %.3fm", fit.TransX);
    const CString& text = told.front();
    for (const CString& part :
         {CString(L"Control points fitted: 2\n"), north, east, CString(L"Rotation 0°00'00.00000\""),
          CString(L"Scale 1.0000000000"), CString(L"Elevation shift 1.000m"),
          CString(L"Largest residual 0.000m horizontally, 0.000m vertically")})
        EXPECT_GE(text.Find(part), 0) << part.GetString() << " in: " << text.GetString();
    EXPECT_EQ(calibration.GetControlMatch(), nullptr) << "the list closed";
}

// The second pair's local point lies 2.41316 times as far from the first as its grid position
// does: the similarity of the two pairs has that scale, which the localization file refuses
// (0.5 to 2), so neither the list's OK nor the list's opening puts it in force.
TEST_F(CalibrationFitAppTest, AFitOutOfRangeIsSaidAtTheFitAndNeverPutInForce) {
    ASSERT_EQ(app.GetEngine()->InitCoordSys(0, 0), 1);
    CTransform& calibration = *app.GetTransform();
    calibration.Type = CTransform::kTypeSimilarity;
    calibration.Similarity.Calculate = 1;
    calibration.Similarity.TransY = 5.0;
    calibration.Publish();
    double origin[2] = {0, 0}, elevation = 0;
    ASSERT_LE(app.GetEngine()->GeodeticToGrid(48.1, 11.5, 100.0, &origin[0], &origin[1], &elevation), 1);
    addPair(calibration, L"1", 48.1, 11.5, 2.41316, origin);
    addPair(calibration, L"2", 48.1005, 11.5008, 2.41316, origin);
    if (HasFatalFailure()) return;
    const auto loc = demoProject() / "Demo.loc";
    ASSERT_FALSE(std::filesystem::exists(loc));
    recordBoxes();
    calibration.ShowControlMatch();
    TestHarness::PumpUntilIdle();
    CTransformControlDlg* list = calibration.GetControlMatch();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(told.size(), 1u) << "the fit is refused as the list opens";
    EXPECT_GE(told[0].Find(L"a scale of 2.41316"), 0) << told[0].GetString();
    EXPECT_GE(told[0].Find(L"The calibration in force is kept."), 0) << told[0].GetString();
    TestHarness::Tap(list, IDOK);
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_GE(told[1].Find(L"cannot be put in force"), 0) << told[1].GetString();
    EXPECT_EQ(calibration.GetControlMatch(), list) << "the list stays for the pair to be mended";
    EXPECT_DOUBLE_EQ(calibration.Similarity.Scale, 1.0);
    EXPECT_DOUBLE_EQ(calibration.Similarity.TransY, 5.0) << "the calibration in force is kept";
    EXPECT_FALSE(std::filesystem::exists(loc)) << "nothing was saved";
    calibration.CloseControlMatch();
    TestHarness::PumpUntilIdle();
}

// The localization file of a scale-2.41316 fit, with the raw file's horizontal adjustment
// record of the same fit: neither is put in force at the opening, and the box says so.
class RefusedCalibrationOpenTest : public CalibrationFitAppTest {
protected:
    void beforeOpening() override {
        std::ofstream(demoProject() / "Demo.loc")
            << "<?xml version=\"1.0\"?>\n<carlson_xml version=\"1.0\"><table><record id=\"Localization "
               "Points\"><value name=\"Units\" value=\"WGS84, Decimal Degrees, Metric\"/></record></table>"
               "</carlson_xml>\n<Pellarin><Local_Transformation_Settings Method=\"2\"><Similarity "
               "Calculate=\"true\" Scale=\"2.4131600000000\"/></Local_Transformation_Settings></Pellarin>\n";
        std::ofstream(demoProject() / "Demo.raw", std::ios::app)
            << "HA,N 0.0000,E 0.0000,TH0.0000,TE0.0000,RT0.0000000000000,SC2.4131600000000\r\n";
        recordBoxes();
    }
};

TEST_F(RefusedCalibrationOpenTest, TheOpeningSaysWhichCalibrationIsInForce) {
    CTransform& calibration = *app.GetTransform();
    EXPECT_EQ(calibration.Type, CTransform::kTypeNone);
    EXPECT_DOUBLE_EQ(calibration.Similarity.Scale, 1.0);
    const auto refused = std::find_if(told.begin(), told.end(),
                                      [](const CString& t) { return t.Find(L"was not loaded") >= 0; });
    ASSERT_NE(refused, told.end());
    EXPECT_GE(refused->Find(L"Its similarity parameters are out of range. No site calibration is in force."),
              0)
        << refused->GetString();
}

} // namespace
