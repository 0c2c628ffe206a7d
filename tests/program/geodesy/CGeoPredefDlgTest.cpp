// The predefined-system chooser driven by taps and keys: it starts at the project's system, picks
// a system by group, leaves out excluded keys, and shows the datum notice for the GNSS groups
// until its check box is ticked.
#include "program/geodesy/CGeoPredefDlg.h"
#include "GeoScreenTestSupport.h"

namespace {

class GeoPredefTest : public GeoScreenTest {
protected:
    using GeoScreenTest::GeoScreenTest;
    CString run(const std::vector<CString>* exclusions, const std::function<void(CGeoPredefDlg&)>& script) {
        CGeoPredefDlg dialog;
        dialog.SetExclusionList(exclusions);
        return runDialog(dialog, script) == IDOK ? dialog.GetSelectedKey() : CString(L"(cancelled)");
    }
    static int indexOf(CWnd& d, UINT id, const CString& text) {
        return int(d.SendDlgItemMessage(int(id), CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.GetString())));
    }
};

TEST_F(GeoPredefTest, PicksASystemByGroup) {
    answerPrompts(true);
    const CString key = run(nullptr, [&](CGeoPredefDlg& d) {
        EXPECT_EQ(d.GetSelectedKey(), L"UTM83-11") << "starts at the project's system";
        EXPECT_FALSE(d.GetDescriptionText().IsEmpty());
        const int canada = indexOf(d, CGeoPredefDlg::kGroups, L"Canada, NAD83(CSRS), for GNSS");
        ASSERT_GE(canada, 0);
        pick(d, CGeoPredefDlg::kGroups, canada);
        EXPECT_EQ(prompts, (std::vector<CString>{CLoadStr(28465)})) << "the datum notice";
        EXPECT_EQ(d.GetSelectedKey().Left(8), L"UTMCSRS-");
        pick(d, CGeoPredefDlg::kSystems, 1);
        EXPECT_EQ(TestHarness::Text(&d, CGeoPredefDlg::kSystems), d.GetSelectedKey());
        TestHarness::Tap(&d, IDOK);
    });
    EXPECT_EQ(key.Left(8), L"UTMCSRS-");
    EXPECT_EQ(services.showDatumWarning, 0) << "the notice's check box was ticked";
    prompts.clear();
    run(nullptr, [&](CGeoPredefDlg& d) {
        pick(d, CGeoPredefDlg::kGroups, indexOf(d, CGeoPredefDlg::kGroups, L"Canada, NAD83(CSRS), for GNSS"));
        EXPECT_TRUE(prompts.empty()) << "switched off";
    });
}

TEST_F(GeoPredefTest, ExcludedKeysAreNotOffered) {
    const std::vector<CString> excluded{L"utm83-11"};
    run(&excluded, [&](CGeoPredefDlg& d) {
        EXPECT_LT(indexOf(d, CGeoPredefDlg::kSystems, L"UTM83-11"), 0);
        EXPECT_GE(indexOf(d, CGeoPredefDlg::kSystems, L"UTM83-10"), 0);
    });
}

using GeoPredefShot = Shots<GeoPredefTest>;

TEST_P(GeoPredefShot, ShowsGroupSystemAndDescription) {
    CString system, description;
    run(nullptr, [&](CGeoPredefDlg& d) {
        harness.SavePng(ShotPath("geo-predef", GetParam()));
        system = TestHarness::Text(&d, CGeoPredefDlg::kSystems);
        description = TestHarness::Text(&d, CGeoPredefDlg::kDescription);
    });
    // The project's system, with its description.
    EXPECT_EQ(system, L"UTM83-11");
    EXPECT_FALSE(description.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, GeoPredefShot, ::testing::ValuesIn(kScreens));

} // namespace
