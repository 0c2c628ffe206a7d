// The deferred raw records of a shot that may go into averaging: who owns the helper on each
// path, what it writes when the averaging is accepted, abandoned or replaced, the check-shot
// mode's next pick, the GNSS kind's hand-over to its writer, and the source texts.
#include "TraverseCtrlTestSupport.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/totalstation/measure/CGnssObservationServices.h"

#include <gtest/gtest.h>

namespace {

// Counts how often helpers of this kind are deleted.
class CountedHelper : public CSaveRawHelper_TraverseCtrl {
public:
    // The counter is held by reference, so a helper that something else still owns has to be let
    // go while the test's counter is alive.
    explicit CountedHelper(int mode, int& deleted) : CSaveRawHelper_TraverseCtrl(mode), deleted_(deleted) {}
    ~CountedHelper() override { ++deleted_; }

private:
    int& deleted_;
};

class SaveRawHelperTest : public TraverseCtrlFixture {
protected:
    // Handed out as the base pointer, as the controller takes it; the destructor is virtual, so a
    // deletion through that pointer still counts. The default mode 2 asks for no further point
    // after its records.
    std::unique_ptr<CSaveRawHelper_TraverseCtrl> helper(int mode = 2) {
        return std::make_unique<CountedHelper>(mode, deleted);
    }
    int deleted = 0;
};

TEST_F(SaveRawHelperTest, AShotStoredNormallyWritesItsOwnRecordsAndItsHelperGoesOnce) {
    ASSERT_EQ(
        controller.StoreObservation(shot(0, 10), TraverseCtrl::kKindPlain, L"7", nullptr, nullptr, helper()),
        1);
    // Ownership was moved into the call. A count of 1 right after it means the normal path neither
    // kept the helper nor deleted it twice.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(records("SS").size(), 1u);

    // With this answer the store still returns 1, but the shot goes into the file as a note, a
    // record that starts with two hyphens.
    screens.answer = CTraverseCtrlServices::kCancelled;
    ASSERT_EQ(
        controller.StoreObservation(shot(0, 10), TraverseCtrl::kKindPlain, L"8", nullptr, nullptr, helper()),
        1);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(records("--SS").size(), 1u);
}

TEST_F(SaveRawHelperTest, AnAveragedShotIsRecordedOnlyByItsHelperAfterTheAveragedPoint) {
    screens.averaging = 1;
    ASSERT_EQ(
        controller.StoreObservation(shot(0, 10), TraverseCtrl::kKindPlain, L"7", nullptr, nullptr, helper()),
        TraverseCtrl::kAveraged);
    EXPECT_EQ(deleted, 0) << "the averaging owns it now";
    EXPECT_TRUE(records("SS").empty());
    EXPECT_EQ(controller.GetState().state, TscStat::ModeReset) << "nothing recorded yet";
    ASSERT_TRUE(screens.pending);
    // The averaged point is taken from the store if the controller put it there, otherwise made up
    // here. The id is set again so that the record carries FP7 in both cases.
    Pnt averaged = store.points.count(L"7") ? store.points[L"7"] : Pnt(1000, 2010, 50);
    averaged.SetIdTxt(L"7", nullptr);
    EXPECT_EQ(screens.pending->WriteRecords(averaged, 1), 1);
    // Writing the records doesn't delete the helper; its owner does, which is why the count moves
    // only here.
    screens.pending.reset();
    EXPECT_EQ(deleted, 1);
    const auto ss = records("SS");
    ASSERT_EQ(ss.size(), 1u);
    // A reverse search from position 0 can match only at the start of the string, so this is a
    // test for the prefix.
    EXPECT_EQ(ss[0].rfind("SS,OPSTN,FP7,", 0), 0u) << ss[0];
    EXPECT_EQ(controller.GetState().state, TraverseCtrl::kKindPlain);
}

TEST_F(SaveRawHelperTest, AReplacedOrAbandonedAveragingKeepsTheShotAsANote) {
    CCoordAv_CollectionManager averages;
    // Each helper gets both the observation and the measured point with its id, which is what it
    // needs to write the note by itself when it is dropped.
    const auto pending = [&](const wchar_t* id) {
        auto h = helper();
        h->SetObservation(&controller, TraverseCtrl::kKindPlain, shot(45, 12), 1.5);
        Pnt measured(1008.5, 2008.5, 50);
        measured.SetIdTxt(id, nullptr);
        h->SetMeasurement(measured, CCoordAv_Point::kTotalStation, L"2026-12-27T10:00:00", 1);
        return h;
    };
    averages.SetPendingRawHelper(pending(L"31"));
    averages.SetPendingRawHelper(pending(L"32"));
    EXPECT_EQ(deleted, 1) << "the first one went when the second came";
    // A pick without a point counts as a cancelled averaging: the manager lets go of the second
    // helper, and its pending slot is empty afterwards.
    averages.OnPointPicked(0, nullptr);
    EXPECT_EQ(deleted, 2) << "the pick was cancelled";
    EXPECT_EQ(averages.GetPendingRawHelper(), nullptr);
    const auto notes = records("--SS");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].rfind("--SS,OPSTN,FP31,AR45", 0), 0u) << notes[0];
    EXPECT_EQ(notes[1].rfind("--SS,OPSTN,FP32,AR45", 0), 0u) << notes[1];
    EXPECT_TRUE(records("SS").empty());
}

