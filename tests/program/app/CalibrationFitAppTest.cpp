// The GNSS control-point list of the running program on the demo project puts its fit into use
// with OK and says what the fit is before the calibration menu comes back. The two pairs' local
// points lie 10 north, 20 east and 1 up of their GNSS positions in the project grid, so the fit is
// that shift alone (no rotation, scale 1) and leaves no residual.
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "program/calibration/CCtrlPnt.h"
#include "program/calibration/CTransSimilarity.h"
#include "program/calibration/CTransform.h"
#include "program/calibration/CTransformControlDlg.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/ui/CPrompt.h"

namespace {

class CalibrationFitAppTest : public RunningAppTest {
protected:
    void TearDown() override {
        ModalResponders::Clear();
        RunningAppTest::TearDown();
    }
    // A pair at the position whose local point lies at the shift from its grid position.
    void addPair(CTransform& calibration, const wchar_t* id, double latitude, double longitude) {
        double north = 0, east = 0, elevation = 0;
        // Converted, inside the system's range or outside it.
        ASSERT_LE(app.GetEngine()->GeodeticToGrid(latitude, longitude, 100.0, &north, &east, &elevation), 1);
        CCtrlPnt pair;
        pair.ID = id;
        pair.Lat = latitude, pair.Lon = longitude, pair.Ellipsoid_Elv = 100.0;
        pair.Local_Y = north + 10.0, pair.Local_X = east + 20.0, pair.Local_Z = elevation + 1.0;
        calibration.GnssControl.Add(&pair, 0);
    }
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

} // namespace
