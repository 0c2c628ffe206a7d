// The volume dialog with its area, the surface settings and the surface choice, and each screen
// written at both handheld screens.
#include "SurfaceFixture.h"
#include "program/roads/CSurfaceSelectDlg.h"
#include "program/roads/CSurfaceSettingDlg.h"
#include "program/roads/SurfaceUnits.h"
#include "program/ui/CTextDlg.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/model/SegmentPnt.h"
#include "tests/support/Screens.h"
#include "tests/support/ShownTexts.h"

namespace {

// Works on the one shared volume dialog, so its choices and area corners stay from step to step
// within a test; SurfaceTest's TearDown resets them.
class VolumeTest : public SurfaceTest {
public:
    using SurfaceTest::SurfaceTest;
    CSurfaceVolumeDlg& volumes() { return CSurfaceVolumeDlg::Get(); }
    CComboBox& list(UINT id) { return *static_cast<CComboBox*>(volumes().GetDlgItem(int(id))); }
    // Each list entry carries its surface's pointer as item data, which lets the tests compare
    // surfaces by identity instead of by shown name.
    SurfaceQV* entry(UINT id, int at) { return reinterpret_cast<SurfaceQV*>(list(id).GetItemData(at)); }
    void open() {
        // The surfaces are built before the dialog is refreshed, since its lists offer built
        // surfaces.
        buildBoth();
        volumes().ShowModeless(1);
        volumes().Refresh();
        TestHarness::PumpUntilIdle();
    }
    void chooseBase(const SurfaceQV* surface) {
        // A surface that is not in the list leaves the selection as it was.
        for (int i = 0; i < list(CSurfaceVolumeDlg::kBaseList).GetCount(); ++i)
            if (entry(CSurfaceVolumeDlg::kBaseList, i) == surface)
                list(CSurfaceVolumeDlg::kBaseList).SetCurSel(i);
        // SetCurSel sends no selection message to the dialog, so the update that a user's choice
        // would cause is called by hand. It also refills the second list.
        volumes().UpdateControls();
    }
    void toSurface(bool on) {
        volumes().CheckRadioButton(CSurfaceVolumeDlg::kToSurface, CSurfaceVolumeDlg::kToElevation,
                                   on ? CSurfaceVolumeDlg::kToSurface : CSurfaceVolumeDlg::kToElevation);
        // CheckRadioButton likewise sends no click, so the controls are updated explicitly.
        volumes().UpdateControls();
    }
    // Computes and closes the report; the history's new part.
    CString compute() {
        // The history only grows, so its old length marks where the new report starts. When the
        // computation is refused nothing is added and the result is empty, which the tests use to
        // detect a refusal.
        const int before = surfaceServices.History().GetLength();
        // Has to be registered before OnOK, because the report is modal and OnOK does not return
        // until it is closed.
        ModalResponders::AnswerDialogOfClass<CTextDlg>([](CDialog& d) { d.EndDialog(IDOK); });
        volumes().OnOK();
        return surfaceServices.History().Mid(before);
    }
    // Builds the expected report line from the same text resource the dialog uses, so the checks
    // do not depend on the wording.
    static CString line(UINT format, const CString& value) {
        CString text;
        text.Format(CLoadStr(format).GetString(), value.GetString());
        return text;
    }
};

TEST_F(VolumeTest, TheSecondListLeavesTheBaseOutAndVolumesFollowTheClosedForms) {
    open();
    chooseBase(pyramid);
    // Two surfaces are built and one is the base, which leaves one entry.
    ASSERT_EQ(list(CSurfaceVolumeDlg::kSecondList).GetCount(), 1);
    EXPECT_EQ(entry(CSurfaceVolumeDlg::kSecondList, 0), plane);
    chooseBase(plane);
    EXPECT_EQ(entry(CSurfaceVolumeDlg::kSecondList, 0), pyramid);

    // The pyramid against the plane at 0: a third of base times height.
    chooseBase(pyramid);
    // The elevation is 0, as TearDown leaves it, so the whole pyramid is cut: 10 * 10 * 6 / 3 =
    // 200 over an area of 100.
    toSurface(false);
    CString report = compute();
    EXPECT_NE(report.Find(line(26651, surfaceunits::Volume(200))), -1) << report.GetString();
    EXPECT_NE(report.Find(line(26655, surfaceunits::Area(100))), -1) << report.GetString();
    // Against the plane surface at 3: the cap above it (1/8 of the pyramid) is cut, the rest fill.
    toSurface(true);
    report = compute();
    EXPECT_NE(report.Find(line(26649, L"Plane")), -1) << report.GetString();
    EXPECT_NE(report.Find(line(26651, surfaceunits::Volume(25))), -1) << report.GetString();
    EXPECT_NE(report.Find(line(26652, surfaceunits::Volume(125))), -1) << report.GetString();
    // The same inputs again append a second entry.
    EXPECT_EQ(compute(), report);
    // Position 0 means the history opens with the dialog's title on a line of its own.
    EXPECT_EQ(surfaceServices.History().Find(volumes().GetTitle() + L"\r\n"), 0);
}

TEST_F(VolumeTest, AnAreaNeedsThreeCornersAndARefusalIsTold) {
    open();
    chooseBase(pyramid);
    toSurface(false);
    volumes().CheckDlgButton(CSurfaceVolumeDlg::kUseArea, BST_CHECKED);
    // CheckDlgButton only sets the tick, so the click handler that enables the area button is
    // called directly.
    volumes().OnUseArea();
    EXPECT_TRUE(volumes().GetDlgItem(CSurfaceVolumeDlg::kAreaButton)->IsWindowEnabled());
    volumes().AddAreaVertex(Pnt(0, 0, 0));
    volumes().AddAreaVertex(Pnt(10, 0, 0));
    recordPrompts();
    // Two corners enclose no area: the computation is refused and the history stays as it was.
    EXPECT_EQ(compute(), CString());
    EXPECT_TRUE(prompted(26647));
    // The half of the square below its diagonal: half the pyramid.
    volumes().AddAreaVertex(Pnt(10, 10, 0));
    // The triangle (0,0), (10,0), (10,10) cuts the symmetric pyramid through its apex, so it holds
    // 200 / 2 = 100.
    EXPECT_NE(compute().Find(line(26651, surfaceunits::Volume(100))), -1);
    // Nothing of the surface inside: the refusal names the surface, as for the whole surface.
    volumes().ResetArea();
    // This triangle starts at 50, well outside the 10 by 10 square of the surface.
    for (const Pnt& p : {Pnt(50, 50, 0), Pnt(60, 50, 0), Pnt(60, 60, 0)})
        volumes().AddAreaVertex(p);
    // Forgets the earlier refusal so that the count below covers this one alone.
    prompts.clear();
    EXPECT_EQ(compute(), CString());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], CString(CLoadStr(32117)) + L"Pyramid");
}

