// The tape layout dialog, headless: points typed as ids, the three distances and the triangle in
// the map as points come and go, an unknown id told on leaving its field, OK handing over to the
// worker bar with the triangle kept and Cancel removing it; both screens photographed.
#include "program/totalstation/tools/CTapeDlg.h"

#include "TraverseToolsTestSupport.h"
#include "platform/framework/CFrameWnd.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

// The survey utility recalls points from the test project.
class ProjectPoints : public CSurveyUtilityServices {
public:
    explicit ProjectPoints(TraverseReplayServices& project) : project_(project) { Install(this); }
    ~ProjectPoints() override { Install(nullptr); }
    CgPoint* GetPoint(const CString& id) override { return project_.GetPoint(id); }
    void ShowMessage(const CString&, const CString& message, const CString&) override {
        told.push_back(message);
    }
    std::vector<CString> told;

private:
    TraverseReplayServices& project_;
};

} // namespace

class TapeDlgTest : public TraverseToolsTest {
protected:
    explicit TapeDlgTest(const Screen& screen = kQuarterVga) : TraverseToolsTest(screen), screen(screen) {}
    void SetUp() override {
        TraverseToolsTest::SetUp();
        app.GetHiDpi()->InitScaling();
        UseRecords({});
        // A 3-4-5 triangle: the tape held at T1 and T2, the point to lay out at P.
        replay.addPoint(L"T1", 1000, 1000, 100);
        replay.addPoint(L"T2", 1000, 1005, 100);
        replay.addPoint(L"P", 1002.4, 1003.2, 101);
        ASSERT_TRUE(frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, screen.width,
                                   screen.height, nullptr, nullptr));
        dialog = std::make_unique<CTapeDlg>(&frame);
        ASSERT_TRUE(dialog->Show());
        TestHarness::PumpUntilIdle();
    }
    void TearDown() override {
        ModalResponders::Clear();
        dialog->DestroyModeless();
        dialog.reset();
        frame.DestroyWindow();
        TraverseToolsTest::TearDown();
    }
    // The id typed into the field, as the text-changed notice hands it over.
    void type(UINT field, const wchar_t* id) {
        tools.calls.clear();
        dialog->SetDlgItemText(field, id);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(field, EN_CHANGE),
                            LPARAM(dialog->GetDlgItem(field)->GetSafeHwnd()));
    }
    void leave(UINT field) {
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(field, EN_KILLFOCUS),
                            LPARAM(dialog->GetDlgItem(field)->GetSafeHwnd()));
    }
    CString text(UINT id) { return TestHarness::Text(dialog.get(), id); }
    // The calls of the drawing in the map now: those after the sketch was last cleared.
    std::vector<CString> drawn(const wchar_t* start) const {
        std::vector<CString> found;
        for (const CString& call : tools.calls) {
            if (call.Find(L"clear sketch") == 0) found.clear();
            if (call.Find(start) == 0) found.push_back(call);
        }
        return found;
    }

    Screen screen;
    ProjectPoints points{replay};
    CFrameWnd frame;
    std::unique_ptr<CTapeDlg> dialog;
};

