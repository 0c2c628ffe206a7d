// The reference station on a measured position, fed through the manager's fan-out: when OK is
// offered and what the status says, an epoch averaged once when the fan-out missed the mutex, a
// mean beside the antimeridian, and what OK writes in each mode and in which order.
#include "tests/program/gnss/setup/GnssReferenceTestSupport.h"

#include "platform/system/Sync.h"
#include "shared-library/appbase/CLoadStr.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr double kLat = 34.5, kLon = -117.5, kHeight = 250.0;

class RefAuto : public ReferenceTest {
protected:
    // The clock is set before the command because the averaging time is counted from the start of
    // the screen. Command 43 opens the plain form and 44 the one with a known point; the result is
    // dereferenced, so the command must really open a screen.
    CGPSDlgRefAuto& start(int code) {
        g2services.now = 1000;
        g2->RunMeasureCommand(unsigned(code));
        TestHarness::PumpUntilIdle();
        return *automatic();
    }
    // Two epochs about a metre apart, close enough that both are accepted and the count becomes 2.
    void averageTwo() {
        feed(Autonomous(kLat, kLon, kHeight));
        feed(Autonomous(kLat + 0.00001, kLon, kHeight + 1.0));
    }
};

TEST_F(RefAuto, FirstAcceptedEpochOffersOkWithCountAndMinutes) {
    CGPSDlgRefAuto& d = start(43);
    EXPECT_FALSE(okEnabled(d));
    EXPECT_EQ(g2->GetReferenceNotices(), 1);
    // 30.9 seconds are 0.515 minutes, which the status shows as 0.5.
    g2services.now += 30900;
    feed(Autonomous(kLat, kLon, kHeight));
    EXPECT_TRUE(okEnabled(d));
    EXPECT_EQ(d.GetCount(), 1);
    EXPECT_EQ(d.GetStatusText(), FormatText(CString(CLoadStr(26932)).GetString(), 1, 0.5));
    EXPECT_EQ(field(d, CGPSDlgRefAuto::kLatitude), references.FormatLatitude(kLat));
    EXPECT_FALSE(field(d, CGPSDlgRefAuto::kHeight).IsEmpty());
}

TEST_F(RefAuto, RejectedEpochKeepsTheMeanAndSaysWhy) {
    CGPSDlgRefAuto& d = start(43);
    averageTwo();
    const double mean = d.GetMeanLatitude();
    // The last argument of 3 is enough to have an epoch rejected, as the restart test shows with
    // an unmoved position. The jump of one degree would make a wrongly averaged epoch obvious in
    // the mean.
    feed(Autonomous(kLat + 1.0, kLon, kHeight, 3));
    EXPECT_EQ(d.GetCount(), 2);
    EXPECT_DOUBLE_EQ(d.GetMeanLatitude(), mean);
    const CString rejected = CLoadStr(26933);
    EXPECT_EQ(d.GetStatusText().Left(rejected.GetLength()), rejected);
    EXPECT_GT(d.GetStatusText().GetLength(), rejected.GetLength() + 1) << "the reason follows";
    EXPECT_EQ(d.GetStatusText().Right(1), CString(L"."));
    EXPECT_TRUE(okEnabled(d));
}

TEST_F(RefAuto, RestartDisablesOkAndEmptiesThePositionAtTheNextEpoch) {
    CGPSDlgRefAuto& d = start(43);
    averageTwo();
    d.SendMessage(WM_COMMAND, CGPSDlgRefAuto::kRestart, 0);
    // This epoch has to be a rejected one. An accepted epoch would start a new mean at once, with
    // a count of 1 and OK enabled again.
    feed(Autonomous(kLat, kLon, kHeight, 3));
    EXPECT_EQ(d.GetCount(), 0);
    EXPECT_FALSE(okEnabled(d));
    EXPECT_TRUE(field(d, CGPSDlgRefAuto::kLatitude).IsEmpty());
}

