// The map tool bar's turn-to with a motorised GeoCOM instrument behind the pty: a tap on a place
// turns the instrument to the observation that hits it from the station set-up.
#include "platform/framework/CFrameWnd.h"
#include "program/cogo/CCogoServices.h"
#include "program/cogo/CMapToolbar.h"
#include "shared-library/computation/shotcalc.h"
#include "tests/program/totalstation/driver/T2SimulatorFixture.h"
#include "tests/support/GeoComSimulator.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

// The set-up of the station and the driver as the application hands them to the map tool.
class SetupServices : public CCogoServices {
public:
    explicit SetupServices(T2& driver) : driver_(driver) { Install(this); }
    ~SetupServices() override { Install(nullptr); }
    int GetInstrumentType() override { return 2; }
    int CanTurnTo() override { return driver_.CanTurnTo() && driver_.IsConnected() ? 1 : 0; }
    double GetInstrumentHeight() override { return 1.55; }
    double GetTargetHeight() override { return 1.8; }
    int GetBacksight(Pnt* s, double* circle, double* azimuth) override {
        *s = station;
        *circle = backsightCircle;
        *azimuth = backsightAzimuth;
        return 1;
    }
    int TurnToAngles(double horizontal, double zenith) override {
        return driver_.TurnToAngles(horizontal, zenith, 1, nullptr, nullptr);
    }

    Pnt station{1000.0, 2000.0, 50.0};
    double backsightCircle = 12.5, backsightAzimuth = 200.0;

private:
    T2& driver_;
};

class MapToolTurnToTest : public SimulatorFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(connect(0x10001), 1);
        simulator.ClearRequests();
        ASSERT_TRUE(
            frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr));
        ASSERT_TRUE(
            bar.Create(&frame, CMapToolbar::kTemplate, CBRS_BOTTOM | WS_VISIBLE, CMapToolbar::kTemplate));
    }
    static std::string radians(double degrees) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", degrees * std::numbers::pi / 180);
        return text;
    }

    GeoComSimulator simulator{pty};
    SetupServices setup{driver};
    CFrameWnd frame;
    CMapToolbar bar;
};

TEST_F(MapToolTurnToTest, ATappedPlaceTurnsTheInstrumentToTheSetupsObservationOfIt) {
    Pnt place;
    place.SetCoords(1030.0, 2040.0, 47.0);
    bar.Activate(&place);
    ASSERT_EQ(setup.CanTurnTo(), 1);
    bar.OnTurnTo();

    Shot expected;
    Pnt station = setup.station;
    shotcalc_shotToPnt(&expected, setup.backsightCircle, setup.backsightAzimuth, &station, 1.55, 1.8, &place);
    // Azimuth 36.8699 to the place on a circle that reads 12.5 at azimuth 200: 209.3699.
    EXPECT_NEAR(expected.hzCircle, std::atan2(30.0, 40.0) * 180 / std::numbers::pi - 200 + 12.5 + 360, 1e-6);
    EXPECT_NEAR(simulator.CircleReading(), expected.hzCircle, 1e-4);
    EXPECT_NEAR(simulator.ZenithPointed(), expected.zenith, 1e-4);
    const std::string request =
        "9027:" + radians(expected.hzCircle) + "," + radians(expected.zenith) + ",1,0,0";
    bool sent = false;
    for (const std::string& r : simulator.Requests())
        sent |= r == request;
    EXPECT_TRUE(sent) << request;
}

} // namespace
