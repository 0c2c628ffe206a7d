/*
 * Drives a serial link through a pseudo-terminal pair and a socket link through a loopback server,
 * so both run against real descriptors without hardware. Bytes sent from the far end are framed
 * into messages by the link's reader, queued, announced by a wake-up and then fetched with
 * ReadMessage or TakeWaitingMessages. Most waits poll for a result, while inactivity and
 * acknowledge timeouts follow a clock the tests advance by hand. The tests set a data event or
 * attach a Consumer before messages are expected, because no reader delivers anything without one.
 */
#include "program/link/CGPSSerial.h"
#include "LinkTestSupport.h"
#include "platform/comm/PortMap.h"
#include "platform/system/Sync.h"
#include "program/link/CLinkRadio.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// Appears as COM7 in the port description; SetUp points this number at the slave side of the
// pseudo-terminal.
constexpr int kPort = 7;

class SerialLink : public ::testing::Test {
protected:
    void SetUp() override { CPortMap::SetDevicePath(kPort, pty.SlavePath()); }
    // Closes before the path mapping goes away. Tests that already closed the link are unaffected,
    // since closing a closed link returns 1.
    void TearDown() override {
        link.Close();
        CPortMap::ClearDevicePath(kPort);
    }
    // The arguments start with port, baud, data bits, stop bits and parity, which gives
    // "COM7-9600-8-N-1". The last one, 42, is the user value that an owner window receives with
    // each notification.
    int open() { return link.Open(kPort, 9600, 8, 1, 0, 0, 1, 42); }

    // Members are destroyed in reverse order, so the link goes first, while the pseudo-terminal
    // and the services it was used with still exist.
    TestServices services;
    PtyPair pty;
    CGPSSerial link;
};

TEST_F(SerialLink, OpensWritesAndDeliversFramedLines) {
    Consumer consumer(link, services.clock);
    ASSERT_EQ(open(), 1);
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(link.PortDescription(), "COM7-9600-8-N-1");

    EXPECT_EQ(link.Write("PING\r", 0), 1);
    EXPECT_EQ(pty.Receive(5), "PING\r");

    // The default terminator is a carriage return and is not part of the text. The line feed after
    // the first line must not turn up at the start of the second, so the second text begins with
    // "$GPRMC".
    pty.Send("$GPGGA,1*00\r\n$GPRMC,2*00\r\n");
    ASSERT_TRUE(consumer.WaitFor(2));
    const auto got = consumer.Messages();
    EXPECT_EQ(got[0].text, "$GPGGA,1*00");
    EXPECT_EQ(got[1].text, "$GPRMC,2*00");
    EXPECT_EQ(got[0].kind, LinkMessageKind::Data);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link.Close(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100))
        << "the reader ends at once";
    EXPECT_FALSE(link.IsOpen());
    char buf[CGPSSerial::kSlotSize];
    // The result 0 means the link is closed. An open link with nothing queued returns 1 with a
    // length of 0 instead.
    EXPECT_EQ(link.ReadMessage(buf, nullptr), 0) << "a closed link has nothing to read";
}

TEST_F(SerialLink, ChangedTerminatorAndModeApplyToTheNextRead) {
    Consumer consumer(link, services.clock);
    ASSERT_EQ(open(), 1);
    // A terminator set by the caller stays in the message, so "OK>" arrives whole, unlike the
    // default carriage return, which is cut off.
    link.SetTerminator(">");
    pty.Send("OK>");
    // The first message must be out before the mode changes, or its bytes could be read under the
    // new mode. WaitFor counts all messages so far, hence 3 after "ab" arrives as two single-byte
    // messages.
    ASSERT_TRUE(consumer.WaitFor(1));
    link.SetMode(8, 0);
    pty.Send("ab");
    ASSERT_TRUE(consumer.WaitFor(3));
    const auto got = consumer.Messages();
    EXPECT_EQ(got[0].text, "OK>");
    EXPECT_EQ(got[1].text, "a");
    EXPECT_EQ(got[2].text, "b");
    char t[8];
    link.Close();
    link.GetTerminator(t);
    EXPECT_STREQ(t, "\r") << "close puts the default terminator back";
}

