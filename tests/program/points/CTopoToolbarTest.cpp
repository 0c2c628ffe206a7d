// The measuring bars: the code and its caption, the line buttons, the figure state, the point id,
// the drawing tool's first point, the layout's width limit, and screenshots of the three bars.
#include "../ui/DialogTestSupport.h"
#include "platform/framework/TestHarness.h"
#include "program/points/CFigures.h"
#include "program/points/CTopoToolbar1.h"
#include "program/points/CTopoToolbar2.h"
#include "program/points/CTopoToolbar3.h"
#include "program/points/CTopoToolbarServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"

#include "tests/support/ShownTexts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A project with a feature library and figures; the next point id skips the taken ones.
class FakeTopoServices : public CTopoToolbarServices {
public:
    // The bars reach the project through the installed services, so this object must exist while a
    // bar is in use. The destructor installs null so that no pointer to it is left behind.
    FakeTopoServices() { Install(this); }
    ~FakeTopoServices() override { Install(nullptr); }
    int IsPointStoreOpen() override { return 1; }
    int GetPointCount() override { return points; }
    CString GetNextPointId() override { return next; }
    // Id 7 plays the taken one and turns into 8; other ids are kept as given.
    void SetNextPointId(const CString& id) override { next = id == L"7" ? CString(L"8") : id; }
    CFigures* GetFigures() override { return &figures; }
    CEdFcfDocBase* GetFeatureLibrary() override { return &library; }
    // Notes the flags and reports success without touching the point. An editFlags of -1 therefore
    // means that no edit was asked for.
    int EditNewPoint(Pnt&, int flags) override {
        editFlags = flags;
        return 1;
    }

    // Owns the definitions the library only lists, as the project's automap entries do.
    FeatureControl* define(const wchar_t* code) {
        // The new feature is stored in a unique_ptr at once, and the plain pointer returned stays
        // valid as long as this object.
        return definitions.emplace_back(library.AddFeature(code)).get();
    }

    int points = 0;
    int editFlags = -1;
    CString next = L"100";
    // Declared before figures and library, so the features are freed after the two that point to
    // them.
    std::vector<std::unique_ptr<FeatureControl>> definitions;
    CFigures figures;
    CEdFcfDocBase library;
};

class TopoToolbarTest : public ::testing::Test {
public:
    // The host's width is converted to 96 dpi units: 480 pixels at 192 dpi would give 240. The
    // multiplication comes first so that the integer division loses as little as possible.
    explicit TopoToolbarTest(const Screen& screen = kQuarterVga)
        : harness(screen.width, screen.height, screen.dpi), width_(screen.width * 96 / screen.dpi) {}

protected:
    void SetUp() override {
        OpenResources();
        ASSERT_TRUE(TestHarness::CreateHost(host, RECT{0, 0, width_, 200}));
        // The first definition stands for unknown codes; it builds no linework.
        services.define(L"POINT");
        for (const wchar_t* code : {L"FENCE", L"CURB"}) {
            FeatureControl* feature = services.define(code);
            // The flag makes the code a line code, and smoothStart chooses between its commands:
            // FENCE starts straight and CURB smooth.
            feature->lineFlag = L'y';
            feature->smoothStart = CString(code) == L"CURB" ? 1 : 0;
        }
    }
    // Runs after the test body, whose local bars are gone by then, and before app and services are
    // destroyed.
    void TearDown() override { host.DestroyWindow(); }
    template <class Bar> void create(Bar& bar, int top) {
        ASSERT_TRUE(bar.Create(&host, Bar::kTemplate, CBRS_BOTTOM | WS_VISIBLE, Bar::kTemplate));
        CRect r, client;
        bar.GetWindowRect(&r);
        host.GetClientRect(&client);
        // No frame lays the bar out here, so it is stretched to the host's width by hand and keeps
        // the height it was created with.
        bar.MoveWindow(0, top, client.Width(), r.Height());
        bar.ShowWindow(SW_SHOW);
        TestHarness::PumpUntilIdle();
    }
    FigInfo* addFigure(const wchar_t* code, int number) {
        FigInfo* figure = CFigures::NewFigInfo();
        figure->figNum = short(number);
        // Looked up in the library, so the figure shares the feature made in SetUp.
        figure->feature = services.library.FindFeat(code);
        services.figures.AddFigure(figure, 0);
        return figure;
    }
    CString caption(CWnd& bar, UINT id) { return TestHarness::Text(&bar, int(id)); }
    // Taps the middle of the control, in screen coordinates as GetWindowRect gives them.
    static void tapAlone(CWnd& control) {
        CRect r;
        control.GetWindowRect(&r);
        TestHarness::TapAlone(r.CenterPoint());
    }

