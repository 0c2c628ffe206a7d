// The settings of the instruments that keep some on the driver's side: what the Kelmir settings
// commands send, the information query of a model without one, and the multiple-set tolerances.
#include "T2SimulatorFixture.h"
#include "tests/support/DpDmSimulator.h"

namespace {

constexpr std::uint32_t kKelmirSettings = 0x100002;

class T2KelmirSettingsTest : public SimulatorFixture {
protected:
    // Any instrument on the line records what is sent; the settings model has no row to connect.
    DpDmSimulator simulator{pty};
};

TEST_F(T2KelmirSettingsTest, TheAtmosphereIsSentInTheFormTheInputAsksFor) {
    ASSERT_EQ(connect(0x100004), 1);
    // Connecting needs a model with a connectable row, so the link is opened as 0x100004 and the
    // code is swapped afterwards. The settings branch then runs over the link that is already
    // open.
    driver.GetModel().code = kKelmirSettings;
    // Starting from the current settings keeps the difference down to the three fields changed
    // below.
    T2InstrumentSettings wanted = driver.GetInstrumentSettings();
    wanted.atmosphereInput = 2;
    wanted.temperature = 25;
    wanted.ppm = -12;
    // Whatever was sent while connecting is discarded, so that index 0 below is the first settings
    // command.
    simulator.Peer().ClearCommands();
    driver.ApplyInstrumentSettings(wanted);
    const std::vector<std::string> sent = simulator.Peer().Commands();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "Setting1:2:2:1:0:0\n");
    // rfind with start position 0 matches at the beginning of the string alone, so this rejects
    // commands with that prefix, not ones that merely contain it.
    for (const std::string& c : sent)
        EXPECT_NE(c.rfind("02321", 0), 0u) << "no temperature with ppm input";
    EXPECT_TRUE(simulator.Peer().WaitFor("02341\n"));
    // The simulator does not confirm these commands, so the stored input stays 0 although 2 was
    // asked for; the driver adopts a setting on confirmation, not on sending.
    EXPECT_EQ(driver.GetInstrumentSettings().atmosphereInput, 0) << "nothing was confirmed";
}

class T2InformationTest : public ::testing::Test {
protected:
    T2TestApp app;
    FakeT2Services services;
    T2 driver;
};

TEST_F(T2InformationTest, AModelWithoutAnInformationQueryKeepsTheCallersTexts) {
    ASSERT_EQ(driver.SelectModel(0x40000001, 1), 1);
    CString model = L"kept";
    CString serial = L"kept";
    EXPECT_EQ(
        driver.QueryInstrumentInfo(&model, &serial, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(model, CString(L"kept"));
    EXPECT_EQ(serial, CString(L"kept"));

    // This model does have a query, so the outcome differs from the first half: the model text is
    // emptied before asking, while the seventh text keeps the caller's value.
    ASSERT_EQ(driver.SelectModel(0x40004, 1), 1);
    CString text7 = L"kept";
    EXPECT_EQ(
        driver.QueryInstrumentInfo(&model, nullptr, nullptr, nullptr, nullptr, nullptr, &text7, nullptr), 0)
        << "no link: no answer";
    EXPECT_TRUE(model.IsEmpty());
    EXPECT_EQ(text7, CString(L"kept"));
    EXPECT_EQ(driver.GetValues().m_batteryLevel, UNDEFINED_VALUE);
}

TEST_F(T2InformationTest, MultipleSetDifferencesAgainstTheProfilesTolerances) {
    // A reference into the driver's own profile, so the tolerances take effect at once. Angle
    // tolerances are in arc seconds while the differences passed in are in degrees, hence the
    // division by 3600 in the rows.
    CProfileT2::Settings& s = driver.GetTSProfile()->settings;
    s.tolMultiSetHorzAngle = 30;
    s.tolMultiSetVertAngle = 20;
    s.tolMultiSetDistance = 0.01;
    const struct {
        double dHz;
        double dV;
        double dDist;
        int hz;
        int v;
        int dist;
    } cases[] = {
        {30.0 / 3600, 20.0 / 3600, 0.01, 1, 1, 1},
        {-30.0 / 3600, 0, -0.01, 1, 1, 1},
        {31.0 / 3600, 0, 0, 0, 1, 1},
        {0, -21.0 / 3600, 0, 1, 0, 1},
        {0, 0, 0.011, 1, 1, 0},
    };
    // A difference equal to its tolerance passes, and its sign is ignored: -30 seconds is within
    // 30, 31 is not. The result is 1 when the three verdicts are all 1.
    for (const auto& c : cases) {
        // Seeded with -1, which is no valid verdict, so an output left unwritten fails the
        // comparison.
        int hz = -1;
        int v = -1;
        int dist = -1;
        EXPECT_EQ(driver.CheckMultiSetTolerances(&hz, &v, &dist, c.dHz, c.dV, c.dDist),
                  c.hz && c.v && c.dist);
        EXPECT_EQ(hz, c.hz) << c.dHz;
        EXPECT_EQ(v, c.v) << c.dV;
        EXPECT_EQ(dist, c.dist) << c.dDist;
    }
}

} // namespace
