/*
 * Lets tests run the GNSS manager with no receiver, no user interface and no real waiting. The
 * recording services install themselves as the G2Services in force when constructed, and from then
 * on the manager's calls end up in counters and lists or are answered from fields that a test sets
 * beforehand. The fixture builds the manager after the base fixture's set-up and subscribes the
 * track to it. A test then adopts a driver, publishes a snapshot through it and reads what reached
 * the services and the track.
 */
#pragma once
// The GNSS manager on recording services and a clock that tests move, with a receiver-less
// driver whose published snapshot a test sets.
#include "program/gnss/G2.h"
#include "program/gnss/G2Services.h"
#include "program/raw/RawGnssRecord.h"
#include "tests/program/gnss/GnssTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class RecordingG2Services : public G2Services {
public:
    RecordingG2Services() { G2Services::Install(this); }
    ~RecordingG2Services() override { G2Services::Install(nullptr); }

    std::uint64_t TickCount() override { return now; }
    // Waiting only moves the clock that TickCount reads: from 1000000 a Pause(250) returns at once
    // and leaves 1000250, so a timeout loop ends without real delay.
    void Pause(unsigned ms) override { now += ms; }
    int GetInstrumentType() override { return instrumentType; }
    void PostBarUpdate() override { ++barPosts; }
    // One entry goes into each list per call, so notices[i] and noticeFlags[i] belong together.
    // The title is not kept.
    void SetGnssStatus(const CString& title, const CString& message, int first, int second) override {
        notices.push_back(message);
        noticeFlags.push_back({first, second});
    }
    void SetObservationToolbarGnss() override { ++toolbarGnss; }
    void ObservationToolbarUpdate(const G2Data&, int, int) override { ++toolbarUpdates; }
    int IsStakeBarLive() override { return stakeBarLive; }
    void StakeBarUpdate(const G2Data&) override { ++stakeUpdates; }
    void PostPan() override { ++panPosts; }
    void UpdateDisplay() override { ++redraws; }
    void PanToPoint(double, double) override { ++pans; }
    void ShowFollowButton(int pressed) override { followButton = pressed; }
    void PlaySound(int type) override { sounds.push_back(type); }
    void ShowMessage(const CString&, const CString& message) override { messages.push_back(message); }
    int ChooseBluetoothDevice(G2Base&, structProfileG2&, CWnd*) override {
        ++bluetoothChoices;
        return bluetoothAnswer;
    }
    void StoreAutoPoint(const G2AutoPoint& point, int redraw) override { autoPoints.push_back(point); }
    int SetStoredGeodetic(const CString& id, const G2DataPosGeod&) override {
        geodeticUpdates.push_back(id);
        return 1;
    }
    // Holds copies, because WriteGnssPoint receives references that may be gone when the test
    // looks. The two unnamed numbers of that call are not recorded.
    struct RawPoint {
        Pnt point;
        double timeCode;
        RawGnssRecord record;
        RawOffset offset;
        int stake, toleranceOverride;
    };
    void WriteGnssPoint(const Pnt& point, double, double, double timeCode, const RawGnssRecord& record,
                        const RawOffset& offset, int stake, int toleranceOverride) override {
        rawPoints.push_back({point, timeCode, record, offset, stake, toleranceOverride});
    }
    int GetInstrumentSwitchMode() override { return switchMode; }
    int HasPickedPoint() override { return pickedPoint; }

    std::uint64_t now = 1000000;
    int instrumentType = G2::kRover;
    int stakeBarLive = 0;
    int bluetoothAnswer = 0;
    int barPosts = 0, toolbarGnss = 0, toolbarUpdates = 0, stakeUpdates = 0;
    // followButton starts at -1 so that a button never shown can be told from one shown with 0.
    int panPosts = 0, redraws = 0, pans = 0, followButton = -1, bluetoothChoices = 0;
    std::vector<CString> notices, messages;
    std::vector<std::pair<int, int>> noticeFlags;
    std::vector<int> sounds;
    std::vector<G2AutoPoint> autoPoints;
    std::vector<CString> geodeticUpdates;
    std::vector<RawPoint> rawPoints;
    int switchMode = 0;
    int pickedPoint = 0;
};

// The map's side of the fan-out: the positions it was told.
struct RecordingTrack : G2PositionSubscriber {
    void OnPublishedPosition(const G2Data&) override { ++positions; }
    int positions = 0;
};

class G2Test : public GnssConfigTest {
protected:
    // A connected receiver-less driver of the model.
    G2Icon& adoptDriver(std::uint32_t modelCode = 0x400001) {
        // The manager's model row must carry the driver's code, or the two would describe
        // different receivers.
        g2->Profiles().CurrentModel().modelCode = modelCode;
        auto driver = std::make_unique<G2Icon>(g2->Profiles().CurrentProfile(), modelCode);
        // Taken before the move: the unique_ptr changes hands but the object stays where it is.
        // The reference ends with the driver, for instance after a Disconnect.
        G2Icon& kept = *driver;
        g2->AdoptDriver(std::move(driver));
        return kept;
    }
    // The driver's published snapshot.
    void publish(G2Base& driver, const G2Data& data) {
        driver.WorkingData() = data;
        driver.PublishPosition(1, 0);
    }
    static G2Data fix(int solution, double pdop = 1.5) {
        G2Data data;
        data.position.solutionType = solution;
        data.position.geodetic.latitude = 48.1;
        data.position.geodetic.longitude = 11.5;
        data.satellites.pdop = pdop;
        return data;
    }

    void SetUp() override {
        GnssConfigTest::SetUp();
        g2 = std::make_unique<G2>();
        g2->Subscribe(&track);
    }
    void TearDown() override { g2.reset(); }

    // Declared before g2, as is the track, so both outlive the manager that calls them.
    RecordingG2Services services;
    RecordingTrack track;
    std::unique_ptr<G2> g2;
};