TEST_F(RefAuto, AnEpochIsAveragedOnceWhenTheFanOutMissedTheMutex) {
    CGPSDlgRefAuto& d = start(43);
    feed(Autonomous(kLat, kLon, kHeight));
    HANDLE mutex = CreateMutex(nullptr, FALSE, L"DataMutex");
    std::atomic<int> held{0}, release{0};
    // The mutex must be held by another thread, because a Win32 mutex lets the thread that owns it
    // take it again. The two flags make sure it is held before the update is sent and until that
    // call has returned.
    std::thread holder([&] {
        WaitForSingleObject(mutex, INFINITE);
        held = 1;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ReleaseMutex(mutex);
    });
    while (!held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The position differs by 0.001 degrees, so the mean would leave kLat if this epoch were
    // averaged.
    G2Data second = Autonomous(kLat + 0.001, kLon, kHeight);
    g2->OnPositionUpdate(second, 1, 0);
    release = 1;
    holder.join();
    CloseHandle(mutex);
    // Messages still queued are handled only now, with the mutex free. The count must stay at 1:
    // the missed epoch is not added, and the first is not averaged a second time.
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(d.GetCount(), 1);
    EXPECT_DOUBLE_EQ(d.GetMeanLatitude(), kLat);
}

TEST_F(RefAuto, LongitudesAverageAcrossTheAntimeridian) {
    CGPSDlgRefAuto& d = start(43);
    // A plain mean of the two numbers would be 0.0001, on the other side of the earth. Taken
    // across the line, -179.9997 is 180.0003, the mean is 180.0001, and that is -179.9999.
    feed(Autonomous(kLat, 179.9999, kHeight));
    feed(Autonomous(kLat, -179.9997, kHeight));
    ASSERT_EQ(d.GetCount(), 2) << d.GetStatusText().GetString();
    EXPECT_NEAR(d.GetMeanLongitude(), -179.9999, 1e-9);
}

TEST_F(RefAuto, UnknownPointAnsweredNoStoresNothingAndWritesBaseWithoutPoint) {
    CGPSDlgRefAuto& d = start(43);
    averageTwo();
    // The single answer is No to the question about storing the unknown point. The base then goes
    // out without a point, but the mean is still written to the receiver and the profile.
    answers = {0};
    d.OnOK();
    EXPECT_TRUE(references.stored.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"antenna", "base", "link page"}));
    ASSERT_EQ(references.bases.size(), 1u);
    EXPECT_DOUBLE_EQ(references.bases[0].latitude, d.GetMeanLatitude());
    const structReferenceStation& r = g2->Profiles().CurrentProfile().reference;
    EXPECT_DOUBLE_EQ(r.latitude, d.GetMeanLatitude());
    EXPECT_DOUBLE_EQ(r.height, d.GetMeanHeight());
    EXPECT_EQ(receiver->baseSetUp, 1);
    EXPECT_EQ(g2->GetReferenceNotices(), 0);
    EXPECT_FALSE(d.IsWindowVisible());
}

// One outcome of storing the point: the answer of the store call, whether the point can be found
// afterwards, and the order of the steps that must be logged.
struct KnownCase {
    const char* name;
    int storeAnswer;
    bool findable;
    std::vector<std::string> order;
};

class RefAutoKnown : public RefAuto, public ::testing::WithParamInterface<KnownCase> {};

