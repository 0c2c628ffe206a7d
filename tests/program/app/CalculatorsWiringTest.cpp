// The field calculators as the application opens them: an input field in calculator mode gets the
// result with its unit and the stack lands in the program folder, the COGO menu's operations run
// the calculators and show the one triangle solver, and the coordinate calculator's stored systems
// come back with an unknown one replaced by the default.
#include "AppTestSupport.h"
#include "program/app/AppServiceHandlers.h"
#include "program/app/CCoordSysServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/cogo/CCalculatorDlg.h"
#include "program/cogo/CGeoCalcDlg.h"
#include "program/cogo/CTriangleDlg.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/ui/CMenuServices.h"
#include "shared-library/appbase/CEditEx.h"

namespace {

class Dictionaries : public CCoordSysServices {
public:
    Dictionaries() { Install(this); }
    ~Dictionaries() override { Install(nullptr); }
    int IsKnown(const CString& key) override { return key == L"UTM83-11" || key == L"UTM83-12"; }
};

class CalculatorsWiringTest : public AppFolderTest {
protected:
    CQuovaleApp app;
};

TEST_F(CalculatorsWiringTest, AFieldInCalculatorModeGetsTheResultWithItsUnit) {
    CDialog host;
    ASSERT_TRUE(TestHarness::CreateHost(host));
    CEditEx field;
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 40, 200, 64), &host, 1000));
    field.Init(CEditEx::kCalculator, nullptr);
    field.SetWindowText(L"12.5");
    CString initial;
    ModalResponders::AnswerDialogOfClass<CCalculatorDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        auto& calculator = static_cast<CCalculatorDlg&>(d);
        initial = CCalculatorDlg::FormatValue(calculator.GetStack()[0].value);
        calculator.RunKey(CCalculatorDlg::kFeet);
        calculator.RunKey(CCalculatorDlg::kOkKey);
    });
    TestHarness::Tap(&host, 1000);
    TestHarness::Tap(&host, 1000); // a double tap runs the field's mode
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(initial, L"12.5") << "the field's text starts the stack";
    EXPECT_EQ(TestHarness::Text(&host, 1000), L"12.5_ft");
    EXPECT_EQ(std::filesystem::file_size(folder / "device" / "CalcStack.bin"),
              CCalculatorDlg::kStackFileSize);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

TEST_F(CalculatorsWiringTest, TheCogoMenuRunsTheCalculatorsAndShowsOneTriangleSolver) {
    std::vector<int> results;
    ModalResponders::AnswerDialogOfClass<CCalculatorDlg>([&](CDialog& d) {
        results.push_back(static_cast<CCalculatorDlg&>(d).GetStack()[0].unit);
        static_cast<CCalculatorDlg&>(d).RunKey(CCalculatorDlg::kCancelKey);
    });
    int geoCalculators = 0;
    ModalResponders::AnswerDialogOfClass<CGeoCalcDlg>([&](CDialog& d) {
        ++geoCalculators;
        d.EndDialog(IDCANCEL);
    });
    CMenuServices& menus = CMenuServices::Current();
    EXPECT_EQ(menus.Run(MenuOp::Calculator), 0);
    EXPECT_EQ(results, std::vector<int>{CalcUnitNone}) << "opened empty";
    menus.Run(MenuOp::RunGeoCalculator);
    EXPECT_EQ(geoCalculators, 1);

    menus.Run(MenuOp::ShowTriangleSolver);
    CTriangleDlg* solver = app.GetTriangleDlg();
    ASSERT_TRUE(solver->GetSafeHwnd());
    EXPECT_TRUE(solver->IsWindowVisible());
    TestHarness::PumpUntilIdle();
    TestHarness::Tap(solver, IDCANCEL);
    EXPECT_FALSE(solver->IsWindowVisible()) << "closing only hides it";
    menus.Run(MenuOp::ShowTriangleSolver);
    EXPECT_EQ(app.GetTriangleDlg(), solver);
    EXPECT_TRUE(solver->IsWindowVisible());
}

TEST_F(CalculatorsWiringTest, StoredSystemsComeBackAndAnUnknownOneIsTheDefault) {
    AppServiceHandlers handlers(app);
    Dictionaries dictionaries; // over the application's own
    CGeodesyServices& geodesy = CGeodesyServices::Current();
    geodesy.SetGeoCalcSystems(L"UTM83-12", L"CALIF.GEO", L"NO-SUCH-SYSTEM", L"Ellipsoid (WGS84)");
    EXPECT_EQ(app.Settings().geoCalcHorz1, L"UTM83-12");
    EXPECT_EQ(app.Settings().geoCalcVert1, L"CALIF.GEO");
    CString horz1, vert1, horz2, vert2;
    geodesy.GetGeoCalcSystems(horz1, vert1, horz2, vert2);
    EXPECT_EQ(horz1, L"UTM83-12");
    EXPECT_EQ(vert1, L"CALIF.GEO");
    EXPECT_EQ(horz2, L"UTM83-11");
    EXPECT_EQ(vert2, L"Ellipsoid (WGS84)");
    app.Settings().geoCalcHorz1.Empty();
    geodesy.GetGeoCalcSystems(horz1, vert1, horz2, vert2);
    EXPECT_TRUE(horz1.IsEmpty()) << "an empty choice stays empty, so the selection opens";
}

} // namespace
