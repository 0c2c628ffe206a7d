// The driver base: the defaults of a driver that overrides nothing, the small state operations,
// the command exchange and the monitor thread against a receiver stand-in, and the threads' end.
#include "G2BaseTestSupport.h"
#include "platform/framework/TestHarness.h"
#include "tests/program/geodesy/RtcmTestFrames.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <thread>

namespace {

// The deadline runs on real time, not on the test clock, so a wait ends even when nothing moves
// that clock. The condition is asked before the deadline is, so it runs at least once, and again
// about every 2 ms. It may do work of its own, as the inactivity test does by advancing the clock
// in it. A false return means the time ran out.
bool waitUntil(const std::function<bool()>& done, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(G2IconTest, AnswersNoToEverythingButTheConstellationsAndTheStatusMask) {
    structProfileG2 profile;
    G2Icon icon(profile, profile.modelCode);
    // Calling through the base reference lets the virtual calls resolve as they do for callers
    // that know the base alone.
    G2Base& driver = icon;
    int i = 0;
    double d = 0;
    CString name;
    EXPECT_EQ(driver.Open() + driver.Initialize() + driver.SetBaudRate(9600) + driver.IsConfigurable() +
                  driver.GetLogFile(name, i) + driver.GetGlonassBias(i, i, d) + driver.IsTiltAvailable() +
                  driver.CanResetRTK() + driver.StartDataLink(1, nullptr, 0, 0, 0, 0) +
                  driver.ParseData("x", 1, i),
              0);
    // Starting at 99 makes the 0 below prove that the call wrote the mask.
    std::uint32_t mask = 99;
    EXPECT_EQ(driver.GetConstellations(mask), 1);
    EXPECT_EQ(mask, 0u);
    EXPECT_EQ(driver.GetStatusInfoMask(), 127u);
    EXPECT_EQ(driver.GetConstellationCapability(), 76u);
    EXPECT_EQ(driver.GetElevationMaskInUse(), 0);
}

// The test is (enabled & asked) == asked, except that asking for 0 means "is nothing enabled?".
// With 4 | 8 = 12 enabled, asking for 8 | 16 = 24 shares only bit 8 and is refused; with 24
// enabled it passes.
TEST(G2BaseStateTest, ConstellationMaskNeedsEveryBitAndZeroMeansNoneEnabled) {
    structProfileG2 profile;
    G2Icon driver(profile, profile.modelCode);
    EXPECT_EQ(driver.IsConstellationEnabled(0), 1);
    driver.SetEnabledConstellations(4 | 8);
    EXPECT_EQ(driver.IsConstellationEnabled(0), 0);
    EXPECT_EQ(driver.IsConstellationEnabled(8), 1);
    EXPECT_EQ(driver.IsConstellationEnabled(8 | 16), 0);
    driver.SetEnabledConstellations(8 | 16);
    EXPECT_EQ(driver.IsConstellationEnabled(8 | 16), 1);
}

TEST_F(DriverTest, RawLoggingAsksTheReceiverOnceAndStopWritesItsNoteWhenRefused) {
    TestDriver driver(profile);
    driver.logFile = L"LOG001";
    EXPECT_EQ(driver.IsRawLogging(), 1);
    EXPECT_EQ(driver.GetRawLogFileName(), CString(L"LOG001"));
    EXPECT_EQ(driver.logFileQueries, 1) << "answered from the state";
    // TestDriver's StopLogging answers 0, and StopRawLogging hands that refusal on. The state
    // still turns to not logging and the note is still written, so the return value alone does not
    // tell whether logging counts as stopped.
    EXPECT_EQ(driver.StopRawLogging(L"LOG001"), 0);
    EXPECT_EQ(driver.IsRawLogging(), 0);
    EXPECT_EQ(driver.logFileQueries, 1);
    const auto notes = services.Texts(services.notes);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], CString(L"GNSS Raw Data Logging Stopped: File=LOG001"));

