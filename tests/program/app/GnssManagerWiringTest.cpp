// The running program answers what the GNSS manager asks of the measuring bar, the stake bar,
// the settings and the instrument choice: the connect attaches the bar at once, the fan-out's
// notices reach the bar's message, the follow button shows its state, the tilt-offset mode keeps
// positions uncompensated, the handheld's device type offers its receiver utility, a GNSS point of
// a reference-line stake gets its note, the task menu's switch connects the total station, and the
// demo receiver's positions reach the map's arrow.
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/system/DeviceRoot.h"
#include "program/app/CQuovaleDoc.h"
#include "program/drawing/NDCView.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/G2.h"
#include "program/gnss/framework/G2Base.h"
#include "program/map/NDCGnssTrack.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/raw/CTDSRaw.h"
#include "program/stakeout/CStakeBar.h"
#include "program/stakeout/StkManager.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/ui/CPrompt.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

constexpr int kRover = 4, kRoverDemo = 32, kTotalStation = 2;
constexpr int kTiltOffsetMode = 37;

class GnssManagerWiringTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        g2 = app.GetG2();
        ASSERT_NE(g2, nullptr);
        bar = CT2DialogBar::Instance();
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override {
        if (g2) g2->Disconnect(1, 0);
        ModalResponders::Clear();
        RunningAppTest::TearDown();
    }
    // A rover whose receiver answers nothing, connected as the manager's driver.
    G2Base& adoptRover() {
        app.SetInstType(kRover);
        auto made = std::make_unique<G2Base>(g2->Profiles().CurrentProfile(), 0x400001);
        G2Base& kept = *made;
        g2->AdoptDriver(std::move(made));
        return kept;
    }
    static G2Data fix() {
        G2Data data;
        data.valid = 1;
        data.position.solutionType = G2Solution::kFixed;
        data.position.geodetic.latitude = 48.1;
        data.position.geodetic.longitude = 11.5;
        return data;
    }
    std::string rawText() {
        const auto host = DeviceRoot::ToHost(app.GetRawFile()->GetPath().GetString());
        if (!host) return {};
        std::ifstream in(*host, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    G2* g2 = nullptr;
    CT2DialogBar* bar = nullptr;
};

TEST_F(GnssManagerWiringTest, TheConnectAttachesTheMeasuringBarToTheReceiverAtOnce) {
    std::filesystem::copy_file(DemoDeviceSource() / "Programs" / "DemoNMEA.txt", programs() / "DemoNMEA.txt");
    app.SetInstType(kRoverDemo);
    g2->Profiles().SelectStoredProfile(kRoverDemo);
    ASSERT_EQ(bar->GetButton(CT2DialogBar::kGnssTasks), nullptr) << "nothing connected yet";
    ASSERT_EQ(g2->Connect(nullptr), 1) << app.GetEngine()->GetErrorText().utf8();
    // Before any posted message is handled, the bar has the receiver's buttons and its mode.
    EXPECT_NE(bar->GetButton(CT2DialogBar::kGnssTasks), nullptr);
    EXPECT_EQ(bar->CurrentMode(), CT2DialogBar::Mode::GnssPoint);
}

// What the fan-out published for the map: the positions with a solution and a grid position,
// and the last of them.
struct PublishedForTheMap : G2PositionSubscriber {
    void OnPublishedPosition(const G2Data& data) override {
        if (data.position.solutionType <= G2Solution::kNone ||
            data.position.grid.status == G2DataPosCart::kNoGrid)
            return;
        last = data.position.grid;
        ++positions;
    }
    std::atomic<int> positions{0};
    G2DataPosCart last;
};

// The demo receiver's positions reach the map's position arrow once each, through the map's own
// subscription to the manager, and the arrow stands at the last of them.
TEST_F(GnssManagerWiringTest, TheDemoReceiversPositionsReachTheMapOnceEach) {
    std::filesystem::copy_file(DemoDeviceSource() / "Programs" / "DemoNMEA.txt", programs() / "DemoNMEA.txt");
    app.SetInstType(kRoverDemo);
    g2->Profiles().SelectStoredProfile(kRoverDemo);
    PublishedForTheMap published;
    g2->Subscribe(&published);
    const int shownBefore = app.GetGnssTrack()->PositionsShown();
    ASSERT_EQ(g2->Connect(nullptr), 1) << app.GetEngine()->GetErrorText().utf8();
    for (int i = 0; i < 500 && published.positions == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    g2->Disconnect(1, 0);
    g2->Unsubscribe(&published);
    ASSERT_GT(published.positions, 0) << "the demo published a position";
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(app.GetGnssTrack()->PositionsShown() - shownBefore, published.positions);
    double north = 0, east = 0;
    ASSERT_EQ(app.GetNDCView()->GetArrowPosition(north, east), 1);
    EXPECT_DOUBLE_EQ(north, published.last.northing);
    EXPECT_DOUBLE_EQ(east, published.last.easting);
}

// Corrections from station 12 while the profile expects 7: the bar shows the station notice.
TEST_F(GnssManagerWiringTest, TheFanOutsStationNoticeIsShownByTheMeasuringBar) {
    G2Base& receiver = adoptRover();
    receiver.SetDataLinkStarted(1);
    structProfileG2& profile = g2->Profiles().CurrentProfile();
    profile.correctionMode = 8;
    profile.reference.id = 7;
    std::vector<CString> shown;
    for (int i = 0; i < 4; ++i)
        ModalResponders::Add([](CDialog&) { return true; },
                             [&](CDialog& d) {
                                 if (auto* box = dynamic_cast<CPrompt*>(&d))
                                     shown.push_back(box->GetMessageText());
                                 d.EndDialog(IDCANCEL);
                             });
    G2Data data = fix();
    data.correction.stationId = L"12";
    g2->OnPositionUpdate(data, 1, 0);
    TestHarness::PumpUntilIdle();
    const CString expected(L"Corrections come from station 12, but the profile expects station 7.");
    EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end())
        << shown.size() << " notices shown";
}

TEST_F(GnssManagerWiringTest, TheFollowButtonShowsWhetherTheMapFollows) {
    adoptRover();
    bar->Attach();
    CBtn* follow = bar->GetButton(CT2DialogBar::kGnssCentre);
    ASSERT_NE(follow, nullptr);
    // A double press switches following on, a later single press off again.
    bar->SendMessage(WM_COMMAND, CT2DialogBar::kGnssCentre);
    bar->SendMessage(WM_COMMAND, CT2DialogBar::kGnssCentre);
    EXPECT_EQ(g2->IsFollowing(), 1);
    EXPECT_EQ(follow->GetCheck(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    bar->SendMessage(WM_COMMAND, CT2DialogBar::kGnssCentre);
    EXPECT_EQ(g2->IsFollowing(), 0);
    EXPECT_EQ(follow->GetCheck(), 0);
}

TEST_F(GnssManagerWiringTest, OnlyTheTiltOffsetModeKeepsPositionsUncompensated) {
    G2Base& receiver = adoptRover();
    for (const auto& [mode, measuring] :
         {std::pair{kTiltOffsetMode, 1}, {measuringbar::Code(CT2DialogBar::Mode::GnssPoint), 0}}) {
        bar->SetMode(mode);
        EXPECT_EQ(receiver.IsTiltOffsetMeasuring(), measuring) << "mode " << mode;
    }
}

TEST_F(GnssManagerWiringTest, TheReceiverUtilityIsOfferedOnTheHandheldWithItsOwnReceiver) {
    adoptRover();
    constexpr int kUtility = 19;
    const struct {
        int deviceType;
        std::uint32_t model;
        bool offered;
    } cases[] = {{11, 0x200002, true}, {0, 0x200002, false}, {11, 0x400001, false}};
    for (const auto& c : cases) {
        app.Settings().deviceType = c.deviceType;
        g2->Profiles().CurrentModel().modelCode = c.model;
        const auto entries = g2->TaskMenuEntries();
        const bool offered = std::any_of(entries.begin(), entries.end(),
                                         [](const G2::TaskEntry& e) { return e.value == kUtility; });
        EXPECT_EQ(offered, c.offered) << c.deviceType << " " << std::hex << c.model;
    }
    app.Settings().deviceType = 0;
}

// The GNSS point stored while the stake bar stakes against a reference line gets the line's note.
TEST_F(GnssManagerWiringTest, AGnssPointOfAReferenceLineStakeGetsItsStakeNote) {
    adoptRover();
    StkManager* stake = app.GetStakeManager();
    ASSERT_NE(stake, nullptr);
    auto* design = dynamic_cast<LXDocQV*>(CQuovaleDoc::Current()->GetLXDocBase());
    ASSERT_NE(design, nullptr);
    AlignmentQV* road = design->FindAlignment(L"Main Street");
    ASSERT_NE(road, nullptr);
    CStakeBar* stakeBar = CStakeBar::Instance();
    ASSERT_NE(stakeBar, nullptr);
    const auto store = [&](const wchar_t* id) {
        Pnt point(5020.0, 10020.0, 101.0);
        point.idTxt = id;
        G2DataStatistics statistics;
        const COleDateTime now = COleDateTime::GetCurrentTime();
        g2->WriteRawObservation(point, statistics, 1, fix(), now, now, 0, G2::Offset(), 0, CString());
    };
    store(L"G1");
    EXPECT_EQ(rawText().find("RefLineStake,"), std::string::npos) << "no stake job";
    Pnt design30(5021.2, 10021.2, 100.5);
    ASSERT_EQ(stakeBar->StakeStationOffset(road, &design30, 0, 30.0, 2.0, &stake->GetRefLogic()), 1);
    store(L"G2");
    EXPECT_NE(rawText().find("RefLineStake,"), std::string::npos);
}

TEST_F(GnssManagerWiringTest, TheTaskMenusSwitchLeavesTheReceiverForTheTotalStation) {
    adoptRover();
    constexpr int kSwitch = 20;
    g2->RunTaskAction(kSwitch);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(g2->Driver(), nullptr);
    EXPECT_EQ(int(app.GetInstType()), kTotalStation);
}

} // namespace
