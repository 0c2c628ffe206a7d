// The vertical-model setting texts and choices, and the catalogue lookups behind the group and
// system choices, on real combo boxes.
#include "GeodesyTestSupport.h"

#include "platform/framework/CComboBox.h"
#include "program/ui/COptionTreeItemComboBox.h"

#include <gtest/gtest.h>

namespace {

class CGPSPositionLookupsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(TestHarness::CreateHost(host));
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(5, 5, 230, 200),
                                 &host, 300));
        ASSERT_TRUE(
            models.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(5, 40, 230, 200), &host, 301));
    }
    void TearDown() override {
        host.DestroyWindow();
        EngineTest::TearDown();
    }
    static std::vector<CString> texts(const CComboBox& box) {
        std::vector<CString> all;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetLBText(i, text);
            all.push_back(text);
        }
        return all;
    }
    static CString selected(const CComboBox& box) {
        CString text;
        if (box.GetCurSel() >= 0) box.GetLBText(box.GetCurSel(), text);
        return text;
    }
    int groupPosition(const char* name) {
        char group[48], description[64];
        for (int i = 0; CS_csGrpEnum(i, group, 48, description, 64) > 0; ++i)
            if (std::string(group) == name) return i;
        return -1;
    }
    CDialog host;
    CComboBox combo;
    COptionTreeItemComboBox models;
};

TEST_F(CGPSPositionLookupsTest, SettingTextsParseToKindAndFile) {
    const CString ellipsoid = CLoadStr(27030), oldDatum = CLoadStr(19029);
    struct Case {
        CString text;
        int kind;
        CString file;
    };
    const Case cases[] = {
        {L"3:GEOID12B.BIN", 3, L"GEOID12B.BIN"},
        {L"3:", 3, L""},
        {L"1:anything", 1, L""},
        {L"2:anything", 0, L""},
        {L"0:" + ellipsoid + L" (WGS84)", 0, L""},
        {L"x:y.byn", 0, L""},
        {L"my model.geo", 3, L"my model.geo"},
        {L"HT2_0.BYN", 3, L"HT2_0.BYN"},
        {ellipsoid + L" (WGS84)", 0, L""},
        {L"Old " + oldDatum, 1, L""},
        {L"nothing known", 0, L""},
        {L"", 0, L""},
    };
    for (const Case& c : cases) {
        int kind = -1;
        CString file = L"before";
        CGPSPosition::ParseVerticalModel(c.text, &kind, &file);
        EXPECT_EQ(kind, c.kind) << c.text.utf8();
        EXPECT_EQ(file, c.file) << c.text.utf8();
    }
}

TEST_F(CGPSPositionLookupsTest, DisplayTextsAndTheirNumberPrefix) {
    const CString ellipsoid = CLoadStr(27030);
    ASSERT_TRUE(geodesytest::AddShiftedUserSystem());
    CString text;
    EXPECT_EQ(engine->GetVerticalModelText(0, CString(), L"UTM83-11", 0, &text), 1);
    EXPECT_EQ(text, ellipsoid + L" (WGS84)");
    EXPECT_EQ(engine->GetVerticalModelText(3, L"g.bin", L"UTM83-11", 1, &text), 1);
    EXPECT_EQ(text, CString(L"3:g.bin"));
    EXPECT_EQ(engine->GetVerticalModelText(1, CString(), L"TESTED:", 1, &text), 1);
    EXPECT_EQ(text, L"1:" + ellipsoid + L" (Tested datum)");
    EXPECT_EQ(engine->GetVerticalModelText(1, CString(), L"UTM84-11N", 0, &text), 0) << "WGS84 has no shift";
    EXPECT_EQ(text, ellipsoid + L" (WGS84)");
    EXPECT_EQ(engine->GetVerticalModelText(2, CString(), L"UTM83-11", 0, &text), 0);
    EXPECT_EQ(text, CString(CLoadStr(16535)));
    // Written and read back, each kind keeps its meaning.
    for (int kind : {0, 1, 3}) {
        engine->GetVerticalModelText(kind, L"g.bin", L"TESTED:", 1, &text);
        int parsed = -1;
        CString file;
        CGPSPosition::ParseVerticalModel(text, &parsed, &file);
        EXPECT_EQ(parsed, kind) << text.utf8();
    }
}