TEST_F(VolumeTest, APickedFigureGivesItsStraightAndSplineCornersOnly) {
    open();
    SegmentPnt nodes[4];
    // Types 0 and 6 are kept and type 1 is dropped. The four nodes at east 0, 3, 6 and 9 therefore
    // give three corners: 0, 3 and 9.
    const short kinds[4] = {0, 6, 1, 0};
    for (int i = 0; i < 4; ++i) {
        nodes[i].pnt = Pnt(i * 3.0, i * i * 1.0, 0);
        nodes[i].nodeType = kinds[i];
        // The chain is linked both ways with null at its ends, so the whole figure can be reached
        // from whichever node is passed in.
        nodes[i].prev = i > 0 ? &nodes[i - 1] : nullptr;
        nodes[i].next = i < 3 ? &nodes[i + 1] : nullptr;
    }
    recordPrompts();
    CSurfaceToolbar bar;
    // The node handed over is the dropped one, at east 6; the figure is still taken from its first
    // node.
    bar.InputCallback(2382, &nodes[2], 0, 3); // any node of the chain
    ASSERT_EQ(volumes().GetAreaCount(), 3);
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(prompted(15080));
    // GetAreaVertex works as a cursor: 1 starts again at the first corner, 0 moves on to the next,
    // and null follows the last. The order of these four calls therefore matters.
    EXPECT_EQ(volumes().GetAreaVertex(1)->east, 0);
    EXPECT_EQ(volumes().GetAreaVertex(0)->east, 3);
    EXPECT_EQ(volumes().GetAreaVertex(0)->east, 9);
    EXPECT_EQ(volumes().GetAreaVertex(0), nullptr);
    // Every pick replaces the whole area; other codes are not looked at.
    bar.InputCallback(2382, &nodes[3], 0, 3);
    EXPECT_EQ(volumes().GetAreaCount(), 3);
    bar.InputCallback(2383, &nodes[0], 0, 3);
    EXPECT_EQ(volumes().GetAreaCount(), 3);
}