TEST_F(SerialLink, OpenFailuresAndAppliedSettings) {
    CPortMap::SetDevicePath(8, "/nonexistent/tty");
    // A path that cannot be opened gives 4 and leaves the link closed, yet the requested settings
    // can still be read back.
    EXPECT_EQ(link.Open(8, 4800, 7, 2, 2, 0, 1, 0), 4);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(link.GetAppliedPort(), 8);
    EXPECT_EQ(link.GetAppliedBaud(), 4800);
    EXPECT_EQ(link.GetAppliedStopBits(), 2);
    EXPECT_EQ(link.GetAppliedParity(), 2);
    // TearDown clears the mapping of kPort alone, so this one has to be removed here.
    CPortMap::ClearDevicePath(8);

    // Unlike result 4, result 8 comes after the port was opened, so a caller must still call Close
    // to release it.
    EXPECT_EQ(link.Open(kPort, 12345, 8, 1, 0, 0, 1, 0), 8) << "a rate the port cannot take";
    EXPECT_TRUE(link.IsOpen()) << "the port stays held until Close";
    link.Close();
    EXPECT_EQ(link.Close(), 1) << "closing a closed link";
}

// A stop value of 3 falls back to one stop bit and is not rejected. The check reads the DCB back
// from the port, so it sees what was applied and not what was asked for.
TEST_F(SerialLink, StopBitsTwoOnlyForTheValueTwo) {
    for (int stop : {1, 2, 3}) {
        ASSERT_EQ(link.Open(kPort, 9600, 8, stop, 0, 0, 0, 0), 1);
        DCB dcb;
        ASSERT_TRUE(link.Port().GetState(dcb));
        EXPECT_EQ(dcb.StopBits, stop == 2 ? TWOSTOPBITS : ONESTOPBIT) << stop;
        link.Close();
    }
}

TEST_F(SerialLink, RadioLinkTypesEightAndTenLeaveThePortUnopened) {
    struct Radio : CLinkRadio {
        int type;
        explicit Radio(int t) : type(t) {}
        int GetLinkType() const override { return type; }
    };
    Radio viaNetwork(8), cable(1);
    // Open returns 1 here although no port was opened, so a caller can't tell the two cases apart
    // by the result and has to ask IsOpen.
    EXPECT_EQ(link.Open(kPort, 9600, 8, 1, 0, 0, 0, 0, &viaNetwork), 1);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(link.Open(kPort, 9600, 8, 1, 0, 0, 0, 0, &cable), 1);
    EXPECT_TRUE(link.IsOpen());
}

TEST_F(SerialLink, WithoutADataEventNoReaderRuns) {
    ASSERT_EQ(open(), 1);
    pty.Send("lost\r");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    char buf[CGPSSerial::kSlotSize];
    // Starting at -1 shows that ReadMessage itself writes the 0 when nothing is queued.
    int n = -1;
    EXPECT_EQ(link.ReadMessage(buf, &n), 1);
    EXPECT_EQ(n, 0);
}

TEST_F(SerialLink, HangUpDeliversTheDeadNoticeAsANotice) {
    Consumer consumer(link, services.clock);
    ASSERT_EQ(open(), 1);
    pty.Send("COM_DEAD\r");
    // The data has to be delivered before the hang-up, so that the two messages arrive in a known
    // order. Both carry the text "COM_DEAD" and only the kind separates the peer's words from the
    // link's own notice.
    ASSERT_TRUE(consumer.WaitFor(1));
    pty.CloseMaster();
    ASSERT_TRUE(consumer.WaitFor(2));
    const auto got = consumer.Messages();
    EXPECT_EQ(got[0].kind, LinkMessageKind::Data) << "the peer's text is only data";
    EXPECT_EQ(got[1].text, "COM_DEAD");
    EXPECT_EQ(got[1].kind, LinkMessageKind::Dead);
}