TEST_F(CGPSPositionLookupsTest, ChoicesStartWithTheEllipsoidAndListGeoidsByKind) {
    for (const char* name : {"b.geo", "a.bin", "z.byn", "c.BYN", "notes.txt"})
        std::ofstream(mapping / name) << "x";
    std::filesystem::create_directories(mapping / "dir.bin");
    ASSERT_TRUE(geodesytest::AddShiftedUserSystem());
    engine->FillVerticalModelCombo(&models, 3, L"A.BIN\r\n", L"TESTED:", 0);
    const std::vector<CString> all = texts(models);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0], CLoadStr(27030) + L" (WGS84)");
    EXPECT_EQ(all[1], CLoadStr(27030) + L" (Tested datum)");
    EXPECT_EQ(std::vector<CString>(all.begin() + 2, all.end()),
              (std::vector<CString>{L"c.BYN", L"z.byn", L"a.bin", L"b.geo"}));
    EXPECT_EQ(selected(models), CString(L"a.bin"));
    EXPECT_EQ(models.GetSelectedData(), 3);

    engine->FillVerticalModelCombo(&models, 1, CString(), L"UTM84-11N", 0);
    EXPECT_EQ(models.GetCount(), 5) << "no project-datum entry for a WGS84 system";
    engine->FillVerticalModelCombo(&models, 1, CString(), L"TESTED:", 1);
    EXPECT_EQ(models.GetCount(), 5) << "ellipsoidal only";
    engine->FillVerticalModelCombo(&models, 1, CString(), L"TESTED:", 0);
    EXPECT_EQ(models.GetSelectedData(), 1);
}

TEST_F(CGPSPositionLookupsTest, GroupChoiceSkipsTheGeographicGroupWhenAsked) {
    CString llDescription;
    engine->GetGroupDescription(groupPosition("LL"), &llDescription);
    ASSERT_FALSE(llDescription.IsEmpty());
    engine->FillGroupCombo(&combo, llDescription, 0);
    EXPECT_EQ(selected(combo), llDescription);
    EXPECT_EQ(int(combo.GetItemData(combo.GetCurSel())), groupPosition("LL"));
    engine->FillGroupCombo(&combo, llDescription, 1);
    const auto all = texts(combo);
    EXPECT_EQ(std::find(all.begin(), all.end(), llDescription), all.end());
    EXPECT_EQ(combo.GetCurSel(), 0);
    CString utm;
    engine->GetGroupDescription(groupPosition("UTM84"), &utm);
    CString lower = utm;
    lower.MakeLower();
    engine->FillGroupCombo(&combo, lower, 1);
    EXPECT_EQ(selected(combo), utm);
}

TEST_F(CGPSPositionLookupsTest, SystemChoiceOffersMetresAndDegreesOfTheGroup) {
    engine->FillSystemCombo(&combo, groupPosition("UTM84"), L"utm84-11n", nullptr);
    EXPECT_EQ(combo.GetCount(), 120);
    EXPECT_EQ(selected(combo), CString(L"UTM84-11N"));
    CString key;
    engine->GetSystemKeyInGroup(groupPosition("UTM84"), int(combo.GetItemData(combo.GetCurSel())), &key);
    EXPECT_EQ(key, CString(L"UTM84-11N"));

    const std::vector<CString> leaveOut{L"utm84-1n", L"UTM84-1S"};
    engine->FillSystemCombo(&combo, groupPosition("UTM84"), L"UTM84-1N", &leaveOut);
    EXPECT_EQ(combo.GetCount(), 118);
    EXPECT_EQ(combo.GetCurSel(), 0);
    engine->FillSystemCombo(&combo, groupPosition("USFEET"), CString(), nullptr);
    EXPECT_EQ(combo.GetCount(), 0) << "feet are never offered";
    engine->FillSystemCombo(&combo, 999, CString(), nullptr);
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(CGPSPositionLookupsTest, SystemsDescribeThemselvesAndTheirGroup) {
    CString text;
    EXPECT_EQ(engine->GetSystemDescription(L"utm83-11", &text),
              CString(L"UTM zone 11 north, NAD83\r\nNorth American Datum 1983"));
    EXPECT_EQ(text, engine->GetSystemDescription(L"UTM83-11", nullptr));
    EXPECT_EQ(engine->GetSystemDescription(L"NOSUCH", &text), CString());
    EXPECT_EQ(engine->GetGroupOfSystem(L"UTMCSRS-11", &text, 1), 1);
    EXPECT_EQ(text, CString(L"CANADA_GNSS"));
    EXPECT_EQ(engine->GetGroupOfSystem(L"UTMCSRS-11", &text, 0), 1);
    EXPECT_EQ(text, CString(L"Canada, NAD83(CSRS), for GNSS"));
    EXPECT_EQ(engine->GetGroupOfSystem(L"NOSUCH", &text, 1), 0);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(engine->GetGroupOfSystem(CString(), &text, 1), 0);
    EXPECT_TRUE(engine->IsGeographicSystem(L"LLCSRS"));
    EXPECT_FALSE(engine->IsGeographicSystem(L"UTM83-11"));
    EXPECT_FALSE(engine->IsGeographicSystem(L"NOSUCH"));
}

} // namespace