TEST_F(SurfaceTest, SettingsRoundTripAndALongestSideOfZeroUnticksItsBox) {
    struct Run {
        const char* name;
        bool tickSide;
        const wchar_t* side;
        int answer;
        double expectSide;
        int expectPreserve;
    };
    // The runs build on each other. Each one taps the side box and the preserve box once, so the
    // expected values follow from the state the run before left: the side goes 0, 7.5, 0 and stays
    // 0, while preserve goes to 0, back to 1 and stays 1 after the cancel.
    const Run runs[] = {
        {"ticked with a value", true, L"7.5", IDOK, 7.5, 0},
        {"unticked again stores 0", true, nullptr, IDOK, 0, 1},
        {"cancel changes nothing", true, L"3", IDCANCEL, 0, 1},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        // Read before the dialog opens, as it decides how the box must start: ticked and its field
        // enabled when the stored side is not 0.
        const double before = vfGetMaxside();
        ModalResponders::AnswerDialogOfClass<CSurfaceSettingDlg>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            EXPECT_EQ(TestHarness::CheckState(&d, CSurfaceSettingDlg::kMaxSideUsed), before != 0);
            EXPECT_EQ(d.GetDlgItem(CSurfaceSettingDlg::kMaxSide)->IsWindowEnabled(), before != 0);
            EXPECT_FALSE(d.GetDlgItem(CSurfaceSettingDlg::kMinElev)->IsWindowEnabled());
            if (r.tickSide) TestHarness::Tap(&d, CSurfaceSettingDlg::kMaxSideUsed);
            if (r.side) d.SetDlgItemText(CSurfaceSettingDlg::kMaxSide, r.side);
            TestHarness::Tap(&d, CSurfaceSettingDlg::kPreserve);
            // A value typed into a disabled field is still taken.
            d.SetDlgItemText(CSurfaceSettingDlg::kGridSize, L"2.5");
            // Taps OK or Cancel according to the run, and DoModal must return the same id.
            TestHarness::Tap(&d, r.answer);
        });
        CSurfaceSettingDlg dialog;
        EXPECT_EQ(dialog.DoModal(), r.answer);
        EXPECT_DOUBLE_EQ(vfGetMaxside(), r.expectSide);
        EXPECT_EQ(surfaceServices.GetPreserveTin(), r.expectPreserve);
        // In the cancelled run this is the value the earlier runs stored.
        EXPECT_DOUBLE_EQ(vfGetGridSize(), 2.5);
        EXPECT_EQ(vfGetTinOrTgrid(), 0);
    }
}