TEST_F(TapeDlgTest, DistancesAndTriangleFollowThePoints) {
    type(CTapeDlg::kLayoutPointField, L"P");
    EXPECT_NE(dialog->GetLayoutPoint(), nullptr);
    EXPECT_EQ(text(CTapeDlg::kTapeDistance), CString()) << "the layout point alone fills nothing";
    EXPECT_TRUE(drawn(L"marker").empty()) << "and draws nothing";
    EXPECT_FALSE(drawn(L"clear sketch tapestaking").empty());

    type(CTapeDlg::kTapePoint1Field, L"T1");
    type(CTapeDlg::kTapePoint2Field, L"T2");
    EXPECT_EQ(text(CTapeDlg::kTapeDistance), CString(FormatText(CLoadStr(15098).GetString(), L"5.000m")));
    EXPECT_EQ(text(CTapeDlg::kDistance1), CString(L"4.000m")) << "horizontal, the height left out";
    EXPECT_EQ(text(CTapeDlg::kDistance2), CString(L"3.000m"));
    EXPECT_EQ(drawn(L"marker 5").size(), 3u);
    EXPECT_EQ(drawn(L"ray 1 0 1000.000 1000.000 1005.000 1000.000").size(), 1u) << "the tape";
    EXPECT_EQ(drawn(L"ray 3").size(), 2u) << "the lines to the point";

    // Without the second tape point only the first one's marker stays.
    type(CTapeDlg::kTapePoint2Field, L"");
    EXPECT_EQ(dialog->GetTapePoint2(), nullptr);
    for (UINT label : {CTapeDlg::kTapeDistance, CTapeDlg::kDistance1, CTapeDlg::kDistance2})
        EXPECT_EQ(text(label), CString()) << label;
    EXPECT_EQ(drawn(L"marker 5 1000.000 1000.000").size(), 1u);
    EXPECT_EQ(drawn(L"marker").size(), 1u);
    EXPECT_TRUE(drawn(L"ray").empty());
}

TEST_F(TapeDlgTest, AnUnknownIdIsToldOnlyOnLeavingTheField) {
    type(CTapeDlg::kTapePoint1Field, L"T1");
    type(CTapeDlg::kTapePoint1Field, L"NOPE");
    EXPECT_EQ(dialog->GetTapePoint1(), nullptr);
    EXPECT_TRUE(points.told.empty()) << "typing shows no box";
    leave(CTapeDlg::kTapePoint1Field);
    EXPECT_EQ(points.told, std::vector<CString>{CString(CLoadStr(25073))}) << "the point-not-found box";
    EXPECT_EQ(text(CTapeDlg::kTapePoint1Field), CString(L"NOPE")) << "the typed id stays to be mended";
}

TEST_F(TapeDlgTest, OkHandsOverWithTheTriangleAndCancelRemovesIt) {
    type(CTapeDlg::kTapePoint1Field, L"T1");
    type(CTapeDlg::kTapePoint2Field, L"T2");
    tools.calls.clear();
    dialog->OnOK();
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_EQ(tools.Calls(L"worker tool").size(), 1u);
    EXPECT_EQ(drawn(L"marker").size(), 2u) << "drawn again for the worker bar";
    EXPECT_NE(dialog->GetTapePoint1(), nullptr) << "the points stay for the next showing";

    ASSERT_TRUE(dialog->Show());
    EXPECT_EQ(text(CTapeDlg::kTapePoint2Field), CString(L"T2"));
    tools.calls.clear();
    dialog->OnCancel();
    EXPECT_FALSE(tools.Calls(L"clear sketch tapestaking").empty());
    EXPECT_TRUE(drawn(L"open sketch").empty()) << "the triangle removed";
    EXPECT_EQ(tools.Calls(L"program menu").size(), 1u);
    EXPECT_FALSE(dialog->IsWindowVisible());
}

class TapeDlgShot : public TapeDlgTest, public ::testing::WithParamInterface<Screen> {
protected:
    TapeDlgShot() : TapeDlgTest(GetParam()) {}
};

TEST_P(TapeDlgShot, AllThreePoints) {
    type(CTapeDlg::kTapePoint1Field, L"T1");
    type(CTapeDlg::kTapePoint2Field, L"T2");
    type(CTapeDlg::kLayoutPointField, L"P");
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(ShotPath("tape-layout", GetParam())));
    // The 3-4-5 triangle of the points, as the fields show it.
    EXPECT_EQ(text(CTapeDlg::kTapeDistance), CString(FormatText(CLoadStr(15098).GetString(), L"5.000m")));
    EXPECT_EQ(text(CTapeDlg::kDistance1), CString(L"4.000m"));
    EXPECT_EQ(text(CTapeDlg::kDistance2), CString(L"3.000m"));
}

INSTANTIATE_TEST_SUITE_P(Screens, TapeDlgShot, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name).substr(0, 3); });