    TestDriver other(profile);
    // Setting the state to 0 counts as knowing it: 0 differs from a state not yet asked for, which
    // would send the query.
    other.SetRawLoggingState(0);
    EXPECT_EQ(other.IsRawLogging(), 0);
    EXPECT_EQ(other.logFileQueries, 0) << "a set state never asks";
}

TEST(G2BaseStateTest, CommandTextRefusesLineBreaksControlsAndSeparators) {
    CString why;
    // The second argument lists the separators that this command cannot carry; spaces and hyphens
    // pass. The reason text is optional and is left out here.
    EXPECT_EQ(G2Base::CheckCommandText(L"base-01 mount", ",*"), 1);
    for (const wchar_t* bad : {L"a\rb", L"a\nb", L"a\x01", L"a,b", L"a*b"}) {
        EXPECT_EQ(G2Base::CheckCommandText(bad, ",*", &why), 0) << CString(bad).utf8();
        EXPECT_FALSE(why.IsEmpty());
    }
}

// One call of SendCommand and what it must leave behind. The verdicts are 0 for a pass, 1 for a
// rejection or a cancel and 2 for no answer. clockMs is not compared when cancelAtWrite is set,
// because the moment of the cancel depends on the threads.
struct ExchangeCase {
    const char* name;
    ReceiverStandIn::Cue cue;
    int attempts;
    int cancelAtWrite; // 0 none
    int verdict;
    size_t writes;
    std::uint64_t clockMs; // the test clock's advance: reply time-outs and delays
};

class ExchangeTest : public DriverTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(ExchangeTest, VerdictWritesAndTime) {
    const ExchangeCase& c = GetParam();
    TestDriver driver(profile);
    ASSERT_EQ(driver.Link().Open(TestDriver::kPort, 9600, 8, 1, 0, 0, 1, 0), 1);
    receiver.SetCue(c.cue);
    std::thread canceller;
    if (c.cancelAtWrite)
        canceller = std::thread([&] {
            waitUntil([&] { return receiver.CommandCount() >= size_t(c.cancelAtWrite); });
            driver.SetCancel(1);
        });
    const std::uint64_t start = services.clock.Now();
    EXPECT_EQ(driver.SendCommand("Q\r\n", 0, 1, c.attempts, 1000), c.verdict);
    const std::uint64_t elapsed = services.clock.Now() - start;
    // Only a cancel case started the thread, and joining a thread that was never started throws.
    // The join must also come before the locals go, since the thread holds them by reference.
    if (canceller.joinable()) canceller.join();
    waitUntil([&] { return receiver.CommandCount() >= c.writes; }, 300);
    EXPECT_EQ(receiver.CommandCount(), c.writes);
    if (c.cancelAtWrite == 0) {
        EXPECT_EQ(elapsed, c.clockMs);
    }
    EXPECT_EQ(driver.PendingLength(), 0) << "late replies find no pending command";
    if (c.cancelAtWrite) {
        EXPECT_EQ(driver.SendCommand("Q\r\n", 0, 1, 1, 1000), G2Base::kFail)
            << "a cancel stays until it is taken back";
    }
}

