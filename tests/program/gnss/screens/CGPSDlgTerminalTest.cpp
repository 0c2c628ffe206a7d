// The command console: lines sent without CR or LF of their own, with CR LF, the history at the
// top without duplicates, received bytes outside 32 to 126 shown as spaces, "reset", scripts,
// what is kept for the next opening, and input that must not reach the receiver.
#include "program/gnss/screens/CGPSDlgTerminal.h"
#include "GnssToolsTestSupport.h"
#include "platform/comm/PortMap.h"
#include "platform/system/DeviceRoot.h"
#include "program/gnss/screens/CGnssMeasureScreens.h"
#include "program/gnss/screens/CGnssToolScreens.h"
#include "tests/support/PtyPair.h"

#include <fstream>

namespace {

using Dialog = CGPSDlgTerminal;

// Runs the console over a pseudo terminal: the driver opens the slave side as a numbered port, and
// the test plays the receiver at the other end.
class Console : public GnssToolsTest {
protected:
    static constexpr int kPort = 17;
    void SetUp() override {
        GnssToolsTest::SetUp();
        // The path must be set before Open, which finds the device through this port number.
        CPortMap::SetDevicePath(kPort, pty.SlavePath());
        driver = &adoptTools();
        ASSERT_EQ(driver->Link().Open(kPort, 9600, 8, 0, 0, 0, 1, 0), 1);
        // The script test compares this clock with an exact sum of pauses, so it has to start at
        // 0.
        g2Services.now = 0;
    }
    // The console keeps its history and output between openings. They are dropped here so that the
    // next test starts empty, and before the base class tears down, while the manager is still in
    // use.
    void TearDown() override {
        GnssToolsScreensForget();
        CPortMap::ClearDevicePath(kPort);
        GnssToolsTest::TearDown();
    }
    void GnssToolsScreensForget() { GnssToolScreens::ForgetConsole(manager); }
    // The console comes from GnssToolScreens and is not built here, so a second call in one test
    // finds what the first one left.
    void withConsole(const std::function<void(Dialog&)>& script) {
        run<Dialog>(
            [&] {
                GnssToolScreens::Console(manager).DoModal();
                return INT_PTR(0);
            },
            script);
    }
    std::string received(std::size_t want) { return pty.Receive(want, 2000); }
    PtyPair pty;
    ToolsDriver* driver = nullptr;
};

// The command brings its own CR LF, yet only one pair may arrive: 9 characters and 2 make the 11
// bytes read.
TEST_F(Console, ALineArrivesByteForByteAndTheReplyIsShown) {
    withConsole([&](Dialog& d) {
        EXPECT_EQ(d.SendCommand(L"$PSIM,VER\r\n"), Dialog::kSent);
        EXPECT_EQ(received(11), "$PSIM,VER\r\n");
        pty.Send("$PSIM,VER,1.2*00\r\n");
        // The reply comes in asynchronously and is shown through the message loop, so the test
        // pumps messages for up to 100 rounds of 10 ms.
        for (int i = 0; i < 100 && d.GetOutputText().IsEmpty(); ++i) {
            TestHarness::PumpUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(d.GetOutputText(), L"$PSIM,VER,1.2*00");
    });
    EXPECT_GE(driver->outputStops, 2) << "stopped while open and before the restart";
    EXPECT_EQ(driver->outputStarts, 1);
}

TEST_F(Console, TheBoxKeepsShowingLinesPastAnEditBoxsUsualLimit) {
    withConsole([&](Dialog& d) {
        const std::string line = "$GPGSV,3,1,12,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75";
        // A line has 68 characters and CR LF adds 2, so 600 lines make 42000 characters, past the
        // 40000 checked below. The box must also agree with the kept text and still end with the
        // newest line.
        for (int i = 0; i < 600; ++i)
            d.AppendLine(line.data(), int(line.size()));
        d.AppendLine("last", 4);
        CWnd* box = d.GetDlgItem(744);
        ASSERT_NE(box, nullptr);
        CString shown;
        box->GetWindowText(shown);
        EXPECT_GT(shown.GetLength(), 40000);
        EXPECT_EQ(shown, d.GetOutputText());
        EXPECT_EQ(shown.Right(6), L"\r\nlast");
    });
}

TEST_F(Console, HistoryKeepsEachCommandOnceAtTheTopAndSurvivesTheNextOpening) {
    withConsole([&](Dialog& d) {
        // Sending A again moves it to the top and adds no entry: two entries remain, but three
        // commands went out, 3 * 3 = 9 bytes.
        d.SendCommand(L"A");
        d.SendCommand(L"B");
        d.SendCommand(L"A");
        EXPECT_EQ(d.SendCommand(L"\r\n"), Dialog::kNothing) << "CR and LF only send nothing";
        ASSERT_EQ(d.CommandBox().GetCount(), 2);
        CString first;
        d.CommandBox().GetLBText(0, first);
        EXPECT_EQ(first, L"A");
        // Tab, 0x7f and 0x80 each become one space, so there are two between c and z.
        d.AppendLine("ab\tc\x7f\x80z", 7);
        d.OnCancel();
    });
    EXPECT_EQ(received(9), "A\r\nB\r\nA\r\n");
    withConsole([&](Dialog& d) {
        EXPECT_EQ(d.CommandBox().GetCount(), 2);
        EXPECT_EQ(d.GetOutputText(), L"ab c  z") << "bytes outside 32 to 126 show as spaces";
        d.AppendLine("next", 4);
        EXPECT_EQ(d.GetOutputText(), L"ab c  z\r\nnext");
    });
}

TEST_F(Console, ResetTellsTheUserEndsTheConsoleAndLeavesTheLinkToTheDisconnect) {
    CGnssMeasureScreens screens(manager);
    int answer = 0;
    run<Dialog>(
        [&] {
            // RunTask is used because its return value tells the menu whether to disconnect.
            return INT_PTR(answer = screens.RunTask(CGnssScreenServices::Task::Console, 0, manager, nullptr));
        },
        [&](Dialog& d) { d.SendCommand(L"reset"); });
    EXPECT_EQ(answer, 1) << "the menu disconnects";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find(L"Quovale"), -1);
    EXPECT_EQ(driver->outputStarts, 0) << "the link is not restored";
}

TEST_F(Console, InputTheReceiverCannotTakeIsRefusedWithAMessage) {
    withConsole([&](Dialog& d) {
        // One character over the limit is refused and the exact limit is sent. CR LF does not
        // count towards it, hence the + 2 in the bytes received.
        EXPECT_EQ(d.SendCommand(CString(L'x', Dialog::kLongestCommand + 1)), Dialog::kRefused);
        EXPECT_EQ(d.SendCommand(L"LOG \u010a"), Dialog::kRefused) << "would become a line feed";
        EXPECT_EQ(d.SendCommand(L"a\tb"), Dialog::kRefused);
        EXPECT_EQ(d.SendCommand(CString(L'x', Dialog::kLongestCommand)), Dialog::kSent);
    });
    EXPECT_EQ(boxes.size(), 3u);
    EXPECT_EQ(received(std::size_t(Dialog::kLongestCommand) + 2).size(),
              std::size_t(Dialog::kLongestCommand) + 2);
}

TEST_F(Console, ABusyLinkIsReported) {
    // A closed link gets the same answer and message as a busy one.
    driver->Link().Close();
    withConsole([&](Dialog& d) { EXPECT_EQ(d.SendCommand(L"X"), Dialog::kBusy); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"The receiver link was busy; the command was not sent.");
}

TEST_F(Console, AScriptSendsItsLinesWithAPauseAfterEachEvenAnEmptyOne) {
    const auto path = DeviceRoot::ToHost(L"\\console-script.txt");
    ASSERT_TRUE(path.has_value());
    std::error_code ignored;
    if (!path->parent_path().empty()) std::filesystem::create_directories(path->parent_path(), ignored);
    std::ofstream(*path) << "first\n\nsecond\n";
    withConsole([&](Dialog& d) {
        EXPECT_EQ(d.SendScript(L"\\console-script.txt"), 1);
        EXPECT_EQ(d.SendScript(L"\\no such script.txt"), 0);
    });
    // The empty line sends no bytes but still takes its pause: 5 + 2 + 6 + 2 = 15 bytes and three
    // pauses. The script that does not exist returns 0 and adds no pause.
    EXPECT_EQ(received(15), "first\r\nsecond\r\n");
    EXPECT_EQ(g2Services.now, 3 * Dialog::kScriptPauseMs);
    std::filesystem::remove(*path, ignored);
}

} // namespace
