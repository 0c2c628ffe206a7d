// The observation bar in the running program, fed by the GNSS manager's fan-out of a receiver
// position: the design rows give the station, offset and height difference of the position on the
// current alignment, the L-band row shows when the receiver offers and uses the service, the tilt
// page shows with the profile's electronic bubble and hands its limit to the level control, the
// echo sounder's depth row shows its reading, and the elevation label follows the vertical model.
//
// The demo road "Main Street" starts at N 10000, E 5000 with a line to the north-east; 30 along it
// and 2 to its right lies N 10000 + 28 / sqrt(2), E 5000 + 32 / sqrt(2). Its profile rises from
// 100.000 at station 0 to 101.800 at 105.16, so the design elevation there is
// 100 + 1.8 * 30 / 105.16 = 100.5135, 0.4865 below a position at 101.000.
#include "RunningAppSupport.h"
#include "platform/comm/PortMap.h"
#include "program/app/CQuovaleDoc.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/G2.h"
#include "program/gnss/framework/DepthSounder.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnss/screens/G2LevelCtrl.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/totalstation/screens/CObservationSourceServices.h"
#include "program/totalstation/screens/CObservationToolbar.h"
#include "tests/support/PtyPair.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr double kRodNorth = 10019.798989873223, kRodEast = 5022.62741699797;
constexpr int kStandard = 1, kOptional = 2;
constexpr int kAlignmentPage = 11, kLBandPage = 12, kLevelPage = 13, kDepthPage = 14;
constexpr int kSounderPort = 8;

// A receiver with a tilt sensor and nothing behind it.
class TiltReceiver : public G2Base {
public:
    using G2Base::G2Base;
    int HasTiltHardware() override { return 1; }
};

class ObservationBarWiringTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        bar = CObservationToolbar::Instance();
        ASSERT_NE(bar, nullptr);
        g2 = app.GetG2();
        ASSERT_NE(g2, nullptr);
        auto driver = std::make_unique<TiltReceiver>(g2->Profiles().CurrentProfile(), 0x400001);
        receiver = driver.get();
        g2->AdoptDriver(std::move(driver));
    }
    void TearDown() override {
        g2->DestroyDriver();
        CPortMap::ClearDevicePath(kSounderPort);
        RunningAppTest::TearDown();
    }
    void makeRoadCurrent() {
        auto* design = dynamic_cast<LXDocQV*>(CQuovaleDoc::Current()->GetLXDocBase());
        ASSERT_NE(design, nullptr);
        AlignmentQV* road = design->FindAlignment(L"Main Street");
        ASSERT_NE(road, nullptr);
        CQuovaleDoc::Current()->SetCurrentAlignment(road);
    }
    // A fixed position at the grid point, as the driver publishes it.
    static G2Data fix(double north, double east, double elevation) {
        G2Data data;
        data.valid = 1;
        data.position.solutionType = G2Solution::kFixed;
        data.position.geodetic.latitude = 48.1;
        data.position.geodetic.longitude = 11.5;
        data.position.grid.status = 1;
        data.position.grid.northing = north;
        data.position.grid.easting = east;
        data.position.grid.elevation = elevation;
        return data;
    }
    void publish(G2Data data) {
        g2->OnPositionUpdate(data, 1, 0);
        TestHarness::PumpUntilIdle();
    }
    CObservationPage page(int group, int id) {
        CObservationPage out;
        EXPECT_TRUE(bar->CopyPage(group, id, &out)) << group << "," << id;
        return out;
    }
    // The sounder of the connected receiver started on a pty that keeps sending the line.
    int startSounder(const std::string& line) {
        CPortMap::SetDevicePath(kSounderPort, pty.SlavePath());
        std::atomic<bool> started{false};
        std::thread sender([&] {
            while (!started) {
                pty.Send(line + "\r");
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        receiver->Sounder().SetModel(DepthSounder::kModelSonarMite);
        const int result =
            receiver->Sounder().Start(kSounderPort, 9600, 8, 1, 0, CString(), CString(), CString());
        started = true;
        sender.join();
        return result;
    }

    CObservationToolbar* bar = nullptr;
    G2* g2 = nullptr;
    TiltReceiver* receiver = nullptr;
    PtyPair pty;
};

TEST_F(ObservationBarWiringTest, APositionOnTheCurrentRoadGivesItsStationOffsetAndHeightToTheProfile) {
    // The first position builds the receiver's pages; the road then shows its page.
    publish(fix(kRodNorth, kRodEast, 101.0));
    makeRoadCurrent();
    publish(fix(kRodNorth, kRodEast, 101.0));
    const CObservationPage design = page(kOptional, kAlignmentPage);
    EXPECT_EQ(design.enabled, 1);
    EXPECT_EQ(design.values[0], CString(L"0+030.000"));
    EXPECT_EQ(design.values[1], CString(L"2.000m"));
    EXPECT_EQ(design.values[2], CString(L"-0.486m"));
    // The grid row shows the position, so the fan-out reached the bar as a whole.
    EXPECT_FALSE(page(kStandard, 2).values[0].IsEmpty());
}

TEST_F(ObservationBarWiringTest, WithoutACurrentRoadOrASectionSurfaceTheirRowsStayEmpty) {
    publish(fix(kRodNorth, kRodEast, 101.0));
    EXPECT_TRUE(page(kOptional, kAlignmentPage).values[0].IsEmpty()) << "no current alignment";
    // A total station reads the section surface, which the demo road has none of.
    makeRoadCurrent();
    CString station, offset, height;
    Pnt rod(kRodEast, kRodNorth, 101.0);
    ASSERT_EQ(CObservationSourceServices::Current().GetStationOffsetTexts(rod, 0, &station, &offset, &height),
              1);
    EXPECT_EQ(station, CString(L"0+030.000"));
    EXPECT_TRUE(height.IsEmpty());
}

TEST_F(ObservationBarWiringTest, TheLBandRowShowsWhenTheReceiverOffersAndUsesTheService) {
    struct Case {
        int services, link, enabledInReceiver, shown;
    } cases[] = {
        {0x8000, 0x8000, 0, 1}, // the profile's link is the L-band service
        {0x10000, 4, 1, 1},     // the receiver reports the service enabled
        {0x10000, 4, 0, 0},     // offered, not used
        {0, 0x8000, 1, 0},      // not offered
    };
    for (const Case& c : cases) {
        g2->Profiles().CurrentModel().serviceBits = c.services;
        g2->Profiles().CurrentProfile().correctionMode = c.link;
        receiver->lbandConfig.serviceEnabled = c.enabledInReceiver;
        G2Data data = fix(kRodNorth, kRodEast, 101.0);
        data.lband.serviceStatus = L"Tracking";
        publish(data);
        const CObservationPage lband = page(kStandard, kLBandPage);
        EXPECT_EQ(lband.enabled, c.shown) << std::hex << c.services << " " << c.link;
        EXPECT_EQ(lband.values[0], CString(L"Tracking"));
    }
}

TEST_F(ObservationBarWiringTest, TheTiltPageFollowsTheBubbleAndTheLevelControlTakesTheProfilesLimit) {
    structProfileG2& profile = g2->Profiles().CurrentProfile();
    profile.bubbleEnable = 1;
    profile.bubbleTiltReject = 1;
    profile.bubbleTiltRejectValue = 2.5;
    G2Data data = fix(kRodNorth, kRodEast, 101.0);
    data.position.tilt.tiltX = 1.25;
    data.position.tilt.tiltY = -0.5;
    publish(data);
    EXPECT_EQ(page(kOptional, kLevelPage).enabled, 1);
    const G2LevelCtrl& level = bar->GetLevelControl();
    EXPECT_DOUBLE_EQ(level.m_dTiltX, 1.25);
    EXPECT_DOUBLE_EQ(level.m_dTiltY, -0.5);
    EXPECT_EQ(level.m_bCheckLimit, 1);
    EXPECT_DOUBLE_EQ(level.m_dLimit, 2.5);
    EXPECT_EQ(level.m_bShowHeading, 1);

    profile.bubbleEnable = 0;
    publish(data);
    EXPECT_EQ(page(kOptional, kLevelPage).enabled, 0);
}

TEST_F(ObservationBarWiringTest, TheEchoSoundersReadingFillsTheDepthRow) {
    publish(fix(kRodNorth, kRodEast, 101.0));
    EXPECT_EQ(page(kOptional, kDepthPage).enabled, 0) << "no sounder runs";
    // A SonarMite line: depth 12.5 m, quality 7, battery 12.34 V; the same depth twice does not drift.
    ASSERT_EQ(startSounder("1 12.5 0 0 0 12.34 7 9"), 1);
    publish(fix(kRodNorth, kRodEast, 101.0));
    const CObservationPage depth = page(kOptional, kDepthPage);
    EXPECT_EQ(depth.enabled, 1);
    EXPECT_EQ(depth.values[0], CString(L"12.500m"));
    EXPECT_EQ(depth.values[1], CString(L"QA=7"));
    EXPECT_EQ(depth.values[2], CString(L"Bat=12.3V"));
}

TEST_F(ObservationBarWiringTest, AnEllipsoidalVerticalModelNamesTheElevationItsHeight) {
    ASSERT_EQ(app.GetEngine()->GetVerticalModelKind(), CGPSPosition::kEllipsoidWgs84);
    publish(fix(kRodNorth, kRodEast, 101.0));
    const CObservationPage grid = page(kStandard, 2);
    EXPECT_EQ(grid.labels[2], CString(L"h"));
}

} // namespace
