// The coordinate calculator driven by taps: the first choice of systems, conversions between a
// UTM grid and latitude/longitude both ways against PROJ's cs2cs, heights with no model and with a
// small geoid grid made from PROJ's EGM96, the fields in the project's coordinate order, a new
// choice clearing only the side that changed, a busy engine, and the system information's factors
// against PROJ's.
#include "program/cogo/CGeoCalcDlg.h"

#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/Sync.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeoCalcSelectDlg.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/GeodesyTestSupport.h"
#include "tests/support/Screens.h"
#include "tests/support/SurveyUtilityTestApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cwchar>
#include <functional>
#include <thread>

namespace {

// Drives the calculator as a real modal dialog: run registers a responder and calls DoModal, and
// the given script then taps and types inside the dialog's own message loop. CalcServices supplies
// the two systems with their height models and keeps what the dialog stores, so a test sets it up
// before run and inspects it afterwards. GetValue and SetValue reach the held numbers by a fixed
// index, while kFields follows the positions on the screen. Prompts are answered as they appear
// and their texts collected in messages.
constexpr double kMillimetre = 0.001;
// About a millimetre on the ground, in degrees.
constexpr double kMillimetreInDegrees = 1e-8;
// A place in UTM zone 11 on NAD83: northing, easting.
constexpr double kNorth = 3768000.0, kEast = 470000.0;

// Keeps the settings in memory, with index 0 for system 1 and index 1 for system 2. The engine is
// borrowed: the fixture owns it and sets the pointer in SetUp.
class CalcServices : public CGeodesyServices {
public:
    CString horz[2], vert[2];
    int saves = 0;
    CGPSPosition* engine = nullptr;
    void GetGeoCalcSystems(CString& h1, CString& v1, CString& h2, CString& v2) override {
        h1 = horz[0], v1 = vert[0], h2 = horz[1], v2 = vert[1];
    }
    void SetGeoCalcSystems(const CString& h1, const CString& v1, const CString& h2,
                           const CString& v2) override {
        horz[0] = h1, vert[0] = v1, horz[1] = h2, vert[1] = v2;
    }
    // The comma expression counts the call and then returns 1, whatever the count is.
    int SaveSettings() override { return ++saves, 1; }
    CGPSPosition* GetEngine() override { return engine; }
};

// Lets a test choose the orientation through a plain field, which has to be set before the dialog
// that asks for it opens.
class CalcApp : public SurveyUtilityTestApp {
public:
    CalcApp() { GetHiDpi()->InitScaling(); }
    int IsLandscape() override { return landscape; }
    int landscape = 0;
};

// Sets up the UTM83-11 and LL83 pair with no height model on either side. A test that needs other
// settings changes services or app before it calls run.
class GeoCalcTest : public geodesytest::MappingFolderTest {
protected:
    explicit GeoCalcTest(const Screen& screen = kQuarterVga)
        : harness(screen.width, screen.height, screen.dpi) {}
    void SetUp() override {
        MappingFolderTest::SetUp();
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        // The application's engine, set up for the project's system.
        engine = std::make_unique<CGPSPosition>();
        ASSERT_EQ(engine->SetCoordSys(L"UTM83-11", CGPSPosition::kEllipsoidWgs84, CString(), nullptr), 1);
        services.engine = engine.get();
        CGeodesyServices::Install(&services);
        // The text for "no model" is built from a string resource, so the resource library has to
        // be open by this point. It must match the dialog's own wording, because the settings are
        // held as text.
        noModel = CString(CLoadStr(27030)) + L" (WGS84)";
        services.horz[0] = L"UTM83-11", services.horz[1] = L"LL83";
        services.vert[0] = services.vert[1] = noModel;
        ModalResponders::SetEndUnanswered(true);
        answerPrompts();
    }
    void TearDown() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        // The services are uninstalled before the engine is destroyed, so nothing can fetch the
        // engine's old pointer through them.
        CGeodesyServices::Install(nullptr);
        engine.reset();
        MappingFolderTest::TearDown();
    }
    // The handler registers itself again after answering, so a run that raises several prompts has
    // each one recorded. The text is read before EndDialog, while the prompt still has its window.
    void answerPrompts() {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            messages.push_back(static_cast<CPrompt&>(d).GetMessageText());
            d.EndDialog(1);
            answerPrompts();
        });
    }
    // DoModal does not return until the dialog closes, so the references captured here stay valid
    // while the script runs. Values that a test needs after run have to be copied out inside the
    // script, since the window is gone by then.
    INT_PTR run(CGeoCalcDlg& dialog, const std::function<void(CGeoCalcDlg&)>& script) {
        ModalResponders::AnswerDialogOfClass<CGeoCalcDlg>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            script(static_cast<CGeoCalcDlg&>(d));
            // A script may have closed the dialog itself; Cancel is tapped only when the window
            // still exists and is visible, otherwise DoModal would be left waiting.
            if (d.GetSafeHwnd() && d.IsWindowVisible()) TestHarness::Tap(&d, IDCANCEL);
        });
        return dialog.DoModal();
    }
    // Replaces a field's contents by keyboard: End puts the caret behind the text and 24
    // backspaces clear it, so a longer text would leave its beginning in place. The callers tap
    // another control before they read the value back.
    static void type(CGeoCalcDlg& d, UINT field, const wchar_t* text) {
        TestHarness::Tap(&d, int(field));
        TestHarness::PressKey(VK_END);
        for (int k = 0; k < 24; ++k)
            TestHarness::PressKey(VK_BACK);
        TestHarness::TypeText(text);
    }
    // The grid point typed into system 1 and converted into system 2.
    static void convertGridPoint(CGeoCalcDlg& d) {
        // kFields is indexed by system and then by position on the screen. In the default order
        // position 0 is the northing, position 1 the easting and position 2 the height.
        type(d, CGeoCalcDlg::kFields[0][0], L"3768000");
        type(d, CGeoCalcDlg::kFields[0][1], L"470000");
        type(d, CGeoCalcDlg::kFields[0][2], L"100");
        TestHarness::Tap(&d, CGeoCalcDlg::kConvert1To2);
    }
    // cs2cs's latitude, longitude and height of the UTM zone 11 point.
    static std::array<double, 3> cs2csGeographic(double north, double east, double height) {
        char line[96];
        std::snprintf(line, sizeof line, "%.4f %.4f %.4f", east, north, height);
        // EPSG:26911 takes the easting first, while EPSG:4269 gives latitude before longitude. The
        // result therefore lines up with GetValue(1, 0), (1, 1) and (1, 2) without reordering.
        const auto out = geodesytest::RunProjTool("cs2cs -f %.12f EPSG:26911 EPSG:4269", {line});
        EXPECT_TRUE(out) << "cs2cs failed";
        // A fatal assertion needs a function returning void, so a failed cs2cs run is only
        // recorded above. The zeros returned here make the caller's comparisons fail as well
        // instead of reading an empty result.
        return out ? (*out)[0] : std::array<double, 3>{};
    }

    // Members are built in this order and destroyed in reverse, so the harness exists before the
    // application object and outlives it.
    TestHarness harness;
    CalcApp app;
    CalcServices services;
    std::unique_ptr<CGPSPosition> engine;
    CString noModel;
    std::vector<CString> messages;
};