TEST_F(SaveRawHelperTest, TheCheckShotModeAsksForTheNextPointAfterItsRecords) {
    // The writer value chooses the record, 1 for SS and 0 for TR, while the mode alone decides
    // about the next pick: 27 asks for one with either record, 2 and 8 with neither.
    const struct {
        int mode;
        int writerValue;
        const char* record;
        int picks;
    } cases[] = {{27, 1, "SS", 1}, {27, 0, "TR", 1}, {2, 1, "SS", 0}, {8, 0, "TR", 0}};
    for (const auto& c : cases) {
        records();
        // Each case starts with a fresh file, since the check below expects exactly one record.
        // The file is closed before it is removed and opened again before the helper writes.
        raw.Close();
        std::filesystem::remove(folder.root / "job.rw5");
        raw.OpenAndReplay(L"\\job.rw5", 1);
        screens.picks = 0;
        CSaveRawHelper_TraverseCtrl h(c.mode);
        EXPECT_EQ(h.WriteRecords(Pnt(1, 2, 3), c.writerValue), 0) << "no controller, nothing written";
        h.SetObservation(&controller, TraverseCtrl::kKindPlain, shot(0, 5), 1.5);
        EXPECT_EQ(h.WriteRecords(Pnt(1, 2, 3), c.writerValue), 1);
        EXPECT_EQ(screens.picks, c.picks) << c.mode;
        EXPECT_EQ(records(c.record).size(), 1u) << c.mode << " " << c.record;
    }
}

TEST_F(SaveRawHelperTest, TheGnssKindHandsItsOwnPointWithTheAveragedId) {
    struct Writer : CGnssObservationServices {
        Writer() { Install(this); }
        ~Writer() override { Install(nullptr); }
        int WriteRawObservation(const GnssObservationRecord& r) override {
            ids.push_back(r.pointId);
            // The point is copied out of the record, so the checks after the call don't depend on
            // how long the record's pointer stays valid.
            points.push_back(*r.point);
            epochs.push_back(r.statistics->epochCount);
            staked.push_back(r.staked);
            return 1;
        }
        std::vector<CString> ids;
        std::vector<Pnt> points;
        std::vector<int> epochs, staked;
    };
    CSaveRawHelper_GPSMeasureDlg h(CSaveRawHelper_GPSMeasureDlg::kModeStake);
    EXPECT_EQ(h.WriteRecords(Pnt(), 1), 0) << "nothing to write before the observation";
    G2DataStatistics statistics;
    statistics.epochCount = 12;
    Pnt measured(10, 20, 30);
    measured.SetIdTxt(L"G1", nullptr);
    h.SetObservation(measured, statistics, 1, G2Data(), COleDateTime(), COleDateTime(), 0, 0, 90, 0, 0, 0, 0);
    EXPECT_EQ(h.WriteRecords(Pnt(), 1), 0) << "the default writer writes nothing";
    // Installed only now, because the check before it needs the default writer to be in place.
    Writer writer;
    Pnt other(1, 1, 1);
    other.SetIdTxt(L"P5", nullptr);
    // The point passed in supplies only the id. The record is filed under P5, while its point is
    // still the measured G1 with east 10 and the 12 epochs given earlier.
    EXPECT_EQ(h.WriteRecords(other, 0), 1);
    ASSERT_EQ(writer.points.size(), 1u);
    EXPECT_EQ(writer.ids[0], L"P5");
    EXPECT_EQ(writer.points[0].GetIdTxt(), L"G1");
    EXPECT_EQ(writer.points[0].east, 10);
    EXPECT_EQ(writer.epochs[0], 12);
    EXPECT_EQ(writer.staked[0], 1);
}

TEST(SaveRawHelperSources, TextsAndTypesOfTheSources) {
    // Case doesn't matter, but only GNSS and TS are recognised: GPS and the empty text fall back
    // to 0. In the other direction an unknown type such as 3 reads as User.
    const struct {
        const wchar_t* text;
        int type;
    } read[] = {{L"GNSS", 1}, {L"gnss", 1}, {L"Ts", 2}, {L"TS", 2}, {L"User", 0}, {L"", 0}, {L"GPS", 0}};
    for (const auto& c : read)
        EXPECT_EQ(CSaveRawHelper::GetSourceType(c.text), c.type) << c.text;
    EXPECT_EQ(CSaveRawHelper::GetSourceText(1), L"GNSS");
    EXPECT_EQ(CSaveRawHelper::GetSourceText(2), L"TS");
    EXPECT_EQ(CSaveRawHelper::GetSourceText(0), L"User");
    EXPECT_EQ(CSaveRawHelper::GetSourceText(3), L"User");
}

} // namespace
