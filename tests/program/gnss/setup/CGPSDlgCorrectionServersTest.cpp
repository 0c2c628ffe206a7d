// The saved correction servers: one type listed with ports and passwords as shown, the type-3
// checks in their order, ports that do not fit refused, new, edit and delete, and Cancel still
// saving what was changed.
#include "program/gnss/setup/CGPSDlgCorrectionServers.h"
#include "GnssSetupTestSupport.h"
#include "program/gnss/G2CorrectionServerList.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "shared-library/appbase/CBtn.h"

namespace {

using Dialog = CGPSDlgCorrectionServers;

class SavedServers : public GnssSetupTest {
protected:
    G2CorrectionServer* add(int type, const wchar_t* description, GnssTcpPort port = 2101) {
        G2CorrectionServer s;
        s.type = type;
        s.description = description;
        s.address = L"10.0.0.1";
        s.port = port;
        s.username = L"user";
        s.password = L"secret";
        s.userId = L"ABCD001";
        s.stationId = L"001";
        return manager.Servers().AddCopy(s);
    }
    G2CorrectionServer* choose(int type, const std::function<void(Dialog&)>& script) {
        G2CorrectionServer* chosen = nullptr;
        run<Dialog>(
            [&] {
                Dialog dialog(manager);
                chosen = dialog.ChooseServer(type);
                return INT_PTR(0);
            },
            script);
        return chosen;
    }
    static bool enabled(Dialog& d, UINT id) {
        CWnd* w =
            id == IDOK ? static_cast<CWnd*>(d.GetFooterButton(IDOK)) : static_cast<CWnd*>(&d.Button(id));
        return w && w->IsWindowEnabled();
    }
    static void clickRow(Dialog& d, int row) {
        d.Grid().SetSelectedRange(row, 0, row, d.Grid().GetColumnCount() - 1);
        d.Grid().SetFocusCell(row, 0);
        NMHDR note{d.Grid().GetSafeHwnd(), Dialog::kGrid, UINT(NM_CLICK)};
        d.SendMessage(WM_NOTIFY, Dialog::kGrid, LPARAM(&note));
    }
};

TEST_F(SavedServers, OnlyTheTypeIsListedWithEmptyPortsAndMaskedPasswords) {
    add(1, L"Caster", 0);
    add(2, L"Server");
    add(1, L"Second caster");
    choose(1, [&](Dialog& d) {
        ASSERT_EQ(d.Grid().GetRowCount(), 3);
        EXPECT_EQ(d.Grid().GetColumnCount(), 5);
        EXPECT_EQ(d.Grid().GetItemText(1, 0), L"Caster");
        EXPECT_EQ(d.Grid().GetItemText(1, 2), L"");
        EXPECT_EQ(d.Grid().GetItemText(1, 4), L"******");
        EXPECT_EQ(d.Grid().GetItemText(2, 0), L"Second caster");
        EXPECT_FALSE(enabled(d, IDOK));
        EXPECT_FALSE(enabled(d, Dialog::kEdit));
        EXPECT_TRUE(enabled(d, Dialog::kNew));
    });
    choose(2, [&](Dialog& d) {
        ASSERT_EQ(d.Grid().GetRowCount(), 2);
        EXPECT_EQ(d.Grid().GetItemText(0, 3), L"GGA");
    });
    choose(3, [&](Dialog& d) { EXPECT_EQ(d.Grid().GetRowCount(), 1); });
}

TEST_F(SavedServers, UserAndStationIdsAreCheckedInTheirOrder) {
    struct Case {
        const wchar_t *user, *station;
        UINT message; // 0 passes
    };
    const Case cases[] = {
        {L"ABCD255", L"255", 0},    {L"ABCD256", L"255", 16550},  {L"ABCD256", L"256", 16549},
        {L"ABCD01", L"001", 16547}, {L"ABCD0001", L"001", 16547}, {L"ABCD001", L"01", 16548},
        {L"ABCDXYZ", L"XYZ", 0},
    };
    G2CorrectionServer* server = add(3, L"intRTK");
    for (const Case& c : cases) {
        boxes.clear();
        choose(3, [&](Dialog& d) {
            clickRow(d, 1);
            TestHarness::Tap(&d, Dialog::kEdit);
            ASSERT_EQ(d.GetPage(), Dialog::kEditPage);
            d.Field(3)->SetWindowText(c.user);
            d.Field(4)->SetWindowText(c.station);
            d.OnOK();
            EXPECT_EQ(d.GetPage(), c.message ? Dialog::kEditPage : Dialog::kList);
        });
        const std::vector<CString> expected =
            c.message ? std::vector<CString>{Text(c.message)} : std::vector<CString>{};
        EXPECT_EQ(boxes, expected) << CString(c.user).utf8() << " " << CString(c.station).utf8();
        EXPECT_EQ(server->userId, c.user);
    }
}

TEST_F(SavedServers, APortThatDoesNotFitIsRefusedInsteadOfWrapping) {
    G2CorrectionServer* server = add(1, L"Caster");
    for (const auto& [typed, port, refused] :
         {std::tuple{L"65535", 65535, false}, std::tuple{L"65536", 65535, true}, std::tuple{L"", 0, false},
          std::tuple{L"99999", 0, true}}) {
        boxes.clear();
        choose(1, [&, typed = typed](Dialog& d) {
            clickRow(d, 1);
            TestHarness::Tap(&d, Dialog::kEdit);
            d.Field(2)->SetWindowText(typed);
            d.OnOK();
        });
        EXPECT_EQ(boxes.size(), refused ? 1u : 0u) << CString(typed).utf8();
        EXPECT_EQ(server->port, port) << CString(typed).utf8();
    }
}

TEST_F(SavedServers, NewServersAreAddedSelectedAndCancelStillSaves) {
    add(2, L"Old");
    const int saves = services.saves;
    G2CorrectionServer* chosen = choose(2, [&](Dialog& d) {
        TestHarness::Tap(&d, Dialog::kNew);
        ASSERT_EQ(d.GetPage(), Dialog::kNewPage);
        d.Field(0)->SetWindowText(L"New server");
        d.Field(1)->SetWindowText(L"192.168.1.9");
        d.Field(2)->SetWindowText(L"2102");
        d.OnOK();
        ASSERT_EQ(d.GetPage(), Dialog::kList);
        EXPECT_EQ(d.Grid().GetRowCount(), 3);
        EXPECT_EQ(d.Grid().GetSelectedCellRange().GetMinRow(), 2);
        EXPECT_TRUE(enabled(d, IDOK));
        d.OnCancel();
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(manager.Servers().CountByType(2), 2);
    EXPECT_EQ(manager.Servers().GetAt(1, 2)->port, 2102);
    EXPECT_GT(services.saves, saves);
    expectSettingsFileRoundTrip();
}

TEST_F(SavedServers, DeletingAsksAndOkReturnsTheChosenServer) {
    G2CorrectionServer* kept = add(1, L"Kept");
    add(1, L"Gone");
    boxAnswers = {0, 1};
    G2CorrectionServer* chosen = choose(1, [&](Dialog& d) {
        clickRow(d, 2);
        TestHarness::Tap(&d, Dialog::kDelete);
        EXPECT_EQ(d.Grid().GetRowCount(), 3);
        TestHarness::Tap(&d, Dialog::kDelete);
        EXPECT_EQ(d.Grid().GetRowCount(), 2);
        EXPECT_FALSE(enabled(d, Dialog::kDelete));
        clickRow(d, 1);
        d.OnOK();
    });
    EXPECT_EQ(chosen, kept);
    EXPECT_EQ(boxes, (std::vector<CString>{Text(15952), Text(15952)}));
}

} // namespace