TEST_F(SerialLink, InactivityNoticesRepeatPerPeriodAndAMessageResetsThem) {
    Consumer consumer(link, services.clock);
    ASSERT_EQ(open(), 1);
    pty.Send("a\r");
    ASSERT_TRUE(consumer.WaitFor(1));
    // One period is 4000 ms on the test clock: 3999 gives nothing, 1 more gives "COM_INACTIVE 4",
    // and another 4000 gives "COM_INACTIVE 8". The number is the total silence in seconds, not the
    // length of one period.
    services.clock.Advance(3999);
    // This sleep is real time, giving the reader a chance to look at the advanced test clock and
    // wrongly send a notice.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(consumer.Messages().size(), 1u) << "not before a whole period";
    services.clock.Advance(1);
    ASSERT_TRUE(consumer.WaitFor(2));
    services.clock.Advance(4000);
    ASSERT_TRUE(consumer.WaitFor(3));
    pty.Send("b\r");
    // The message must be through before the clock moves on, because its arrival restarts the
    // count. The next notice therefore says 4 again and not 12.
    ASSERT_TRUE(consumer.WaitFor(4));
    services.clock.Advance(4000);
    ASSERT_TRUE(consumer.WaitFor(5));
    const auto got = consumer.Messages();
    EXPECT_EQ(got[1].text, "COM_INACTIVE 4");
    EXPECT_EQ(got[1].kind, LinkMessageKind::Inactive);
    EXPECT_EQ(got[2].text, "COM_INACTIVE 8");
    EXPECT_EQ(got[3].text, "b");
    EXPECT_EQ(got[4].text, "COM_INACTIVE 4");
}

TEST_F(SerialLink, NoticesSwitchedOnCountFromThatMoment) {
    Consumer consumer(link, services.clock);
    link.SetInactivityNotices(0);
    ASSERT_EQ(open(), 1);
    // A minute of silence passes while notices are off. It must not count later: the first notice
    // after switching on says 4, not 64.
    services.clock.Advance(60000);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    link.SetInactivityNotices(1);
    // Lets the reader see the switch before the clock advances, so that its count starts from the
    // right moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(consumer.Messages().empty());
    services.clock.Advance(4000);
    ASSERT_TRUE(consumer.WaitFor(1));
    EXPECT_EQ(consumer.Messages()[0].text, "COM_INACTIVE 4");
}

TEST_F(SerialLink, TheMessagesOfOneReadWakeTheConsumerOnceAndOnlyReadMessageWakesItForTheRestTakenAtOnce) {
    std::atomic<int> signals{0};
    link.SetDataEvent([&] { ++signals; });
    link.SetInactivityNotices(0);
    ASSERT_EQ(open(), 1);
    pty.Send("a\rb\rc\rd\r");
    // Waits for all four messages, so the count of signals checked next covers the whole burst.
    ASSERT_TRUE(eventually([&] { return link.GetWaitingMessages() == 4; }));
    EXPECT_EQ(signals.load(), 1);
    char buf[CGPSSerial::kSlotSize];
    int n = 0;
    // Reading one message leaves three behind, and that raises the second signal. Taking the other
    // three in one call leaves none, so the count stays at 2.
    ASSERT_EQ(link.ReadMessage(buf, &n), 1);
    EXPECT_EQ(std::string(buf, size_t(n)), "a");
    EXPECT_EQ(signals.load(), 2) << "one reading a message a wake-up is woken for the next";
    CLinkMessageBatch taken;
    ASSERT_EQ(link.TakeWaitingMessages(taken), 1);
    ASSERT_EQ(taken.Waiting(), 3);
    for (int i = 0; i < 3; ++i) {
        const CLinkMessageBatch::Message m = taken.At(i);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.bytes)), std::string(1, char('b' + i)))
            << "each message taken reads as a text";
    }
    EXPECT_EQ(signals.load(), 2) << "a consumer taking every message is not woken again";
    // An empty take on an open link still returns 1; the caller has to look at Waiting to learn
    // that nothing came.
    ASSERT_EQ(link.TakeWaitingMessages(taken), 1);
    EXPECT_EQ(taken.Waiting(), 0);
}