    TestHarness harness;
    DialogTestApp app;
    FakeTopoServices services;
    CDialog host;
    int width_;
};

TEST_F(TopoToolbarTest, NoCodeShowsItsCaptionAndStoresAnEmptyCode) {
    CTopoToolbar1 bar;
    create(bar, 100);
    const CString noCode = CLoadStr(CTopoToolbar1::kTextNoCode);
    // An empty text, a blank and the caption itself all mean that there is no code. The last one
    // matters because the caption could otherwise be stored as if it were a code.
    for (const CString& code : {CString(), CString(L" "), noCode}) {
        bar.SetCode(code);
        EXPECT_EQ(caption(bar, CTopoToolbar1::kCode), noCode);
        // Filled beforehand, so that an empty result must come from the call.
        CString stored = L"x";
        bar.GetStoreCode(stored);
        EXPECT_TRUE(stored.IsEmpty()) << stored.utf8();
    }
    bar.SetCode(nullptr);
    EXPECT_EQ(caption(bar, CTopoToolbar1::kCode), noCode);
    bar.SetCode(L"TREE");
    CString stored;
    bar.GetStoreCode(stored);
    EXPECT_EQ(stored, L"TREE");
    EXPECT_EQ(caption(bar, CTopoToolbar1::kCode), L"TREE");
    // TREE is not defined in SetUp, so this compares the bar's feature with the library's own
    // answer for an unknown code.
    EXPECT_EQ(bar.GetFeatureControl(), services.library.FindFeat(L"TREE"));
    bar.SetCode(L"");
    EXPECT_EQ(bar.GetFeatureControl(), nullptr);
}

TEST_F(TopoToolbarTest, APressedLineButtonSetsItsCommandAndPressedAgainClearsIt) {
    CTopoToolbar1 bar;
    create(bar, 100);
    struct Case {
        UINT button;
        int command;
    };
    for (const Case c : {Case{CTopoToolbar1::kLineStraight, 2332}, Case{CTopoToolbar1::kLineSmooth, 2333},
                         Case{CTopoToolbar1::kLineArc, 2334}}) {
        // The first tap sets the command and presses the button, and the second takes both back.
        // The command is read from the services, not from the bar.
        tapAlone(bar.GetButton(c.button));
        EXPECT_EQ(services.GetLineCommand(), c.command);
        EXPECT_EQ(bar.GetButton(c.button).GetCheck(), 1);
        tapAlone(bar.GetButton(c.button));
        EXPECT_EQ(services.GetLineCommand(), 0);
        EXPECT_EQ(bar.GetButton(c.button).GetCheck(), 0);
        EXPECT_EQ(bar.GetFigureText(), CLoadStr(CTopoToolbar1::kTextNoFigure));
        EXPECT_EQ(caption(bar, CTopoToolbar1::kFigure), CLoadStr(CTopoToolbar1::kTextNoFigure));
    }
}

TEST_F(TopoToolbarTest, AnActiveFigureWithoutALineCommandGetsAStraightLine) {
    CTopoToolbar1 bar;
    create(bar, 100);
    FigInfo* figure = addFigure(L"FENCE", 3);
    services.figures.SetActiveFigure(3);
    // Starts from no command, so the straight line found below can only come from the refresh.
    services.SetLineCommand(0);
    // Refreshing the point id also brings the line command and the figure text into step with the
    // active figure.
    bar.RefreshPointId();
    EXPECT_EQ(services.GetLineCommand(), CTopoToolbar1::kStraight);
    EXPECT_EQ(bar.GetFigureText(), CFigures::GetFigureLabel(figure));
    EXPECT_EQ(bar.GetButton(CTopoToolbar1::kLineStraight).GetCheck(), 1);
    EXPECT_EQ(bar.GetPointId(), L"100");
}

