// The driver's link against a scripted instrument on a pty: the start-up sequence, the exchange
// with and without a progress window, its time-out, cancel and retries, silence on the line, the
// status thread and disconnecting while it exchanges. Time runs on the test clock.
#include "T2TestSupport.h"
#include "platform/comm/PortMap.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/kits/CProgressWnd.h"
#include "program/link/CGPSSerial.h"
#include "program/totalstation/driver/T2ModelTable.h"
#include "program/ui/CPrompt.h"
#include "tests/program/link/LinkTestSupport.h"
#include "tests/support/InstrumentPeer.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPort = 7;
constexpr std::uint32_t kRobot = 0x10001;
const std::string kAnswer = "%R1P,0,0:0\r\n";
const std::string kLockStatus = "%R1Q,6021,6021:\r\n";

// Each test gets its own pseudo-terminal, with the scripted peer on one end and the driver on the
// other. The port map leads port 7 to the slave path, so the driver opens it like a serial port.
// The reply parser set here stands in for the real GeoCOM one and reports only whether an answer
// came and whether it was error 13.
class T2LinkTest : public ::testing::Test {
protected:
    T2LinkTest() {
        CPortMap::SetDevicePath(kPort, pty.SlavePath());
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
        services.driver = &driver;
        // A GeoCOM reply answers the request being exchanged; error 13 means the instrument is
        // still starting.
        driver.SetReplyParser(T2ReplyFamily::GeoCom, [this](T2& t2, std::string_view message, int) {
            ++parsed;
            // Text that does not begin with "%R1P" is no reply: it returns 0 and leaves the reply
            // values as they were.
            if (message.substr(0, 4) != "%R1P") return 0;
            T2Values& values = t2.GetValues();
            // "%R1P,0,0:13" holds ":13", so it gives status 2, error 13 and a return of 0, which
            // leaves the request unanswered. "%R1P,0,0:0" gives status 0, error 0 and 1.
            const bool starting = message.find(":13") != std::string_view::npos;
            values.m_replyStatus = starting ? 2 : 0;
            values.m_replyError = starting ? 13 : 0;
            return starting ? 0 : 1;
        });
        // One answer serves all requests of the start-up and the polls, because the parser above
        // does not compare procedure numbers.
        peer.Answer("%R1Q", kAnswer);
    }
    ~T2LinkTest() override {
        // The driver's threads must end before the port mapping goes and before the members they
        // use are destroyed.
        driver.Disconnect(1);
        CPortMap::ClearDevicePath(kPort);
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }

    // Returns the result of Connect instead of asserting it, so that the failure tests can expect
    // 0. The model has to be selected first, since the baud rate is taken from its record.
    int connect(std::uint32_t code = kRobot) {
        // An EXPECT, because a fatal ASSERT can only stand in a function that returns void.
        EXPECT_EQ(driver.SelectModel(code, 1), 1);
        structPortSettings& port = *driver.GetTSProfile()->GetPortSettings(0);
        port.Port = kPort;
        port.Baud = driver.GetModel().baudRate;
        return driver.Connect(nullptr);
    }
    // The status thread stays out of the exchanges a test makes itself.
    void pauseStatus() {
        driver.SetStatusPause(1);
        // The count is taken after the pause is set. A poll already under way may still reach the
        // peer, so one more is allowed; a thread that ignored the pause would add several in three
        // waits.
        const std::size_t before = peer.Count(kLockStatus);
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * TestClock::kRealWaitMs));
        ASSERT_LE(peer.Count(kLockStatus), before + 1);
    }
    // The doubled percent sign prints as one, so part(2) is "%R1Q,2,2:\r\n". Tests use a different
    // number for each text they count, which keeps the counts apart.
    static std::string part(int n) { return FormatTextA(std::string_view("%%R1Q,%d,%d:\r\n"), n, n); }

    TestHarness harness;
    T2TestApp app;
    TestServices link;
    FakeT2Services services;
    PtyPair pty;
    InstrumentPeer peer{pty};
    std::atomic<int> parsed{0};
    // Declared last and therefore destroyed first, while the pty, the peer and the services it
    // works with still exist.
    T2 driver;
};