// ThreeSilent adds up three reply times of 1000 ms and the two 1000 ms delays between the
// attempts, 5000 in all; no delay follows the last attempt. Rejected gets its answers at once, so
// only the single delay between its two attempts counts. NoAttempt shows that zero attempts write
// nothing and end as no answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExchangeTest,
    ::testing::Values(ExchangeCase{"Pass", ReceiverStandIn::Cue::Reply, 3, 0, 0, 1, 0},
                      ExchangeCase{"ThreeSilent", ReceiverStandIn::Cue::Silent, 3, 0, 2, 3,
                                   3 * 1000 + 2 * 1000},
                      ExchangeCase{"Rejected", ReceiverStandIn::Cue::Reject, 2, 0, 1, 2, 1000},
                      ExchangeCase{"CancelInSecond", ReceiverStandIn::Cue::Silent, 3, 2, 1, 2, 0},
                      ExchangeCase{"NoAttempt", ReceiverStandIn::Cue::Reply, 0, 0, 2, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverTest, ACancelledDriverSendsNothingUntilTheCancelIsTakenBack) {
    TestDriver driver(profile);
    ASSERT_EQ(driver.Link().Open(TestDriver::kPort, 9600, 8, 1, 0, 0, 1, 0), 1);
    driver.SetCancel(1);
    EXPECT_EQ(driver.SendCommand("Q\r\n", 0, 1, 3, 1000), G2Base::kFail);
    driver.SetCancel(0);
    EXPECT_EQ(driver.SendCommand("Q\r\n", 0, 1, 1, 1000), G2Base::kPass);
    EXPECT_EQ(receiver.Commands(), std::vector<std::string>{"Q"});
}

TEST_F(DriverTest, WriteDataWaitsForAPendingExchangeAndGivesUpAfterTwoSeconds) {
    // Two real waits compete here, the 3 s reply time of the sender and the 2 s patience of
    // WriteData, so both must run on the system clock. It is set before the driver is built.
    services.realClock = true;
    TestDriver driver(profile);
    ASSERT_EQ(driver.Link().Open(TestDriver::kPort, 9600, 8, 1, 0, 0, 1, 0), 1);
    receiver.SetCue(ReceiverStandIn::Cue::Silent);
    std::thread sender([&] { driver.SendCommand("SLOW\r\n", 0, 3, 1, 1000); });
    // WriteData may start only when the exchange is under way; otherwise it could find the link
    // free and succeed.
    ASSERT_TRUE(waitUntil([&] { return receiver.CommandCount() == 1; }));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(driver.WriteData("RTCM\r\n", 6), 0);
    // The bound is 100 ms under the two seconds to leave room for timer rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
    // Once the sender has returned, no exchange is pending and the same write goes through at
    // once.
    sender.join();
    EXPECT_EQ(driver.WriteData("RTCM\r\n", 6), 1);
    ASSERT_TRUE(waitUntil([&] { return receiver.CommandCount() == 2; }));
    EXPECT_EQ(receiver.Commands()[1], "RTCM");
}

TEST_F(DriverTest, ALongWaitSwitchesInactivityReportsOffAndBackOn) {
    TestDriver driver(profile);
    ASSERT_EQ(driver.Link().Open(TestDriver::kPort, 9600, 8, 1, 0, 0, 1, 0), 1);
    receiver.SetCue(ReceiverStandIn::Cue::Silent);
    driver.Link().SetInactivityNotices(1);
    // The -1 stands for "not read yet", so the 0 expected below can only come from the watcher.
    std::atomic<int> seenDuringWait{-1};
    std::thread watcher([&] {
        waitUntil([&] { return receiver.CommandCount() == 1; });
        seenDuringWait = driver.Link().GetInactivityNotices();
    });
    EXPECT_EQ(driver.SendCommand("SLOW\r\n", 0, 10, 1, 1000), G2Base::kNoAnswer);
    watcher.join();
    EXPECT_EQ(seenDuringWait, 0);
    // The notices were on before the call, and the wait has to restore them; left off, the link
    // would no longer report a silent receiver.
    EXPECT_EQ(driver.Link().GetInactivityNotices(), 1);
    EXPECT_EQ(driver.IsLinkActive(), 1) << "no inactivity report during the wait";
}

TEST_F(DriverTest, ParserModesChooseTheParserAndOnlyTheDriversParserPostsToTheBar) {
    TestDriver driver(profile);
    ASSERT_EQ(driver.Link().Open(TestDriver::kPort, 9600, 8, 1, 0, 0, 1, 0), 1);
    // In mode 1 the reply goes to ParseRadioReply, which passes whatever it is given. That settles
    // the command without ParseData and without a bar post.
    driver.SetParserMode(1);
    EXPECT_EQ(driver.SendCommand("RADIO\r\n", 0, 1, 1, 1000), G2Base::kPass);
    EXPECT_EQ(driver.radioParsed, 1);
    EXPECT_EQ(driver.parsed, 0);
    EXPECT_EQ(services.barPosts, 0);

    driver.SetParserMode(0);
    receiver.Send("$GPGGA,1");
    receiver.Send("$GPGGA,2");
    ASSERT_TRUE(waitUntil([&] { return driver.parsed == 2; }));
    // The first message posts and leaves that post outstanding; the second finds it outstanding
    // and adds none. OnBarUpdateTaken clears this, so the third message raises the count to 2.
    EXPECT_EQ(services.barPosts, 1) << "coalesced while the bar has not taken the first";
    driver.OnBarUpdateTaken();
    receiver.Send("$GPGGA,3");
    ASSERT_TRUE(waitUntil([&] { return driver.parsed == 3; }));
    // ParseData raises its count on entry, before the post that follows it, so the post needs a
    // wait of its own.
    EXPECT_TRUE(waitUntil([&] { return services.barPosts == 2; }));
}

// The link itself reports the silence: the monitor thread marks the link inactive once, tells
// the bar, keeps the report from the parser, and marks it active again with the next message.
TEST_F(DriverTest, AnInactivityReportOfTheLinkMarksItInactiveUntilAMessageComes) {
    TestDriver driver(profile);
    ASSERT_EQ(driver.Link().Open(TestDriver::kPort, 9600, 8, 1, 0, 0, 1, 0), 1);
    driver.Link().SetInactivityPeriod(2);
    driver.Link().SetInactivityNotices(1);
    // The receiver stays silent while the clock moves on.
    ASSERT_TRUE(waitUntil([&] {
        services.clock.Advance(500);
        return driver.IsLinkActive() == 0;
    }));
    EXPECT_EQ(services.barPosts, 1);
    EXPECT_EQ(driver.parsed, 0) << "the report is no message for the parser";
    // Without this the post for the inactivity report would still be outstanding, the next one
    // would be merged into it, and the count below would stay at 1.
    driver.OnBarUpdateTaken();
    receiver.Send("$GPGGA,1");
    ASSERT_TRUE(waitUntil([&] { return driver.parsed == 1; }));
    EXPECT_EQ(driver.IsLinkActive(), 1);
    EXPECT_EQ(services.barPosts, 2);
}

TEST_F(DriverTest, DestructionEndsAMonitorThreadBlockedInItsParser) {
    auto driver = std::make_unique<TestDriver>(profile);
    ASSERT_EQ(driver->Link().Open(TestDriver::kPort, 9600, 8, 1, 0, 0, 1, 0), 1);
    // The command sent from inside the parser must get no reply, or the parser would return by
    // itself and the test would prove nothing.
    receiver.SetCue(ReceiverStandIn::Cue::Silent);
    driver->blockParser = true;
    receiver.Send("$GPGGA,1");
    // Destruction has to start after the monitor thread has entered the blocking branch of
    // ParseData, not while the message is still on its way.
    ASSERT_TRUE(waitUntil([&] { return driver->parserBlocked.load(); }));
    const auto start = std::chrono::steady_clock::now();
    driver.reset();
    // The blocked command has a reply time of 3600 s, so ending within two real seconds shows that
    // destruction broke the wait off.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(DriverTest, PollThreadSendsTheFilledSlotsAtEachIntervalWithTheDefaultReplyTime) {
    TestDriver driver(profile);
    ASSERT_EQ(driver.Link().Open(TestDriver::kPort, 9600, 8, 1, 0, 0, 1, 0), 1);
    // The middle slot is empty, and the slots not listed are null with length 0. A round therefore
    // sends P1 and P3, and the sequence is P1, P3, P1, P3.
    const char* commands[G2Base::kPollSlots] = {"P1\r\n", nullptr, "P3\r\n"};
    const int lengths[G2Base::kPollSlots] = {4, 0, 4};
    ASSERT_EQ(driver.SetPollCommands(commands, lengths), 1);
    ASSERT_EQ(driver.StartPollThread(1000, -1), 1);
    // Four commands make two full rounds, so the third one, P1 again, shows that the polling
    // starts over.
    ASSERT_TRUE(waitUntil([&] { return receiver.CommandCount() >= 4; }));
    EXPECT_EQ(driver.StopPollThread(), 1);
    const auto sent = receiver.Commands();
    EXPECT_EQ(sent[0], "P1");
    EXPECT_EQ(sent[1], "P3");
    EXPECT_EQ(sent[2], "P1");

    // The texts stay in place and only the lengths become 0, so it is the length that makes a slot
    // empty, not the pointer.
    const int none[G2Base::kPollSlots] = {};
    ASSERT_EQ(driver.SetPollCommands(commands, none), 1);
    // The count is read after the first poll thread was stopped, so no late command of that thread
    // can change it.
    const size_t before = receiver.CommandCount();
    ASSERT_EQ(driver.StartPollThread(1000, -1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(driver.StopPollThread(), 1);
    EXPECT_EQ(receiver.CommandCount(), before) << "empty slots send nothing";
}

// One task code with the cancel button its wait screen must offer and the result RunTask must
// return.
struct TaskCase {
    int code;
    int cancelButton;
    int result;
};

class TaskTest : public DriverTest, public ::testing::WithParamInterface<TaskCase> {};

TEST_P(TaskTest, RunsBehindTheWaitScreenAndClosesIt) {
    const TaskCase& c = GetParam();
    TestDriver driver(profile);
    EXPECT_EQ(driver.RunTask(c.code, CString()), c.result);
    EXPECT_TRUE(services.shown);
    EXPECT_EQ(services.cancelButton, c.cancelButton);
    // A task must close its wait screen exactly once, also when it fails as code 7 does here.
    EXPECT_EQ(services.Texts(services.closes).size(), 1u);
    if (c.code == 3) {
        // Task 3 switches the rover corrections with format -1 and stops the data link, once each.
        EXPECT_EQ(driver.roverCorrections, std::vector<int>{-1});
        EXPECT_EQ(driver.dataLinkStops, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, TaskTest,
                         ::testing::Values(TaskCase{0, 1, 1}, TaskCase{3, 0, 1}, TaskCase{12, 0, 1},
                                           TaskCase{14, 1, 1}, TaskCase{7, 0, 0}, TaskCase{1, 1, 1}));

// Records which operation a task ran, with what, and answers with the result it is given.
class TaskDriver : public TestDriver {
public:
    using TestDriver::TestDriver;
    int StartDataLink(int kind, const G2DataPosition* reference, double latitude, double longitude,
                      double height, int station) override {
        // The reference is written as 1 or 0, since a pointer value would differ from run to run
        // and could not be compared with a fixed text.
        return call(FormatText(L"data link %d %d %.1f %.1f %.1f %d", kind, reference ? 1 : 0, latitude,
                               longitude, height, station));
    }
    int GetSourcetable(int option) override { return call(FormatText(L"source table %d", option)); }
    int ConnectNTRIP(const char* mountPoint, int format, int sendPosition) override {
        return call(FormatText(L"caster %S %d %d", mountPoint, format, sendPosition));
    }
    int SetLBand() override { return call(L"set l-band"); }
    int GetLBand() override { return call(L"get l-band"); }
    int SetConstellations(std::uint32_t mask) override { return call(FormatText(L"set systems %u", mask)); }
    int GetConstellations(std::uint32_t& mask) override {
        // 0x5C differs from the 0x1C that the operation test puts into the task's mask, so a
        // changed mask there proves that this value was carried back.
        mask = 0x5C;
        return call(L"get systems");
    }
    int SetElevationMask() override { return call(L"mask"); }

    std::vector<CString> calls;
    // What the recorded operations return: 1 plays a success, 0 a refusal. It must be set before
    // RunTask.
    int answer = 1;

private:
    int call(const CString& what) {
        calls.push_back(what);
        return answer;
    }
};

// A text the resource library lacks shows as its number.
bool aNumber(const CString& text) {
    const std::string t = text.utf8();
    // The check for an empty text is needed because all_of is true for an empty range, and a wait
    // screen closed without an error passes an empty text. "26484" counts as a number,
    // "Configuration problem." does not.
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Every task's wait screen, its outcome and its failure speak in words.
TEST_F(DriverTest, EveryTaskWaitScreenHasItsTexts) {
    for (int answer : {1, 0}) {
        for (int code = 1; code <= 13; ++code) {
            // Each round takes a new driver, so no state of one task reaches the next. The
            // services belong to the fixture and live on, which is why their lists are cleared at
            // the end of the round.
            TaskDriver driver(profile);
            driver.answer = answer;
            driver.RunTask(code, CString());
            std::vector<CString> shown = {services.waitTitle, services.waitMessage};
            for (const CString& text : services.Texts(services.statusTexts))
                shown.push_back(text);
            for (const CString& text : services.Texts(services.closes))
                shown.push_back(text);
            for (const CString& text : shown)
                EXPECT_FALSE(aNumber(text))
                    << "task " << code << " answered " << answer << ": " << text.utf8();
            services.statusTexts.clear();
            services.closes.clear();
        }
    }
}

// One task run with the operation answering 1 or 0. The result is not simply the answer: tasks 10
// and 13 return 1 even when their operation answers 0, and then only the absent done text shows
// the refusal.
struct OperationTaskCase {
    int code;
    int answer;
    const wchar_t* call;
    int cancelButton;
    int result;
    unsigned error; // the text the wait screen closes with: 0 none, 1 the configuration problem
    bool done;      // the done text was shown
    bool correctionCleared;
};

class OperationTaskTest : public DriverTest, public ::testing::WithParamInterface<OperationTaskCase> {};

TEST_P(OperationTaskTest, RunsItsOperationAndReportsItsOutcome) {
    const OperationTaskCase& c = GetParam();
    // These values reappear in the recorded calls: the position and id in kDataLink, the mount
    // point, format and position flag in "caster RTCM3 3 1". A mixed-up argument therefore shows
    // as a different text.
    profile.reference.latitude = 47.5;
    profile.reference.longitude = 8.5;
    profile.reference.height = 412.0;
    profile.reference.id = 12;
    profile.ntripCasterMountpoint.Set(std::string_view("RTCM3"));
    profile.ntripCasterFormat = 3;
    profile.ntripCasterNMEA = 1;
    TaskDriver driver(profile);
    driver.answer = c.answer;
    driver.dataLinkStartKind = 2;
    driver.sourcetableOption = 1;
    driver.taskConstellationMask = 0x1C;
    // An age of 3.0 marks the correction as used; a cleared one has the age of a fresh
    // G2DataCorrection. Tasks 2 and 4 clear it whatever the answer, task 6 only on success.
    driver.WorkingData().correction.age = 3.0;

    EXPECT_EQ(driver.RunTask(c.code, CString()), c.result);
    EXPECT_EQ(driver.calls, std::vector<CString>{c.call});
    EXPECT_EQ(services.cancelButton, c.cancelButton);
    const CString error = c.error == 0   ? CString()
                          : c.error == 1 ? CString(L"Configuration problem.")
                                         : G2Base::Text(c.error);
    // A success also closes the screen with one entry, an empty text, so an empty list would fail.
    EXPECT_EQ(services.Texts(services.closes), std::vector<CString>{error});
    const std::vector<CString> statuses = services.Texts(services.statusTexts);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), G2Base::Text(26484)), c.done ? 1 : 0);
    EXPECT_EQ(driver.WorkingData().correction.age, c.correctionCleared ? G2DataCorrection().age : 3.0);
    if ((c.code == 2 || c.code == 4) && !c.answer) {
        EXPECT_EQ(driver.dataLinkStops, 1) << "a failed start stops the link";
        EXPECT_EQ(statuses, std::vector<CString>{L"Modem initialization failed."});
    }
    if (c.code == 11 && c.answer) {
        // Task 11 writes what the receiver reported back into the driver's mask, which started as
        // 0x1C.
        EXPECT_EQ(driver.taskConstellationMask, 0x5Cu);
    }
}

// Kind 2 from dataLinkStartKind, 0 for a null reference, then the latitude, longitude, height and
// id of the profile's reference.
const wchar_t* const kDataLink = L"data link 2 0 47.5 8.5 412.0 12";
// The mask 0x1C appears in decimal in the call of task 10, as "set systems 28". The error numbers
// 26487 to 26489 are looked up with G2Base::Text, as is the done text.
INSTANTIATE_TEST_SUITE_P(
    Codes, OperationTaskTest,
    ::testing::Values(OperationTaskCase{2, 1, kDataLink, 1, 1, 0, true, true},
                      OperationTaskCase{2, 0, kDataLink, 1, 0, 26487, false, true},
                      OperationTaskCase{4, 1, kDataLink, 1, 1, 0, true, true},
                      OperationTaskCase{4, 0, kDataLink, 1, 0, 26487, false, true},
                      OperationTaskCase{5, 1, L"source table 1", 1, 1, 0, false, false},
                      OperationTaskCase{5, 0, L"source table 1", 1, 0, 26488, false, false},
                      OperationTaskCase{6, 1, L"caster RTCM3 3 1", 1, 1, 0, false, true},
                      OperationTaskCase{6, 0, L"caster RTCM3 3 1", 1, 0, 26489, false, false},
                      OperationTaskCase{8, 1, L"set l-band", 1, 1, 0, true, false},
                      OperationTaskCase{8, 0, L"set l-band", 1, 0, 1, false, false},
                      OperationTaskCase{9, 1, L"get l-band", 1, 1, 0, true, false},
                      OperationTaskCase{9, 0, L"get l-band", 1, 0, 1, false, false},
                      OperationTaskCase{10, 1, L"set systems 28", 0, 1, 0, true, false},
                      OperationTaskCase{10, 0, L"set systems 28", 0, 1, 0, false, false},
                      OperationTaskCase{11, 1, L"get systems", 0, 1, 0, true, false},
                      OperationTaskCase{13, 1, L"mask", 0, 1, 0, true, false},
                      OperationTaskCase{13, 0, L"mask", 0, 1, 0, false, false}));

TEST_F(DriverTest, SetPositionRateStoresOneForZeroAndRunsTask12) {
    TestDriver driver(profile);
    // The rate is changed after the driver was built, and the 1 expected below is read from the
    // same profile: the driver works on the caller's object, so the profile has to outlive it.
    profile.positionUpdateRate = 4;
    EXPECT_EQ(driver.SetPositionRate(0), 1);
    EXPECT_EQ(profile.positionUpdateRate, 1);
    // The recorder starts at -1, so 0 shows that a wait screen was opened, and without a cancel
    // button, as for code 12 in TaskTest.
    EXPECT_EQ(services.cancelButton, 0);
}

// The correction thread feeds the store; the note waits for the user-interface thread and comes
// once for each new system identification, not for a repeat of the same one.
TEST_F(DriverTest, ANewTransformationSystemPostsOneRawNoteToTheUserInterfaceThread) {
    TestHarness harness;
    TestDriver driver(profile);
    const auto feed = [&](int systemId, double dX) {
        rtcmtest::Datum d;
        d.systemId = systemId;
        d.dX = dX;
        const std::vector<std::uint8_t> bytes = rtcmtest::frame(rtcmtest::datumBody(d));
        // The feed runs on a thread of its own so that the note must cross to this one. The join
        // keeps the bytes alive until they are used and fixes the order of the feeds.
        std::thread correction([&] { driver.FeedRTCMTransformation(bytes.data(), int(bytes.size())); });
        correction.join();
    };
    feed(1, 1.0);
    // Same system with another shift: the data changed but the identification did not, so no
    // second note may follow.
    feed(1, 2.0);
    // Nothing is written until this thread pumps its queue; the note for system 1 is waiting
    // there.
    EXPECT_TRUE(services.Texts(services.notes).empty());
    TestHarness::PumpUntilIdle();
    feed(2, 1.0);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(services.Texts(services.notes),
              (std::vector<CString>{L"RTCM Transformation Changed: System ID=1",
                                    L"RTCM Transformation Changed: System ID=2"}));
}

} // namespace