TEST_F(GeoCalcTest, AnEmptySettingOpensTheSelectionWhoseCancelClosesTheCalculator) {
    // One empty setting out of the four is enough to bring up the selection before the calculator
    // can be used.
    services.vert[1].Empty();
    int selections = 0;
    ModalResponders::AnswerDialogOfClass<CGeoCalcSelectDlg>([&](CDialog& d) {
        ++selections;
        d.EndDialog(IDCANCEL);
    });
    CGeoCalcDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(selections, 1);
    // Cancelling the selection leaves the stored settings alone, so nothing is written.
    EXPECT_EQ(services.saves, 0);
}

TEST_F(GeoCalcTest, ConvertsBetweenUtmAndLatitudeLongitudeBothWaysAsCs2csDoes) {
    ASSERT_TRUE(outside::Program("cs2cs"));
    CGeoCalcDlg dialog;
    run(dialog, [&](CGeoCalcDlg& d) {
        EXPECT_EQ(d.IsGeographic(0), 0);
        EXPECT_EQ(d.IsGeographic(1), 1);
        convertGridPoint(d);
        // The latitude and longitude tolerance of 1e-8 degrees is about 1.1 mm on the ground, and
        // cs2cs prints twelve decimals, so its rounding plays no part in the comparison.
        const auto expected = cs2csGeographic(kNorth, kEast, 100);
        EXPECT_NEAR(d.GetValue(1, 0), expected[0], kMillimetreInDegrees);
        EXPECT_NEAR(d.GetValue(1, 1), expected[1], kMillimetreInDegrees);
        EXPECT_DOUBLE_EQ(d.GetValue(1, 2), 100) << "no model on either side";
        EXPECT_NE(TestHarness::Text(&d, int(CGeoCalcDlg::kFields[1][0])), L"");

        // Back from a point of system 2 into system 1.
        d.SetValue(1, 0, 34.1);
        d.SetValue(1, 1, -117.2);
        TestHarness::Tap(&d, CGeoCalcDlg::kConvert2To1);
        // The input is latitude then longitude and the output easting then northing, so the
        // indexes are swapped in the comparisons below. The height of 50 need not match the
        // dialog's, because only the horizontal values are compared.
        const auto grid = geodesytest::RunProjTool("cs2cs -f %.6f EPSG:4269 EPSG:26911", {"34.1 -117.2 50"});
        ASSERT_TRUE(grid);
        EXPECT_NEAR(d.GetValue(0, 0), (*grid)[0][1], kMillimetre);
        EXPECT_NEAR(d.GetValue(0, 1), (*grid)[0][0], kMillimetre);
    });
    EXPECT_TRUE(messages.empty());
}