TEST_F(T2LinkTest, ConnectStartsTheInstrumentAndTheThreadsInOrder) {
    ASSERT_EQ(connect(), 1);
    EXPECT_EQ(driver.IsConnected(), 1);
    EXPECT_EQ(driver.IsReaderThreadRunning(), 1);
    EXPECT_EQ(driver.IsStatusThreadRunning(), 1) << "the robot has a lock-status command";
    EXPECT_EQ(driver.GetPort1()->GetInactivityNotices(), 1);
    // The first poll is the last entry of the expected list, so once it has arrived, the commands
    // sent before it have been recorded too.
    ASSERT_TRUE(peer.WaitFor(1, kLockStatus));
    const std::vector<std::string> expected = {
        // The start-up command, one part after the other.
        "%R1Q,111,111:1\r\n", "%R1Q,0,0:\r\n", "%R1Q,2024,2024:0\r\n", "%R1Q,5004,5004:\r\n",
        // After connecting.
        "%R1Q,109,109:0\r\n", "%R1Q,5004,5004:\r\n", "%R1Q,5035,5035:\r\n", "%R1Q,5003,5003:\r\n",
        // Normal measuring, as the station is not set up.
        "%R1Q,2008,2008:0,1\r\n",
        // Target recognition, the laser and the guide light off.
        "%R1Q,18005,18005:0\r\n", "%R1Q,1004,1004:0\r\n", "%R1Q,1059,1059:0\r\n",
        // Then the status thread's polls.
        kLockStatus};
    const std::vector<std::string> got = peer.Commands();
    // The status thread goes on polling, so the list may already be longer than expected. Only its
    // beginning is compared, and this check keeps the end iterator below within the list.
    ASSERT_GE(got.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + std::ptrdiff_t(expected.size())), expected);
    EXPECT_EQ(ModalResponders::Unanswered(), std::vector<CString>{});

    // The flags are read straight after the call with no wait, so Disconnect has to return only
    // when both threads have ended.
    driver.Disconnect(1);
    EXPECT_EQ(driver.IsConnected(), 0);
    EXPECT_EQ(driver.IsReaderThreadRunning(), 0);
    EXPECT_EQ(driver.IsStatusThreadRunning(), 0);
}

TEST_F(T2LinkTest, AnInstrumentStillStartingGetsMoreTries) {
    peer.ClearAnswers();
    // Four replies with error 13 use up one pass through the four-part start-up command. The next
    // pass gets the normal answer, which is why the first part is counted twice.
    peer.Answer("%R1Q", "%R1P,0,0:13\r\n", 4);
    peer.Answer("%R1Q", kAnswer);
    ASSERT_EQ(connect(), 1);
    EXPECT_EQ(peer.Count("%R1Q,111,111:1"), 2u) << "the first try does not count";
}

TEST_F(T2LinkTest, AFailedConnectionTellsTheUserAndLeavesNothingRunning) {
    int boxes = 0;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        ++boxes;
        d.EndDialog(1);
    });
    // Two different failures are tried: here the port opens but nothing answers, further down the
    // device path does not exist and the open itself fails.
    peer.SetSilent(true);
    ASSERT_EQ(connect(), 0) << "no answer to the start-up";
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(driver.IsReaderThreadRunning(), 0);

    CPortMap::SetDevicePath(kPort, "/nonexistent/tty");
    // A new responder is set for the second attempt, so each failed connection must raise its own
    // box and the count goes from 1 to 2.
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        ++boxes;
        d.EndDialog(1);
    });
    EXPECT_EQ(connect(), 0) << "the port does not open";
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(ModalResponders::Unanswered(), std::vector<CString>{});
}

TEST_F(T2LinkTest, MultiPartTextsWithAndWithoutAProgressWindow) {
    ASSERT_EQ(connect(), 1);
    pauseStatus();
    peer.ClearAnswers();
    // Only the middle part is answered. Without a progress window the result is that of part 1,
    // which gets silence, so the call returns 0. With a window the answer to part 2 is enough for
    // 1.
    peer.Answer(part(2), kAnswer);
    const std::string text = part(1) + part(2) + part(3);
    EXPECT_EQ(driver.SendWithRetry(text, 0, '\n', 2), 0) << "only the first part counts";
    CProgressWnd* progress = driver.ShowProgress(1, 4, L"Test", L"");
    EXPECT_EQ(driver.SendWithRetry(text, 0, '\n', 2, progress), 1) << "any part counts";
    // Two calls, one copy of the part from each: the unanswered part 1 neither stops the later
    // parts nor is sent again.
    EXPECT_EQ(peer.Count(part(1)), 2u);
    EXPECT_EQ(peer.Count(part(3)), 2u);
    EXPECT_TRUE(driver.GetLastCommand().empty());
    EXPECT_EQ(driver.SendWithRetry("", 0, '\n', 2, progress), 0) << "an empty text sends nothing";

    // A time-out of 0 in the call and the record sends and gives up at once.
    driver.GetModel().timeoutSeconds = 0;
    int timedOut = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(driver.SendWithRetry(part(4), 0, '\n', 0, progress, CString(), nullptr, 1, &timedOut), 0);
    // Finishing in less than one real wait of the test clock shows that the call did not wait for
    // a reply at all.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(TestClock::kRealWaitMs));
    EXPECT_EQ(timedOut, 1);
    // The text still has to go out although the call gave up. The peer reads it on its own time,
    // so it is waited for rather than counted at once.
    EXPECT_TRUE(peer.WaitFor(1, part(4)));
    driver.HideProgress();
}