TEST_F(SurfaceTest, TheSurfaceChoiceNeedsABuiltSurfaceAndMakesItCurrent) {
    recordPrompts();
    ModalResponders::AnswerDialogOfClass<CSurfaceSelectDlg>([&](CDialog& d) {
        auto& choice = static_cast<CSurfaceSelectDlg&>(d);
        TestHarness::PumpUntilIdle();
        // SetUp adds surfaces to the document without building them, so there is nothing to choose
        // yet.
        EXPECT_EQ(choice.GetList().GetCount(), 0);
        // OK with nothing to choose shows prompt 28784, checked after the dialog has ended.
        TestHarness::Tap(&d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible()); // it stays
        // The manager opened from the choice refills its list when it closes.
        TestHarness::Tap(&d, CXGDialog::kThirdButton);
        // Tapping the plane's icon switches it on and builds it, which gives the choice its one
        // entry.
        manager().TapIcon(manager().FindSurfaceItem(plane));
        manager().OnCancel();
        EXPECT_EQ(choice.GetList().GetCount(), 1);
        TestHarness::Tap(&d, IDOK);
    });
    // Clears the current surface first, so the name found at the end must come from the choice.
    surfaceServices.SetCurrentSurface(CString());
    // SetUp left the manager open; it is closed here so that the choice's third button opens it.
    manager().CloseModeless();
    {
        CSurfaceSelectDlg choice;
        EXPECT_EQ(choice.DoModal(), IDOK);
    }
    EXPECT_TRUE(prompted(28784));
    EXPECT_EQ(surfaceServices.GetCurrentSurface(), CString(L"Plane"));
}

// Each screen at both handheld screens.
class SurfaceScreen : public VolumeTest {
public:
    // The constructor runs before SetUp, so size and scaling are in place before the first screen
    // is created. The screen size is set ahead of InitScaling.
    explicit SurfaceScreen(const Screen& screen) : VolumeTest(screen.width, screen.height, screen.dpi) {
        app.SetScreenSize(screen.width, screen.height);
        app.GetHiDpi()->InitScaling();
    }
};
using SurfaceShot = Shots<SurfaceScreen>;

TEST_P(SurfaceShot, ManagerVolumesSettingsAndChoice) {
    // Drops the window SetUp created, so the picture shows one made afresh.
    manager().DestroyModeless();
    manager().ShowModeless(1);
    manager().Refresh();
    buildBoth();
    // Item 2 is the faces entry, so the plane is pictured with its faces display toggled.
    manager().TapIcon(displayItem(plane, 2));
    for (const SurfaceQV* surface : {pyramid, plane})
        tree().Expand(manager().FindSurfaceItem(surface), TVE_EXPAND);
    tree().SelectItem(displayItem(plane, 2));
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(ShotPath("surface-manager", GetParam())));
    manager().CloseModeless();

    volumes().ShowModeless(1);
    volumes().Refresh();
    chooseBase(pyramid);
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(ShotPath("surface-volumes", GetParam())));
    EXPECT_TRUE(Shows(volumes().GetSafeHwnd(), L"Pyramid")) << "the chosen base surface";
    ModalResponders::AnswerDialogOfClass<CTextDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(harness.SavePng(ShotPath("surface-volume-report", GetParam())));
        d.EndDialog(IDOK);
    });
    // Opens the report, which the responder above pictures and closes before OnOK returns.
    volumes().OnOK();
    volumes().CloseModeless();

    ModalResponders::AnswerDialogOfClass<CSurfaceSettingDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(harness.SavePng(ShotPath("surface-settings", GetParam())));
        // Cancelled, so taking the picture leaves the settings alone.
        d.EndDialog(IDCANCEL);
    });
    CSurfaceSettingDlg settings;
    settings.DoModal();
    ModalResponders::AnswerDialogOfClass<CSurfaceSelectDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(harness.SavePng(ShotPath("surface-choice", GetParam())));
        d.EndDialog(IDCANCEL);
    });
    CSurfaceSelectDlg choice;
    choice.DoModal();
}

INSTANTIATE_TEST_SUITE_P(Screens, SurfaceShot, ::testing::ValuesIn(kScreens));

} // namespace