TEST_P(RefAutoKnown, BaseRecordsGoOutBeforeTheAntennaPageOnlyWithAStoredPoint) {
    const KnownCase& c = GetParam();
    references.addPoint(L"K1", 3800000.0, 500000.0, 100.0);
    references.storeAnswer = c.storeAnswer;
    references.storeFindable = c.findable;
    CGPSDlgRefAuto& d = start(44);
    type(d, CGPSDlgRefAuto::kPointId, L"K1");
    // Leaving the field triggers the lookup that fills in the coordinates, so it is called by hand
    // after typing.
    d.OnKnownPointKillFocus();
    EXPECT_EQ(field(d, CGPSDlgRefAuto::kNorth), CString(L"3800000.000"));
    averageTwo();
    answers = {1, 1};
    d.OnOK();
    // The base record goes out before the antenna only when the store answers 1 and the point is
    // then found. In the other two cases a plain base follows the antenna, and the calibration is
    // written in all three.
    EXPECT_EQ(log, c.order);
    ASSERT_EQ(references.calibrations.size(), 1u);
    EXPECT_EQ(references.calibrations[0].id, CString(L"K1"));
    EXPECT_DOUBLE_EQ(references.calibrations[0].north, 3800000.0);
    EXPECT_EQ(references.calibrations[0].scale, 1);
    EXPECT_EQ(receiver->baseSetUp, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefAutoKnown,
    ::testing::Values(
        KnownCase{"Stored", 1, true, {"store", "base with point", "antenna", "calibration", "link page"}},
        KnownCase{"StoredButNotFound", 1, false, {"store", "antenna", "base", "calibration", "link page"}},
        KnownCase{"Refused", 2, true, {"store", "antenna", "base", "calibration", "link page"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefAuto, UnknownKnownPointIdEmptiesTheFieldsAndOkRefuses) {
    references.addPoint(L"K1", 3800000.0, 500000.0, 100.0);
    CGPSDlgRefAuto& d = start(44);
    type(d, CGPSDlgRefAuto::kPointId, L"K1");
    d.OnKnownPointKillFocus();
    // The failed lookup must also clear the coordinates of K1; otherwise they would stand beside
    // an id they do not belong to.
    type(d, CGPSDlgRefAuto::kPointId, L"NOPE");
    d.OnKnownPointKillFocus();
    EXPECT_TRUE(field(d, CGPSDlgRefAuto::kPointId).IsEmpty());
    EXPECT_TRUE(field(d, CGPSDlgRefAuto::kNorth).IsEmpty());
    averageTwo();
    d.OnOK();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), CString(CLoadStr(26944)));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(d.IsWindowVisible());
    EXPECT_EQ(g2->GetReferenceNotices(), 1) << "averaging goes on";
}

TEST_F(RefAuto, ControlPointCalibrationNotConfirmedCancelsBeforeAveraging) {
    references.controlPoints = 1;
    // The question about the control points is answered with 0, so the screen closes before it
    // registers for positions.
    boxAnswer = 0;
    CGPSDlgRefAuto& d = start(43);
    EXPECT_EQ(g2->GetReferenceNotices(), 0);
    EXPECT_FALSE(d.IsWindowVisible());
}

TEST_F(RefAuto, WhileTheLinkRunsTheCommandStopsItInsteadOfOpening) {
    receiver->SetDataLinkStarted(1);
    g2->RunMeasureCommand(43);
    EXPECT_EQ(automatic(), nullptr);
}

TEST_F(RefAuto, ANewCommandReplacesTheScreenAndTheFanOutFeedsOnlyTheNewOne) {
    start(43);
    feed(Autonomous(kLat, kLon, kHeight));
    // The reference from the first start is not kept, since that screen is replaced here. The new
    // one begins with a count of 0 and does not inherit the epoch already averaged.
    CGPSDlgRefAuto& second = start(44);
    EXPECT_EQ(second.GetMode(), 1);
    EXPECT_EQ(second.GetCount(), 0);
    feed(Autonomous(kLat, kLon, kHeight));
    EXPECT_EQ(second.GetCount(), 1);
}

class RefSetupShot : public ReferenceTest, public ::testing::WithParamInterface<Screen> {
protected:
    RefSetupShot() : ReferenceTest(GetParam()) {}
};

TEST_P(RefSetupShot, TheTwoReferenceSetUps) {
    references.addPoint(L"K1", 3800000.0, 500000.0, 100.0);
    g2services.now = 1000;
    g2->RunMeasureCommand(44);
    TestHarness::PumpUntilIdle();
    CGPSDlgRefAuto& measured = *automatic();
    type(measured, CGPSDlgRefAuto::kPointId, L"K1");
    measured.OnKnownPointKillFocus();
    // 61 seconds after the start, the picture shows one epoch and about one minute of averaging.
    g2services.now += 61000;
    feed(Autonomous(kLat, kLon, kHeight));
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(ShotPath("gnss-reference-measured")));
    EXPECT_EQ(TestHarness::Text(&measured, CGPSDlgRefAuto::kPointId), L"K1");
    // The first screen is closed before the second opens. The position goes into the profile ahead
    // of command 42 so that it is there when that screen is built.
    measured.OnCancel();
    g2->Profiles().CurrentProfile().reference = {L"", -1, kLat, kLon, kHeight};
    g2->RunMeasureCommand(42);
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(ShotPath("gnss-reference-known")));
}

INSTANTIATE_TEST_SUITE_P(Screens, RefSetupShot, ::testing::ValuesIn(kScreens));

} // namespace
