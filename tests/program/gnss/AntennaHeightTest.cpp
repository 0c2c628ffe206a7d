// The antenna-height reduction of the current profile: measured, ARP and phase-centre heights of
// a catalogue antenna, on and off the axis, the user-defined antenna, and the failures that take
// the place of a height of 0.
#include "GnssTestSupport.h"

namespace {

using Failure = CGPSConfig::HeightFailure;

class AntennaHeight : public GnssConfigTest {
protected:
    void setAntenna(int model, int mountPoint, double height) {
        structAntennaSettings& a = config->CurrentProfile().antenna;
        a.model = model;
        a.modelOffset = mountPoint;
        a.height = height;
    }
};

TEST_F(AntennaHeight, ReducesMeasuredHeightsWithTheAntennaAndItsMountPoint) {
    // Antenna 101: L1 phase centre 90.6 mm above the ARP; mount point 1 is 60.6 mm above the ARP
    // and 89.0 mm off the axis.
    struct Case {
        int mountPoint;
        double height;
        int kind;
        double expected;
    };
    const Case cases[] = {
        {0, 2.0, 0, 2.0},      {0, 2.0, 1, 2.0906}, {0, 2.0, 2, 2.0},      {0, -2.0, 0, -2.0},
        {0, -2.0, 1, -2.0906}, {0, -2.0, 2, -2.0},  {1, 1.5, 1, 1.527357}, {1, 1.5, 2, 1.436757},
        {1, 0.05, 0, 0.05},    {0, 0.0, 1, 0.0906}, {0, 0.0, 2, 0.0},
    };
    for (const Case& c : cases) {
        setAntenna(101, c.mountPoint, c.height);
        double metres = -1;
        Failure why = Failure::UnknownKind;
        ASSERT_EQ(config->GetAntennaHeight(c.kind, metres, &why), 1) << c.height << " kind " << c.kind;
        EXPECT_NEAR(metres, c.expected, 5e-7) << c.height << " kind " << c.kind;
        EXPECT_EQ(why, Failure::None);
    }
}

TEST_F(AntennaHeight, TheUserDefinedAntennaTakesTheProfilesValuesAtEveryLookUp) {
    setAntenna(100, 0, 1.8);
    structAntennaSettings& a = config->CurrentProfile().antenna;
    a.user0APCL1 = 100.0;
    a.user0OffsetVert = -40.0;
    a.user0OffsetHorz = 0.0;
    a.user0OffsetDesc = L"Hook";
    double metres = 0;
    ASSERT_EQ(config->GetAntennaHeight(1, metres), 1);
    EXPECT_NEAR(metres, 1.86, 1e-12);
    ASSERT_EQ(config->GetAntennaHeight(2, metres), 1);
    EXPECT_NEAR(metres, 1.76, 1e-12);
    EXPECT_EQ(config->Antennas().FindById(100)->GetOffset(0)->name, CString(L"Hook"));

    a.user0APCL1 = 50.0; // an edit of the profile reaches the next look-up
    ASSERT_EQ(config->GetAntennaHeight(1, metres), 1);
    EXPECT_NEAR(metres, 1.81, 1e-12);
}

TEST_F(AntennaHeight, WhatTheCatalogueCannotReduceFailsInsteadOfGivingZero) {
    struct Case {
        int model, mountPoint;
        double height;
        Failure why;
    };
    const Case cases[] = {
        {285, 0, 1.5, Failure::UnknownAntenna},          {101, 2, 1.5, Failure::UnknownMountPoint},
        {101, -1, 1.5, Failure::UnknownMountPoint},      {100, 1, 1.8, Failure::UnknownMountPoint},
        {101, 1, 0.05, Failure::SlantShorterThanRadius}, {101, 1, -0.05, Failure::SlantShorterThanRadius},
    };
    for (const Case& c : cases) {
        setAntenna(c.model, c.mountPoint, c.height);
        for (int kind : {1, 2}) {
            double metres = 7.0;
            Failure why = Failure::None;
            EXPECT_EQ(config->GetAntennaHeight(kind, metres, &why), 0) << c.model << " " << c.mountPoint;
            EXPECT_EQ(why, c.why) << c.model << " " << c.mountPoint << " kind " << kind;
            EXPECT_DOUBLE_EQ(metres, 7.0);
        }
        // The height as measured needs the antenna and its mount point, not a long enough slant.
        double measured = 7.0;
        Failure measuredWhy = Failure::None;
        const bool known = c.why == Failure::SlantShorterThanRadius;
        EXPECT_EQ(config->GetAntennaHeight(0, measured, &measuredWhy), known ? 1 : 0)
            << c.model << " " << c.mountPoint;
        EXPECT_EQ(measuredWhy, known ? Failure::None : c.why) << c.model << " " << c.mountPoint;
        EXPECT_DOUBLE_EQ(measured, known ? c.height : 7.0);
    }
    setAntenna(101, 0, 2.0);
    double metres = 7.0;
    Failure why = Failure::None;
    EXPECT_EQ(config->GetAntennaHeight(3, metres, &why), 0);
    EXPECT_EQ(why, Failure::UnknownKind);
    EXPECT_EQ(config->GetAntennaHeight(-1, metres), 0);
    EXPECT_DOUBLE_EQ(metres, 7.0);
}

} // namespace