TEST_F(SerialLink, AConsumerThatTakesNothingIsWokenOnceAndHoldsTheReaderAtTheQueue) {
    std::atomic<int> signals{0};
    link.SetDataEvent([&] { ++signals; });
    link.SetInactivityNotices(0);
    ASSERT_EQ(open(), 1);
    // Ten messages more than the queue holds, so the reader has to stop with some of the burst
    // still undelivered.
    const int sent = CLinkMessageQueue::kCapacity + 10;
    std::string burst;
    for (int i = 0; i < sent; ++i)
        burst += "line" + std::to_string(i) + "\r";
    pty.Send(burst);
    ASSERT_TRUE(eventually([&] { return link.GetWaitingMessages() == CLinkMessageQueue::kCapacity; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(link.GetWaitingMessages(), CLinkMessageQueue::kCapacity) << "the reader waits for room";
    EXPECT_EQ(signals.load(), 1) << "one wake-up until the consumer reads";
    services.clock.Advance(CGPSSerial::kAcknowledgeTimeoutMs);
    ASSERT_TRUE(eventually([&] { return services.ackTimeouts.load() == 1; }))
        << "a waiting reader still reports the message nobody takes";
    char buf[CGPSSerial::kSlotSize];
    int n = 0;
    // Every line must come out in order, including the ten that did not fit at first. The reader
    // refills the queue as slots come free, so each round waits until a message is there.
    for (int i = 0; i < sent; ++i) {
        ASSERT_TRUE(eventually([&] { return link.GetWaitingMessages() > 0; }));
        ASSERT_EQ(link.ReadMessage(buf, &n), 1);
        ASSERT_EQ(std::string(buf, size_t(n)), "line" + std::to_string(i));
    }
    EXPECT_GT(signals.load(), 1) << "woken again while messages wait";
    // The limit covers sending, filling the queue again and closing, so Close can't sit out a long
    // wait for room.
    const auto start = std::chrono::steady_clock::now();
    pty.Send(burst);
    ASSERT_TRUE(eventually([&] { return link.GetWaitingMessages() == CLinkMessageQueue::kCapacity; }));
    EXPECT_EQ(link.Close(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000))
        << "Close frees a reader that waits for room";
}

TEST_F(SerialLink, AMessageNotTakenInTimeIsReportedOnce) {
    link.SetDataEvent([] {});
    link.SetInactivityNotices(0);
    ASSERT_EQ(open(), 1);
    pty.Send("x\r");
    ASSERT_TRUE(eventually([&] { return link.GetWaitingMessages() == 1; }));
    services.clock.Advance(CGPSSerial::kAcknowledgeTimeoutMs);
    ASSERT_TRUE(eventually([&] { return services.ackTimeouts.load() == 1; }));
    // The message is still not taken, so a reader that reported it on each pass would raise the
    // count in this time.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(services.ackTimeouts.load(), 1);
}

TEST_F(SerialLink, OwnerWindowGetsTheUserValueInsteadOfTheEvent) {
    std::atomic<int> events{0};
    std::atomic<long> lparam{0};
    link.SetDataEvent([&] { ++events; });
    // Adds both parameters, and the expected sum is the 42 given to Open. With an owner window
    // set, the data event must stay silent.
    link.SetOwnerWindow([&](WPARAM w, LPARAM l) { lparam = l + long(w); });
    ASSERT_EQ(open(), 1);
    pty.Send("m\r");
    ASSERT_TRUE(eventually([&] { return lparam.load() == 42; }));
    EXPECT_EQ(events.load(), 0);
}

TEST_F(SerialLink, ASystemEventWakesTheConsumersThread) {
    // An auto-reset event, created unsignalled, so the wait below can only succeed through the
    // link.
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    link.SetDataEvent(event);
    ASSERT_EQ(open(), 1);
    pty.Send("$GPZDA,1\r");
    ASSERT_EQ(WaitForSingleObject(event, 3000), WAIT_OBJECT_0);
    char buf[CGPSSerial::kSlotSize];
    int n = 0;
    ASSERT_EQ(link.ReadMessage(buf, &n), 1);
    EXPECT_STREQ(buf, "$GPZDA,1");
    // The link must stop before the handle is closed, or its reader could signal a handle that no
    // longer exists.
    link.Close();
    CloseHandle(event);
}

TEST(GPSSerial, PortNumbersAreOneToTen) {
    // The stray 99 shows that the list is replaced and not appended to.
    std::vector<int> list{99};
    CGPSSerial::GetPortNumbers(list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(GPSSerialSocket, TalksToALoopbackServerAndReportsThePeerGoneOnce) {
    TestServices services;
    LoopbackServer server;
    CGPSSerial link;
    Consumer consumer(link, services.clock);
    ASSERT_EQ(link.ConnectSocket(server.Port(), L"127.0.0.1", 5), 1);
    // The connect above has already succeeded by now: a listening TCP socket completes connections
    // before they are accepted, so one thread can do both steps.
    server.Accept();
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(link.PortDescription(), "Bluetooth Socket");

    EXPECT_EQ(link.Write("GET\r\n", 0), 1);
    EXPECT_EQ(server.Receive(5), "GET\r\n");
    server.Send("REPLY 1\r");
    ASSERT_TRUE(consumer.WaitFor(1));
    EXPECT_EQ(consumer.Messages()[0].text, "REPLY 1");

    server.ClosePeer();
    ASSERT_TRUE(eventually([&] { return services.socketClosed.load() == 1; }));
    // Time for a reader that kept seeing the closed connection to report it a second time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(services.socketClosed.load(), 1);
    EXPECT_TRUE(link.IsOpen()) << "the link holds the socket until a write fails or it is closed";
    EXPECT_EQ(link.Close(), 1);
    EXPECT_FALSE(link.IsOpen()) << "close gives the socket back";
}

TEST(GPSSerialSocket, ConnectFailuresReturnZero) {
    TestServices services;
    CGPSSerial link;
    link.SetDataEvent([] {});
    int port;
    {
        // The server lives only in this block. Its port number outlasts it and gives the first
        // connect a target with no server behind it.
        LoopbackServer gone;
        port = gone.Port();
    }
    EXPECT_EQ(link.ConnectSocket(port, L"127.0.0.1", 0), 0);
    EXPECT_EQ(link.ConnectSocket(80, L"my-host.example", 0), 0) << "no name lookup";
    EXPECT_EQ(link.ConnectSocket(80, L"127.0.0.\u00e9", 0), 0);
    EXPECT_FALSE(link.IsOpen());
}

TEST(GPSSerialSocket, AFailedSendClosesTheSocket) {
    TestServices services;
    LoopbackServer server;
    CGPSSerial link;
    link.SetDataEvent([] {});
    ASSERT_EQ(link.ConnectSocket(server.Port(), L"127.0.0.1", 0), 1);
    server.Accept();
    server.ClosePeer();
    ASSERT_TRUE(eventually([&] { return services.socketClosed.load() == 1; }));
    std::string big(1 << 20, 'x');
    int result = 1;
    // TCP can accept data locally for a while after the peer has gone, so a single send may still
    // succeed. Up to 20 writes of 1 MiB each are tried, and the loop ends at the first failure.
    for (int i = 0; i < 20 && result == 1; ++i)
        result = link.Write(big.data(), int(big.size()));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(link.Close(), 1);
}

} // namespace
