// The coordinate calculator's system choice driven by taps and keys: groups for an empty and a
// set key, the geographic group offered, both sides handed back after OK, and one datum notice
// when both sides are in a GNSS group.
#include "program/geodesy/CGeoCalcSelectDlg.h"
#include "GeoScreenTestSupport.h"
#include "tests/support/ShownTexts.h"

namespace {

class GeoCalcSelectTest : public GeoScreenTest {
protected:
    using GeoScreenTest::GeoScreenTest;
    int run(CGeoCalcSelectDlg& dialog, const std::function<void(CGeoCalcSelectDlg&)>& script) {
        return runDialog(dialog, script);
    }
    static int indexOf(CWnd& d, UINT id, const wchar_t* text) {
        return int(d.SendDlgItemMessage(int(id), CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text)));
    }
};

TEST_F(GeoCalcSelectTest, BothSidesAreHandedBackAfterOk) {
    for (int ok : {0, 1}) {
        CGeoCalcSelectDlg dialog;
        dialog.SetSystems(CString(), CString(), L"LL84", CString());
        const int result = run(dialog, [&](CGeoCalcSelectDlg& d) {
            EXPECT_EQ(d.SendDlgItemMessage(CGeoCalcSelectDlg::kGroup1, CB_GETCURSEL), 0)
                << "no key: the first group";
            EXPECT_EQ(TestHarness::Text(&d, CGeoCalcSelectDlg::kGroup2), L"Latitude/longitude systems");
            EXPECT_GE(indexOf(d, CGeoCalcSelectDlg::kGroup1, L"Latitude/longitude systems"), 0);
            pick(d, CGeoCalcSelectDlg::kGroup1,
                 indexOf(d, CGeoCalcSelectDlg::kGroup1, L"UTM zones on NAD83"));
            pick(d, CGeoCalcSelectDlg::kSystem1, indexOf(d, CGeoCalcSelectDlg::kSystem1, L"UTM83-12"));
            EXPECT_NE(TestHarness::Text(&d, CGeoCalcSelectDlg::kDescription1).Find(L"zone 12"), -1);
            EXPECT_EQ(d.SendDlgItemMessage(CGeoCalcSelectDlg::kVertical1, CB_GETCURSEL), 0)
                << "WGS84 ellipsoid";
            TestHarness::Tap(&d, ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(result, ok ? IDOK : IDCANCEL);
        if (!ok) continue;
        CString key1, vertical1, key2, vertical2;
        dialog.GetSystems(&key1, &vertical1, &key2, &vertical2);
        EXPECT_EQ(key1, L"UTM83-12");
        EXPECT_EQ(vertical1, CLoadStr(27030) + L" (WGS84)");
        EXPECT_EQ(key2, L"LL84");
        EXPECT_EQ(vertical2, vertical1);
    }
}

TEST_F(GeoCalcSelectTest, TwoGnssSidesShowOneNotice) {
    answerPrompts();
    CGeoCalcSelectDlg dialog;
    dialog.SetSystems(L"UTMCSRS-11", CString(), L"UTMCSRS-12", CString());
    run(dialog, [&](CGeoCalcSelectDlg&) { EXPECT_EQ(prompts, (std::vector<CString>{CLoadStr(28465)})); });
}

using GeoCalcSelectShot = Shots<GeoCalcSelectTest>;

TEST_P(GeoCalcSelectShot, ShowsBothSides) {
    CGeoCalcSelectDlg dialog;
    dialog.SetSystems(L"UTM83-11", CString(), L"LL84", CString());
    std::vector<CString> shown;
    run(dialog, [&](CGeoCalcSelectDlg& d) {
        harness.SavePng(ShotPath("geo-calc-select", GetParam()));
        shown = ShownTexts(d.GetSafeHwnd());
    });
    EXPECT_TRUE(HasText(shown, L"UTM83-11"));
    EXPECT_TRUE(HasText(shown, L"LL84"));
}

INSTANTIATE_TEST_SUITE_P(Screens, GeoCalcSelectShot, ::testing::ValuesIn(kScreens));

} // namespace
