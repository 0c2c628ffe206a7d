// The instrument profile dialog by taps: the connect button by type and profiles, the demo
// entries, a profile change disconnecting, connect and disconnect with OK, the last profile kept,
// and the assistant's marks.
#include "program/totalstation/screens/CInstProfDlg.h"
#include "InstrumentDialogsTestSupport.h"

namespace {

class InstProfDlgTest : public InstrumentDialogFixture {
protected:
    // Runs the dialog with the script; a script that leaves it open closes it with Cancel.
    INT_PTR run(const std::function<void(CInstProfDlg&)>& script) {
        ModalResponders::AnswerDialogOfClass<CInstProfDlg>([script](CDialog& d) {
            auto& dialog = static_cast<CInstProfDlg&>(d);
            script(dialog);
            // A ModalResult of -1 means the dialog has not ended yet. Without this test, the
            // Cancel would also be sent to a dialog the script had already closed with OK.
            if (dialog.ModalResult() == -1) dialog.EndDialog(IDCANCEL);
        });
        CInstProfDlg dialog;
        return dialog.DoModal();
    }
    // A missing footer button counts as disabled, so a null pointer never reaches IsWindowEnabled.
    static bool okEnabled(CInstProfDlg& d) {
        CBtn* ok = d.GetFooterButton(IDOK);
        return ok && ::IsWindowEnabled(ok->GetSafeHwnd());
    }
    // Finds the entry by its item data, not its position. CB_SETCURSEL sends no notification to
    // the parent, so CBN_SELCHANGE follows by hand; without it the dialog would not learn of the
    // choice.
    static void choose(CInstProfDlg& d, int itemData) {
        CWnd* list = d.GetDlgItem(int(CInstProfDlg::kProfileList));
        const int count = int(list->SendMessage(CB_GETCOUNT));
        for (int i = 0; i < count; ++i)
            if (int(list->SendMessage(CB_GETITEMDATA, WPARAM(i))) == itemData)
                list->SendMessage(CB_SETCURSEL, WPARAM(i));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CInstProfDlg::kProfileList, CBN_SELCHANGE),
                      LPARAM(list->GetSafeHwnd()));
    }
    // The program's standard buttons answer the tap when the stylus lifts; the click stands for it.
    static void click(CDialog& d, UINT id) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(::GetDlgItem(d.GetSafeHwnd(), id)));
    }
    void twoProfiles() {
        driver.AddTsProfile(L"North");
        driver.AddTsProfile(L"South");
        driver.SelectTsProfile(1);
    }
};

TEST_F(InstProfDlgTest, WithoutAProfileTheTotalStationCannotBeConnected) {
    choice.SetInstType(CInstProfDlg::kTotalStation);
    // Starts as true, so the first expectation can hold only if the script really ran and found
    // the button disabled.
    bool enabled = true;
    run([&](CInstProfDlg& d) { enabled = okEnabled(d); });
    EXPECT_FALSE(enabled);
    twoProfiles();
    run([&](CInstProfDlg& d) { enabled = okEnabled(d); });
    EXPECT_TRUE(enabled);
}

TEST_F(InstProfDlgTest, TheDemoEntryChoosesTheDemoAndLeavesTheSelectedProfile) {
    twoProfiles();
    choice.SetInstType(CInstProfDlg::kTotalStation);
    run([&](CInstProfDlg& d) {
        // The tap alone must already give kRoverDemo; the list entry chosen afterwards then
        // replaces it with kDemo.
        TestHarness::Tap(&d, 35660);
        EXPECT_EQ(choice.GetInstType(), CInstProfDlg::kRoverDemo) << "no demo kind remembered yet";
        choose(d, CInstProfDlg::kDemo);
    });
    EXPECT_EQ(choice.GetInstType(), CInstProfDlg::kDemo);
    EXPECT_EQ(driver.GetSelectedTs(), 1);
}

TEST_F(InstProfDlgTest, AnotherProfileDisconnectsButOpeningDoesNot) {
    twoProfiles();
    choice.SetInstType(CInstProfDlg::kTotalStation);
    driver.connected = 1;
    run([&](CInstProfDlg& d) {
        EXPECT_EQ(driver.disconnects, 0) << "the filling at opening keeps the connection";
        choose(d, 0);
        EXPECT_EQ(driver.connected, 0);
    });
    EXPECT_EQ(driver.GetSelectedTs(), 0);
}

TEST_F(InstProfDlgTest, OkDisconnectsWhileConnectedAndConnectsOtherwise) {
    twoProfiles();
    choice.SetInstType(CInstProfDlg::kTotalStation);
    driver.connected = 1;
    const INT_PTR result = run([&](CInstProfDlg& d) {
        // The first OK finds a connection, drops it and leaves the dialog open; the second finds
        // none, connects and closes with IDOK. Two presses still leave one selection note.
        d.OnOK();
        EXPECT_EQ(driver.connected, 0);
        EXPECT_EQ(d.ModalResult(), -1) << "stays open with the connect caption";
        d.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(driver.connected, 1);
    EXPECT_EQ(choice.selectionNotes, 1);
    EXPECT_TRUE(choice.marks.empty()) << "the assistant is off";

    // With the instrument out of reach, OK still leaves the accepted mark although the connection
    // fails. The dialog stays up, and cancelling it adds the second mark.
    driver.reachable = 0;
    driver.connected = 0;
    choice.assistant = 1;
    EXPECT_EQ(run([&](CInstProfDlg& d) {
                  d.OnOK();
                  EXPECT_EQ(d.ModalResult(), -1) << "a failed connection stays open";
                  d.OnCancel();
              }),
              IDCANCEL);
    EXPECT_EQ(choice.marks, (std::vector<int>{CInstrumentChoiceServices::kProfileAccepted,
                                              CInstrumentChoiceServices::kProfileCancelled}));
}

TEST_F(InstProfDlgTest, TheLastProfileIsNotDeleted) {
    driver.AddTsProfile(L"Only");
    choice.SetInstType(CInstProfDlg::kTotalStation);
    // Prepared before the run, because the box appears in the middle of the click.
    answerPrompts(1, 1);
    run([&](CInstProfDlg& d) { click(d, CInstProfDlg::kDeleteProfile); });
    EXPECT_EQ(boxes, std::vector<CString>{CString(CLoadStr(28685))});
    EXPECT_EQ(driver.GetTsProfileCount(), 1);
}

} // namespace