TEST_F(GeoCalcTest, HeightsGoThroughEachSidesModel) {
    ASSERT_TRUE(outside::Program("cct"));
    const auto gtx = geodesytest::ReadGtx(geodesytest::kEgm96);
    ASSERT_TRUE(gtx);
    // Turns 30 degrees north, 125 degrees west into a row and column of the global grid. At its
    // 15-minute spacing, 41 rows and 61 columns span 10 by 15 degrees, up to 40 north and 110
    // west, which holds the test point near 34 north, 117 west.
    const int row0 = int((30.0 - gtx->south) / gtx->dlat), col0 = int((-125.0 - gtx->west) / gtx->dlng);
    geodesytest::WriteGeoText(*gtx, row0, col0, 41, 61, mapping / "CALIF.GEO");
    // Only system 1 gets a model. System 2 stays without one, so its height is the ellipsoidal
    // height itself and the whole geoid separation shows in the result.
    services.vert[0] = L"CALIF.GEO";
    CGeoCalcDlg dialog;
    run(dialog, [&](CGeoCalcDlg& d) {
        convertGridPoint(d);
        char line[96];
        // cct reads longitude before latitude. With a height of 0 going in, the third number
        // coming out is the geoid separation alone, which is then added to the elevation of 100.
        std::snprintf(line, sizeof line, "%.9f %.9f 0 0", d.GetValue(1, 1), d.GetValue(1, 0));
        const auto n =
            geodesytest::RunProjTool("cct -d 6 +proj=vgridshift +grids=egm96_15.gtx +multiplier=1", {line});
        ASSERT_TRUE(n);
        EXPECT_NEAR(d.GetValue(1, 2), 100 + (*n)[0][2], kMillimetre) << "an elevation becomes a height";
        TestHarness::Tap(&d, CGeoCalcDlg::kConvert2To1);
        EXPECT_NEAR(d.GetValue(0, 2), 100, kMillimetre) << "and back";
    });
    EXPECT_TRUE(messages.empty());
}