TEST_F(T2LinkTest, ACancelEndsTheExchangeAndItsTries) {
    ASSERT_EQ(connect(), 1);
    pauseStatus();
    peer.SetSilent(true);
    // With three tries allowed, a single copy of part(5) can only come from the cancel. The second
    // half of the test uses the same number to expect three copies of part(6).
    driver.GetModel().sendTries = 3;
    // The Escape key is posted before the exchange starts and stays in the message queue. It takes
    // effect only when the exchange handles the window's messages while it waits.
    CProgressWnd* progress = driver.ShowProgress(1, 4, L"Test", L"");
    ::PostMessage(progress->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    int cancelled = 0, timedOut = 0;
    EXPECT_EQ(driver.SendWithRetry(part(5), 0, '\n', 5, progress, L"Measuring", &cancelled, 1, &timedOut), 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(timedOut, 0);
    ASSERT_TRUE(peer.WaitFor(1, part(5)));
    // Gives a wrongly made second try time to reach the peer before the copies are counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(peer.Count(part(5)), 1u) << "no try after the cancel";

    // Without a cancel every try is made.
    progress = driver.ShowProgress(1, 4, L"Test", L"");
    // The cancelled flag still holds 1 from the exchange above. Three tries are made all the same,
    // so a value left in it by an earlier call does not end a new exchange.
    EXPECT_EQ(driver.SendWithRetry(part(6), 0, '\n', 1, progress, L"Measuring", &cancelled), 0);
    EXPECT_TRUE(peer.WaitFor(3, part(6)));
    driver.HideProgress();
}

TEST_F(T2LinkTest, SilenceLosesTheConnectionAndTheNextMessageBringsItBack) {
    ASSERT_EQ(connect(), 1);
    // A poll must have been seen first: the test makes no exchange of its own and relies on the
    // status thread to keep talking on the line.
    ASSERT_TRUE(peer.WaitFor(1, kLockStatus));
    peer.SetSilent(true);
    ASSERT_TRUE(eventually([&] { return driver.IsConnected() == 0; }, 20000)) << "COM_INACTIVE";
    EXPECT_EQ(driver.IsReaderThreadRunning(), 1) << "the threads go on";
    // Connect is not called again. The polls that went on during the silence get answers from
    // here, and the first of them turns the connection state back to 1.
    peer.SetSilent(false);
    ASSERT_TRUE(eventually([&] { return driver.IsConnected() == 1; }, 20000));
}

TEST_F(T2LinkTest, WhichModelsGetAStatusThread) {
    // A model that polls nothing: no lock status, tilt or angle poll, no joystick.
    std::uint32_t quiet = 0;
    // The model is looked up by its properties instead of by a fixed code. If the table held no
    // such model, quiet would stay 0 and the check after the loop would end the test.
    for (const T2ModelRecord& r : T2ModelTable::Models())
        if (T2::ReplyFamilyOf(r.code) != T2ReplyFamily::None && !r.cmdLockStatus.IsPresent() &&
            !r.cmdTilt.IsPresent() && !r.cmdAnglePoll.IsPresent() && r.hasJoystickOption == 0) {
            quiet = r.code;
            break;
        }
    ASSERT_NE(quiet, 0u);
    // Nothing is connected here: WantsStatusThread decides from the selected model and the
    // instrument type alone.
    ASSERT_EQ(driver.SelectModel(quiet, 0), 1);
    EXPECT_EQ(driver.WantsStatusThread(), 0);
    ASSERT_EQ(driver.SelectModel(kRobot, 0), 1);
    EXPECT_EQ(driver.WantsStatusThread(), 1);
    services.instType = T2::kInstDisto;
    ASSERT_EQ(driver.SelectModel(0x20000004, 0), 1);
    EXPECT_EQ(driver.WantsStatusThread(), 1) << "the 3D Disto in any case";
    services.instType = T2::kInstTotalStation;

    // The demo connects without link or thread.
    services.instType = T2::kInstDemo;
    EXPECT_EQ(driver.Connect(nullptr), 1);
    EXPECT_EQ(driver.IsReaderThreadRunning(), 0);
    driver.Disconnect(1);
    services.instType = T2::kInstTotalStation;
}

TEST_F(T2LinkTest, ARefusedTrackingPollStopsPollingForOneConnectionOnly) {
    ASSERT_EQ(connect(0x10020), 1);
    ASSERT_TRUE(peer.WaitFor(1, kLockStatus));
    // Setting the limit to the present clock time ends the polling at once, as the driver does
    // after a refused poll.
    driver.SetPollUntil(std::uint32_t(link.clock.Now()));
    // Two waits let a poll already begun arrive before the reference count is taken. The five
    // waits that follow must then add none.
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * TestClock::kRealWaitMs));
    const std::size_t stopped = peer.Count(kLockStatus);
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * TestClock::kRealWaitMs));
    EXPECT_EQ(peer.Count(kLockStatus), stopped) << "the status thread polls no more";
    driver.Disconnect(1);
    ASSERT_EQ(connect(0x10020), 1);
    // The count runs on across both connections. Asking for two more than before means that one
    // late poll would not be enough, and that connecting has lifted the limit set above.
    EXPECT_TRUE(peer.WaitFor(stopped + 2, kLockStatus)) << "a new connection polls again";
}

