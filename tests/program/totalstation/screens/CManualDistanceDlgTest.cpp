// The manual distance dialog: typed entries, the horizontal-only use, and a 2D laser distance
// meter on a pty whose reading closes the dialog, or which is let go when the dialog is cancelled.
#include "program/totalstation/screens/CManualDistanceDlg.h"

#include "tests/program/totalstation/driver/T2SimulatorFixture.h"
#include "tests/support/LaserSimulators.h"

namespace {

// Tests the manual distance dialog with typed text and with a simulated laser meter whose bytes
// travel over a pty to the driver. The dialog registers its window as the driver's laser listener
// while it waits. A reading then ends it with OK, while Cancel must remove the registration before
// the window is gone. The responder runs inside DoModal, so it pumps messages itself while
// waiting.
constexpr std::uint32_t kDistoA6 = 0x20000002;
constexpr int kTotalStationType = 2;

} // namespace

class ManualDistanceTest : public SimulatorFixture {
protected:
    ManualDistanceTest() : SimulatorFixture(240, 320, 96) { services.instType = kTotalStationType; }
    // Runs the dialog with the responder; its result.
    INT_PTR run(CManualDistanceDlg& dialog, std::function<void(CManualDistanceDlg&)> respond) {
        ModalResponders::AnswerDialogOfClass<CManualDistanceDlg>(
            [respond](CDialog& d) { respond(static_cast<CManualDistanceDlg&>(d)); });
        return dialog.DoModal();
    }
    // Setting the text from code does not move the focus, so the handler that reads the entry is
    // called by hand.
    static void type(CManualDistanceDlg& d, const wchar_t* text) {
        d.SetDlgItemText(CManualDistanceDlg::kDistanceField, text);
        d.OnKillFocusDistance();
    }
};

TEST_F(ManualDistanceTest, ATypedDistanceAndABadTextThatReadsZero) {
    CManualDistanceDlg dialog;
    CString shown;
    const INT_PTR result = run(dialog, [&](CManualDistanceDlg& d) {
        EXPECT_EQ(d.IsWaiting(), 0) << "no distance meter connected";
        EXPECT_TRUE(d.GetDlgItem(CManualDistanceDlg::kSlopeRadio)->IsWindowVisible());
        EXPECT_EQ(TestHarness::CheckState(&d, CManualDistanceDlg::kSlopeRadio), BST_CHECKED);
        type(d, L"12.5");
        EXPECT_EQ(d.m_distance, 12.5);
        // Typed over a valid 12.5, so the zero afterwards shows that bad text replaces the former
        // value and is not read as 12.
        type(d, L"12..x");
        shown = TestHarness::Text(&d, CManualDistanceDlg::kDistanceField);
        d.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_distance, 0.0);
    EXPECT_EQ(shown, services.utility.FormatUnitLen(0.0, 0, 0, 0, -1));
}

TEST_F(ManualDistanceTest, TheTrilaterationUseOffersOnlyTheHorizontalChoice) {
    CManualDistanceDlg dialog;
    // Set before DoModal, because the dialog chooses its visible controls from these fields when
    // it opens.
    dialog.m_distanceKind = CManualDistanceDlg::kHorizontal;
    dialog.m_slopeChoice = 0;
    dialog.SetTitleText(L"Distance from base point 1");
    run(dialog, [](CManualDistanceDlg& d) {
        EXPECT_FALSE(d.GetDlgItem(CManualDistanceDlg::kSlopeRadio)->IsWindowVisible());
        EXPECT_EQ(TestHarness::CheckState(&d, CManualDistanceDlg::kHorizontalRadio), BST_CHECKED);
        EXPECT_EQ(d.GetTitle(), CString(L"Distance from base point 1"));
        d.OnCancel();
    });
    EXPECT_EQ(dialog.m_distanceKind, CManualDistanceDlg::kHorizontal);
}

TEST_F(ManualDistanceTest, TheMetersReadingClosesTheDialogAsOk) {
    DistoA6Simulator simulator(pty);
    ASSERT_EQ(connect(kDistoA6), 1);
    CManualDistanceDlg dialog;
    const INT_PTR result = run(dialog, [&](CManualDistanceDlg& d) {
        ASSERT_EQ(d.IsWaiting(), 1);
        EXPECT_EQ(driver.GetLaserListener(), d.GetSafeHwnd());
        EXPECT_TRUE(TestHarness::Text(&d, CManualDistanceDlg::kDistanceField).IsEmpty());
        // The meter counts in millimetres: 00012345 arrives as 12.345.
        simulator.SendDistance('0', "00012345");
        // Waits at most about two seconds, in steps of 10 ms. Pumping lets the reading reach the
        // dialog, and the loop stops as soon as it no longer waits.
        for (int i = 0; i < 200 && d.IsWaiting(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            TestHarness::PumpUntilIdle();
        }
        // If no reading came, this lets DoModal return, so the test fails on the result instead of
        // hanging.
        if (d.IsWaiting()) d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_NEAR(dialog.m_distance, 12.345, 1e-9);
    EXPECT_EQ(driver.GetLaserListener(), nullptr);
}

TEST_F(ManualDistanceTest, CancelWhileWaitingLetsTheMeterGo) {
    DistoA6Simulator simulator(pty);
    ASSERT_EQ(connect(kDistoA6), 1);
    {
        // The inner block destroys the dialog before the late reading is sent.
        CManualDistanceDlg dialog;
        const INT_PTR result = run(dialog, [&](CManualDistanceDlg& d) {
            EXPECT_EQ(d.IsWaiting(), 1);
            d.OnCancel();
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(driver.GetLaserListener(), nullptr) << "a closed dialog is not left as the listener";
    }
    simulator.SendDistance('0', "00005000");
    // Gives the bytes time to arrive; 00005000 then reads as 5.0 in the driver although no window
    // listens.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    TestHarness::PumpUntilIdle();
    EXPECT_NEAR(driver.GetLaserDist(), 5.0, 1e-9) << "the reading arrives, for nobody";
}