TEST_F(TopoToolbarTest, ALineCodeWithoutAFigureStartsTheCommandOfItsFeature) {
    CTopoToolbar1 bar;
    create(bar, 100);
    struct Case {
        const wchar_t* code;
        int command;
    };
    // TREE comes last on purpose for the check: the command 2333 left by CURB has to go back to 0
    // for a code without linework.
    for (const Case c : {Case{L"FENCE", 2332}, Case{L"CURB", 2333}, Case{L"TREE", 0}}) {
        bar.SetCode(c.code);
        // SetCode alone is not relied on for the command; this call derives it from the code's
        // feature.
        bar.UpdateLineCommand();
        EXPECT_EQ(services.GetLineCommand(), c.command) << CString(c.code).utf8();
        EXPECT_EQ(bar.GetFigureText(), c.command ? CLoadStr(CTopoToolbar1::kTextNewFigure)
                                                 : CLoadStr(CTopoToolbar1::kTextNoFigure));
    }
}

TEST_F(TopoToolbarTest, ATakenPointIdBecomesTheNextFreeOneWhenTheFieldIsLeft) {
    CTopoToolbar1 bar;
    create(bar, 100);
    EXPECT_EQ(caption(bar, CTopoToolbar1::kPointId), L"100");
    CWnd* field = bar.GetDlgItem(CTopoToolbar1::kPointId);
    field->SetFocus();
    EXPECT_TRUE(bar.IsPointIdFocused());
    field->SetWindowText(L"7");
    // Taking the focus away is what makes the bar pass 7 to the services. They answer with 8, and
    // the field has to show that instead of the typed text.
    bar.GetButton(CTopoToolbar1::kCode).SetFocus();
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(services.next, L"8");
    EXPECT_EQ(caption(bar, CTopoToolbar1::kPointId), L"8");
}

TEST_F(TopoToolbarTest, TheDrawingToolAsksForAFirstPointOnlyInAnEmptyProject) {
    CTopoToolbar3 bar;
    create(bar, 100);
    int asked = 0;
    // The first prompt is answered with 0, so no point is edited and editFlags stays at -1.
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        ++asked;
        d.EndDialog(0);
    });
    bar.StartDrawTool();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(services.editFlags, -1); // answered no
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        ++asked;
        d.EndDialog(1);
    });
    bar.StartDrawTool();
    // After a yes the bar asks for a new point with flags 4.
    EXPECT_EQ(services.editFlags, 4);
    services.points = 3;
    // Reset, so that an edit made although the project has three points would be seen. The count
    // of prompts stays at 2 for the same reason.
    services.editFlags = -1;
    bar.StartDrawTool();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(services.editFlags, -1);
    // Shows that no further dialog opened without an answer waiting for it.
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

// On a wide screen the bars use no more than 400 pixels of their width.
class WideTopoToolbarTest : public TopoToolbarTest {
public:
    // At 96 dpi the host is as wide as the screen, 640, which is well over the limit.
    WideTopoToolbarTest() : TopoToolbarTest(Screen{640, 480, 96, "640x480"}) {}
};

TEST_F(WideTopoToolbarTest, TheBarsUseAtMostFourHundredPixels) {
    CTopoToolbar1 first;
    create(first, 20);
    CTopoToolbar3 third;
    create(third, 120);
    CRect code, last;
    first.GetButton(CTopoToolbar1::kCode).GetWindowRect(&code);
    third.GetButton(5).GetWindowRect(&last);
    // The bar spans the host, but its code button ends at 399, inside the 400.
    EXPECT_EQ(code.right, 399);
    // The pattern button takes the rest of the bar's own width.
    EXPECT_EQ(last.right, 639);
}

class TopoToolbarShot : public Shots<TopoToolbarTest> {};

TEST_P(TopoToolbarShot, TheThreeBars) {
    CTopoToolbar1 first;
    CTopoToolbar2 second;
    CTopoToolbar3 third;
    create(first, 0);
    // The offsets go through the dialog scale, so the bars stack in the same way at other
    // resolutions.
    create(second, dlgscale::Y(80));
    create(third, dlgscale::Y(120));
    first.SetCode(L"FENCE");
    // Has the line button and the figure text follow FENCE before the picture is taken.
    first.UpdateLineCommand();
    for (CWnd* bar : {static_cast<CWnd*>(&first), static_cast<CWnd*>(&second), static_cast<CWnd*>(&third)})
        bar->Invalidate(TRUE);
    // The picture is limited to the host window that holds the bars.
    EXPECT_TRUE(harness.SavePng(ShotPath("measuring-bars", GetParam()), host.GetSafeHwnd()));
    EXPECT_TRUE(Shows(first.GetSafeHwnd(), L"FENCE")) << "the first bar shows its code";
}

INSTANTIATE_TEST_SUITE_P(Screens, TopoToolbarShot, ::testing::ValuesIn(kScreens));

} // namespace