TEST_F(T2LinkTest, DisconnectingWhileTheStatusThreadWaitsForAnAnswer) {
    ASSERT_EQ(connect(), 1);
    ASSERT_TRUE(peer.WaitFor(1, kLockStatus));
    peer.SetSilent(true);
    // Counted after the peer went silent, so the next poll to arrive is one that gets no answer
    // and leaves the status thread waiting inside its exchange.
    const std::size_t asked = peer.Count(kLockStatus);
    ASSERT_TRUE(peer.WaitFor(asked + 1, kLockStatus)) << "the status thread waits for this answer";
    const auto start = std::chrono::steady_clock::now();
    driver.Disconnect(1);
    // Disconnect has to break off the waiting exchange: it may not sit out the reply time-out, and
    // it must still join both threads.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(driver.IsStatusThreadRunning(), 0);
    EXPECT_EQ(driver.IsReaderThreadRunning(), 0);
    EXPECT_EQ(driver.IsConnected(), 0);
    EXPECT_EQ(driver.SendWithRetry(part(7), 0, '\n', 1), 0) << "no link, no exchange";
}

TEST_F(T2LinkTest, TheRotatorTellsTheUserOnTheirOwnThreadWhenNotConnected) {
    int boxes = 0;
    CString title;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        ++boxes;
        title = static_cast<CPrompt&>(d).GetTitle();
        d.EndDialog(1);
    });
    driver.GetRotator().startRequest = 1;
    // Poll is what the status thread would call. It may not open a box itself, so the message is
    // only queued, and the box appears when the pump below runs on the user's thread.
    driver.GetRotator().Poll();
    EXPECT_EQ(boxes, 0) << "not on the calling thread";
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(title, L"Instrument Error");
    EXPECT_EQ(driver.GetRotator().startRequest, 1) << "nothing else happened";
}

TEST_F(T2LinkTest, TheRotatorJogsARobotFasterStepByStep) {
    ASSERT_EQ(connect(), 1);
    pauseStatus();
    CRotator& rotator = driver.GetRotator();
    rotator.direction = CRotator::kRight;
    rotator.startRequest = 1;
    // With the status thread paused the test makes the steps itself, one Poll for each. The first
    // sends the stop command and the second the turn, with -0.06 for the horizontal axis and 0 for
    // the vertical.
    rotator.Poll();
    EXPECT_EQ(rotator.running, 1);
    EXPECT_TRUE(peer.WaitFor(1, "%R1Q,6002,6002:0")) << "speed 0 on the first step stops";
    rotator.Poll();
    EXPECT_TRUE(peer.WaitFor(1, "%R1Q,6004,6004:-0.060000,0.000000")) << "then speed 1 to the right";
    // A stop request is acted on at the next Poll, which also resets the count, so a later jog
    // begins again at its first step.
    rotator.stopRequest = 1;
    rotator.Poll();
    EXPECT_EQ(rotator.running, 0);
    EXPECT_EQ(rotator.count, 0u);
    EXPECT_EQ(rotator.IsActive(), false);
}

} // namespace