TEST_F(GeoCalcTest, AMissingSourcePointDoesNothing) {
    CGeoCalcDlg dialog;
    run(dialog, [&](CGeoCalcDlg& d) {
        // Only the northing is given, so system 1 has no complete point, and system 2 has none at
        // all. Both buttons must leave the values as they are and raise no prompt.
        type(d, CGeoCalcDlg::kFields[0][0], L"3768000");
        TestHarness::Tap(&d, CGeoCalcDlg::kConvert1To2);
        TestHarness::Tap(&d, CGeoCalcDlg::kConvert2To1);
        EXPECT_EQ(d.GetValue(1, 0), CGeoCalcDlg::kUndefined);
        EXPECT_EQ(d.GetValue(0, 0), kNorth);
    });
    EXPECT_TRUE(messages.empty());
}

TEST_F(GeoCalcTest, TheFieldsFollowTheProjectsCoordinateOrder) {
    app.utility.SetCoordOrder(2); // easting first
    CGeoCalcDlg dialog;
    run(dialog, [&](CGeoCalcDlg& d) {
        // The same two fields now take the easting first, but the held values keep their indexes:
        // 0 is still the northing and 1 the easting.
        type(d, CGeoCalcDlg::kFields[0][0], L"470000");
        type(d, CGeoCalcDlg::kFields[0][1], L"3768000");
        // Tapping the third field moves the focus away from the second, so both typed numbers have
        // been taken over before they are read.
        TestHarness::Tap(&d, CGeoCalcDlg::kFields[0][2]);
        EXPECT_EQ(d.GetValue(0, 1), kEast);
        EXPECT_EQ(d.GetValue(0, 0), kNorth);
        EXPECT_EQ(TestHarness::Text(&d, int(CGeoCalcDlg::kLabels[0][0])),
                  app.utility.GetCoordLabel(0, 0, 0, 0, 0));
        EXPECT_NE(TestHarness::Text(&d, int(CGeoCalcDlg::kFields[0][0])).Find(L"470000"), -1);
    });
}

TEST_F(GeoCalcTest, AHeightTypedInFeetIsHeldInMetres) {
    app.utility.SetUnitLen(2, 0); // international feet
    CGeoCalcDlg dialog;
    run(dialog, [&](CGeoCalcDlg& d) {
        // 328.084 international feet times 0.3048 is 100.0000032 m, inside the tolerance of 1e-4.
        type(d, CGeoCalcDlg::kFields[1][2], L"328.084");
        TestHarness::Tap(&d, CGeoCalcDlg::kFields[1][0]);
        EXPECT_NEAR(d.GetValue(1, 2), 100.0, 1e-4);
        EXPECT_EQ(TestHarness::Text(&d, int(CGeoCalcDlg::kFields[1][2])), L"328.084'")
            << "shown in feet again";
    });
}

