// The reconnect question: the instrument caption by type, the buttons' results, the automatic
// connection flag taken from the check box, and the assistant's mark of going on without one.
#include "program/totalstation/screens/CDlgReconnect.h"
#include "InstrumentDialogsTestSupport.h"

namespace {

// Drives the reconnect dialog through real modal runs: a responder is registered first, fires
// while DoModal blocks, and hands the dialog to the test's script. Before the script acts, the
// responder saves the connect button's text and the check box state, so the assertions after the
// run can judge how the dialog opened. Settings pass in and out through the fixture's choice
// object.
class DlgReconnectTest : public InstrumentDialogFixture {
protected:
    int run(const std::function<void(CDlgReconnect&)>& script) {
        ModalResponders::AnswerDialogOfClass<CDlgReconnect>([this, script](CDialog& d) {
            caption = TestHarness::Text(&d, CDlgReconnect::kConnect);
            checked = TestHarness::CheckState(&d, CDlgReconnect::kAutoConnect);
            script(static_cast<CDlgReconnect&>(d));
        });
        CDlgReconnect dialog;
        dialog.DoModal();
        return dialog.GetResult();
    }
    CString caption;
    int checked = -1;
};

TEST_F(DlgReconnectTest, TheDemoIsNamedWithoutAProfile) {
    choice.SetInstType(3);
    run([](CDlgReconnect& d) { d.EndDialog(IDOK); });
    // Comparing just the end of the caption keeps the test independent of the words in front of
    // the instrument name.
    const CString tail = L" <Total Station Demo>";
    ASSERT_GE(caption.GetLength(), tail.GetLength());
    EXPECT_EQ(caption.Right(tail.GetLength()), tail);
    EXPECT_EQ(CDlgReconnect::KindName(64), L"???");
}

TEST_F(DlgReconnectTest, EachButtonEndsWithItsControlAndTakesTheCheckBox) {
    const struct {
        UINT tap;
        int result;
    } cases[] = {{CDlgReconnect::kConnect, 3399}, {CDlgReconnect::kOtherInstrument, 3401}, {IDOK, 3400}};
    for (const auto& c : cases) {
        // Set again in every pass, because the pass before left 0 and the tap would then tick the
        // box instead of clearing it.
        choice.SetAutoConnect(1);
        const int result = run([&c](CDlgReconnect& d) {
            TestHarness::Tap(&d, CDlgReconnect::kAutoConnect);
            if (c.tap == IDOK)
                d.OnOK();
            else
                d.SendMessage(WM_COMMAND, MAKEWPARAM(c.tap, BN_CLICKED),
                              LPARAM(::GetDlgItem(d.GetSafeHwnd(), c.tap)));
        });
        EXPECT_EQ(checked, BST_CHECKED) << "the box shows the flag";
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(choice.GetAutoConnect(), 0) << "unchecked clears the flag for the next start";
    }
    EXPECT_TRUE(choice.marks.empty()) << "the assistant is off";
    // Switched on after the loop, so the expected list holds the mark of this one run.
    choice.assistant = 1;
    run([](CDlgReconnect& d) { d.OnOK(); });
    EXPECT_EQ(choice.marks, std::vector<int>{CInstrumentChoiceServices::kReconnectDismissed});
}

} // namespace
