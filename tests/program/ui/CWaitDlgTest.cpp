// The wait dialog fed from a worker thread: status lines, cancel, the final box and result.
#include "program/ui/CWaitDlg.h"
#include "DialogTestSupport.h"
#include "platform/framework/TestHarness.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class WaitDlgTest : public ::testing::Test {
protected:
    void SetUp() override { OpenResources(); }
    TestHarness harness{240, 320};
    DialogTestApp app;
    RecordingServices services;
};

TEST_F(WaitDlgTest, WorkerStatusLinesThenFinishWithoutText) {
    CWaitDlg dialog;
    dialog.SetTitle(L"Connecting");
    auto state = dialog.GetState();
    std::vector<CString> shown;
    ModalResponders::AnswerDialogOfClass<CWaitDlg>([&](CDialog& d) {
        std::thread worker([state] { state->SetStatusText(L"Step 1"); });
        worker.join();
        TestHarness::PumpUntilIdle();
        shown.push_back(TestHarness::Text(&d, CWaitDlg::kMessage));
        for (int i = 0; i < 11; ++i)
            TestHarness::AdvanceClock(500);
        EXPECT_EQ(static_cast<CWaitDlg&>(d).GetProgressPosition(), 0);
        std::thread finisher([state] { state->Finish(); });
        finisher.join();
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], CString(L"Step 1"));
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(WaitDlgTest, CancelThenErrorShowsTheCancelledText) {
    CWaitDlg dialog;
    dialog.SetTitle(L"Reference");
    auto state = dialog.GetState();
    std::vector<int> cancels;
    state->SetCancelHandler([&](int on) { cancels.push_back(on); });
    CString line;
    ModalResponders::AnswerDialogOfClass<CWaitDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        TestHarness::Tap(&d, CWaitDlg::kCancel);
        state->SetStatusText(L"Still working");
        TestHarness::PumpUntilIdle();
        line = TestHarness::Text(&d, CWaitDlg::kMessage);
        state->SetFailText(L"No reply");
        state->SetFailText(L"Second error");
        state->Finish();
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(line, CString(L"Cancelling the process"));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], CString(L"Reference|The process has been cancelled."));
    EXPECT_EQ(cancels, (std::vector<int>{1, 0}));
}

TEST_F(WaitDlgTest, SuccessAndErrorTextsKeepTheFirst) {
    CWaitDlg dialog;
    auto state = dialog.GetState();
    state->SetInfoText(L"Done");
    state->SetInfoText(L"Later");
    // Finished before the window exists: answered once the dialog is up.
    state->Finish();
    EXPECT_EQ(dialog.DoModal(), 1);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], CString(L"|Done"));
    // The worker may outlive the dialog: its state stays valid.
    state->SetStatusText(L"after");
}

} // namespace