TEST_F(GeoCalcTest, ANewChoiceClearsOnlyTheSideThatChanged) {
    CGeoCalcDlg dialog;
    // Chooses a combo box entry by its exact text, using the keyboard. The index is looked up
    // first, then one of the two loops steps from the current entry to it. Arrow keys and Return
    // raise the selection notifications, which setting the index with CB_SETCURSEL would not do.
    auto pick = [](CWnd& d, UINT id, const wchar_t* text) {
        const int index = int(d.SendDlgItemMessage(int(id), CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text)));
        ASSERT_GE(index, 0) << CString(text).narrow();
        TestHarness::Tap(&d, int(id));
        const int current = int(d.SendDlgItemMessage(int(id), CB_GETCURSEL));
        for (int i = current; i < index; ++i)
            TestHarness::PressKey(VK_DOWN);
        for (int i = current; i > index; --i)
            TestHarness::PressKey(VK_UP);
        TestHarness::PressKey(VK_RETURN);
    };
    run(dialog, [&](CGeoCalcDlg& d) {
        convertGridPoint(d);
        ModalResponders::AnswerDialogOfClass<CGeoCalcSelectDlg>([&](CDialog& select) {
            TestHarness::PumpUntilIdle();
            TestHarness::Tap(&select, IDOK);
        });
        // IDOK on the calculator opens the selection dialog and leaves the calculator itself open.
        // The responder has to be registered before this tap.
        TestHarness::Tap(&d, IDOK);
        EXPECT_EQ(d.GetValue(0, 0), kNorth) << "no change keeps both sides";
        EXPECT_NE(d.GetValue(1, 0), CGeoCalcDlg::kUndefined);

        ModalResponders::AnswerDialogOfClass<CGeoCalcSelectDlg>([&](CDialog& select) {
            TestHarness::PumpUntilIdle();
            pick(select, CGeoCalcSelectDlg::kSystem2, L"LL84");
            TestHarness::Tap(&select, IDOK);
        });
        TestHarness::Tap(&d, IDOK);
        EXPECT_EQ(d.GetSystem(1), L"LL84");
        EXPECT_EQ(d.GetValue(0, 0), kNorth) << "system 1 kept its point";
        EXPECT_EQ(d.GetValue(1, 0), CGeoCalcDlg::kUndefined) << "system 2 lost its point";
        EXPECT_EQ(TestHarness::Text(&d, int(CGeoCalcDlg::kFields[1][0])), L"");
    });
    EXPECT_EQ(services.horz[1], L"LL84");
    EXPECT_EQ(services.horz[0], L"UTM83-11");
    // The first choice changed nothing and still counts as a save: confirming the selection writes
    // the settings whether or not they differ.
    EXPECT_EQ(services.saves, 2) << "each choice is written at once";
}

TEST_F(GeoCalcTest, ABusyEngineGivesResultFourAndItsMessage) {
    CGeoCalcDlg dialog;
    run(dialog, [&](CGeoCalcDlg& d) {
        // Another thread converts for longer than the engine waits; the models' loading and release
        // wait for it, so it holds the lock only while the calculator is open.
        geodesytest::ConvertLockHolder holder;
        d.SetValue(0, 0, kNorth);
        d.SetValue(0, 1, kEast);
        // The direct call shows that the engine really refuses while the lock is held. The button
        // then goes the same way and must turn that result into the busy message, leaving system 2
        // undefined.
        double a[3] = {kNorth, kEast, 0}, b[3];
        EXPECT_EQ(
            engine->ConvertBetweenSystems(L"UTM83-11", &a[0], &a[1], &a[2], L"LL83", &b[0], &b[1], &b[2], 1),
            CGPSPosition::kFailed);
        TestHarness::Tap(&d, CGeoCalcDlg::kConvert1To2);
        EXPECT_EQ(d.GetValue(1, 0), CGeoCalcDlg::kUndefined);
    });
    EXPECT_EQ(messages, std::vector<CString>{CLoadStr(CGeoCalcDlg::kTextBusy)});
}

TEST_F(GeoCalcTest, InformationGivesTheGridFactorsAtAPointAsProjDoes) {
    ASSERT_TRUE(outside::Program("proj"));
    // The convergence is parsed below as one decimal number and compared to 1e-6, so the angle
    // format set here has to print it in that form with enough digits.
    app.utility.SetUnitAng(6, 0);
    app.utility.SetPrecAng(7, 0);
    CGeoCalcDlg dialog;
    run(dialog, [&](CGeoCalcDlg& d) {
        const CString named = d.SystemInfo(0);
        EXPECT_EQ(named.Find(L"UTM83-11\r\nUTM zone 11 north, NAD83"), 0) << named.utf8();
        EXPECT_EQ(named.Find(L"Scale factor"), -1) << "no point, no factors";
        convertGridPoint(d);
        const CString text = d.SystemInfo(0);
        // The text without a point must remain the exact beginning of the text with one: factors
        // are appended, and the description in front does not change.
        EXPECT_EQ(text.Find(named), 0);
        double scale = 0, convergence = 0;
        // The factors are asked for at the longitude and latitude the dialog has just converted
        // into system 2, longitude first.
        ASSERT_TRUE(geodesytest::ProjFactors(geodesytest::ProjTextOf("EPSG:26911"), d.GetValue(1, 1),
                                             d.GetValue(1, 0), scale, convergence));
        const int at = text.Find(L"Scale factor: "), turn = text.Find(L"Convergence: ");
        ASSERT_GT(at, 0) << text.utf8();
        ASSERT_GT(turn, 0);
        // The offsets 14 and 13 are the lengths of the two labels with their trailing space.
        // wcstod stops at the first character that is not part of the number, so text after it
        // does no harm.
        EXPECT_NEAR(std::wcstod(text.GetString() + at + 14, nullptr), scale, 1e-8);
        EXPECT_NEAR(std::wcstod(text.GetString() + turn + 13, nullptr), convergence, 1e-6);
        EXPECT_EQ(d.SystemInfo(1).Find(L"LL83\r\n"), 0);
    });
}

using GeoCalcShot = Shots<GeoCalcTest>;

TEST_P(GeoCalcShot, ShowsAConvertedPoint) {
    CGeoCalcDlg dialog;
    CString latitude, height;
    run(dialog, [&](CGeoCalcDlg& d) {
        convertGridPoint(d);
        harness.SavePng(ShotPath("geo-calc", GetParam()));
        // The texts are copied while the dialog is open, since its fields cannot be read once run
        // has returned.
        latitude = TestHarness::Text(&d, int(CGeoCalcDlg::kFields[1][0]));
        height = TestHarness::Text(&d, int(CGeoCalcDlg::kFields[1][2]));
    });
    // The grid point's latitude (about 34 degrees north) and its unchanged height.
    EXPECT_NE(latitude.Find(L"34"), -1) << latitude.utf8();
    EXPECT_NE(height.Find(L"100"), -1) << height.utf8();
}

INSTANTIATE_TEST_SUITE_P(Screens, GeoCalcShot, ::testing::ValuesIn(kScreens));

constexpr Screen kWideScreen{320, 240, 96, "320x240"};

class GeoCalcWideTest : public GeoCalcTest {
protected:
    // The orientation is set after the base class has built app and before SetUp runs, so each
    // dialog of the test sees landscape from the start.
    GeoCalcWideTest() : GeoCalcTest(kWideScreen) { app.landscape = 1; }
};

TEST_F(GeoCalcWideTest, BothSystemsStandSideBySideAboveTheFooter) {
    CGeoCalcDlg dialog;
    run(dialog, [&](CGeoCalcDlg& d) {
        convertGridPoint(d);
        CRect footer;
        ASSERT_TRUE(d.GetFooterButton(IDOK));
        // GetWindowRect gives screen coordinates for the button and the fields alike, so they can
        // be compared directly with each other and with the screen's width. A field may touch the
        // footer's top edge but not cross it.
        d.GetFooterButton(IDOK)->GetWindowRect(&footer);
        for (const auto& side : CGeoCalcDlg::kFields)
            for (UINT id : side) {
                CRect field;
                d.GetDlgItem(int(id))->GetWindowRect(&field);
                EXPECT_LE(field.bottom, footer.top) << id;
                EXPECT_LE(field.right, kWideScreen.width) << id;
            }
        harness.SavePng(ShotPath("geo-calc", kWideScreen));
    });
}

} // namespace
