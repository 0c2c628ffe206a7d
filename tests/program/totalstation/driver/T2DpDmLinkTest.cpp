// A "/D" instrument on a pty: connecting reads its settings, a measurement, the settings written
// back only where they changed and kept only once the instrument took them, the loop records
// it streams, and the queries of the models that only read their settings.
#include "T2SimulatorFixture.h"
#include "tests/support/DpDmSimulator.h"

#include <algorithm>

namespace {

// Both models have their settings read while connecting; they differ in ApplyInstrumentSettings,
// which writes changes to the first and sends nothing to the second.
constexpr std::uint32_t kDpDm = 0x100004;
constexpr std::uint32_t kReadOnly = 0x40000002;

class T2DpDmLinkTest : public SimulatorFixture {
protected:
    // Set in the constructor because connect() already queries these values. Switch 3 comes back
    // as displayIllumination, switch 4 as laserPointerSetting and option 4 as compensator; the
    // others keep their number in the field name.
    T2DpDmLinkTest() {
        simulator.SetSwitch(0, 2);
        simulator.SetSwitch(1, 1);
        simulator.SetSwitch(3, 4);
        simulator.SetSwitch(4, 1);
        simulator.SetOption(3, 7);
        simulator.SetOption(4, 1);
        simulator.SetOption(6, 5);
        simulator.SetAtmosphere(18, 990, 3);
    }
    // Picks the writes out of the recorded traffic. "/Dm" and "/Dp" are queries and "De" without
    // the slash is one too, so "/Dm 4" is dropped while "/Dn 4,0" and "/De ..." stay.
    std::vector<std::string> settingsCommands() {
        std::vector<std::string> out;
        for (const std::string& c : simulator.Peer().Commands())
            if (c.rfind("/D", 0) == 0 && c[2] != 'm' && c[2] != 'p') out.push_back(c);
        return out;
    }
    DpDmSimulator simulator{pty};
};

TEST_F(T2DpDmLinkTest, ConnectingReadsTheSettingsAndAMeasurementReadsThePrism) {
    simulator.SetPrism(45.5, 89.75, 23.4567);
    ASSERT_EQ(connect(kDpDm), 1);
    const T2InstrumentSettings& s = driver.GetInstrumentSettings();
    EXPECT_EQ(s.option0, 2);
    EXPECT_EQ(s.option1, 1);
    EXPECT_EQ(s.displayIllumination, 4);
    EXPECT_EQ(s.laserPointerSetting, 1);
    EXPECT_EQ(s.option3, 7);
    EXPECT_EQ(s.compensator, 1);
    EXPECT_EQ(s.option6, 5);
    EXPECT_DOUBLE_EQ(s.temperature, 18);
    EXPECT_DOUBLE_EQ(s.pressure, 990);
    EXPECT_DOUBLE_EQ(s.ppm, 3);
    const std::vector<std::string> commands = simulator.Peer().Commands();
    // "/Dp 6" closes the sequence of settings queries, so a write-back would show up behind it.
    // The assertion that it was found must come first, as lastQuery + 1 is not valid on the end
    // iterator.
    const auto lastQuery = std::find(commands.begin(), commands.end(), "/Dp 6\r\n");
    ASSERT_NE(lastQuery, commands.end()) << "the settings were read";
    EXPECT_TRUE(std::none_of(lastQuery + 1, commands.end(), [](const std::string& c) {
        return c.rfind("/D", 0) == 0;
    })) << "what was read is not written back";

    Shot shot;
    ASSERT_EQ(measure(shot), 1);
    EXPECT_NEAR(shot.hzCircle, 45.5, 1e-6);
    EXPECT_NEAR(shot.zenith, 89.75, 1e-6);
    EXPECT_NEAR(shot.slopeDist, 23.4567, 1e-9);
}

TEST_F(T2DpDmLinkTest, ChangedSettingsAreWrittenAndKeptOnlyWhenTaken) {
    ASSERT_EQ(connect(kDpDm), 1);
    // Drops the traffic of connecting. The list is not cleared again, so the later comparison with
    // exactly two commands covers the unchanged call as well.
    simulator.Peer().ClearCommands();
    T2InstrumentSettings wanted = driver.GetInstrumentSettings();
    const std::uint64_t before = link.clock.Now();
    driver.ApplyInstrumentSettings(wanted);
    EXPECT_TRUE(settingsCommands().empty()) << "an unchanged block sends nothing";
    EXPECT_GE(link.clock.Now() - before, 500u) << "and still waits";

    // Two fields changed, two commands expected, the atmosphere first. "/De" carries temperature
    // and pressure together, so the unchanged 990 goes along with the new 25. Setting 0 for the
    // pointer means on, hence the state 1.
    wanted.laserPointerSetting = 0;
    wanted.temperature = 25;
    driver.ApplyInstrumentSettings(wanted);
    EXPECT_EQ(settingsCommands(), (std::vector<std::string>{"/De 0.000,0.000,25,990\r\n", "/Dn 4,0\r\n"}));
    EXPECT_EQ(driver.GetLaserPointerState(), 1);
    EXPECT_EQ(simulator.Switch(4), 0);
    EXPECT_DOUBLE_EQ(simulator.Temperature(), 25);

    // With "/Dn 3" refused, the driver must keep 4 in its block and still go on to option6: one
    // refused setting does not hold back the next.
    simulator.Refuse("/Dn 3");
    wanted.displayIllumination = 2;
    wanted.option6 = 9;
    driver.ApplyInstrumentSettings(wanted);
    EXPECT_EQ(driver.GetInstrumentSettings().displayIllumination, 4)
        << "refused: the instrument's value stays";
    EXPECT_EQ(driver.GetInstrumentSettings().option6, 9);
    EXPECT_DOUBLE_EQ(simulator.Option(6), 9);

    // Reads the block from the instrument again, which shows that the driver's copy and the
    // simulator agree after the refusal.
    T2InstrumentSettings read;
    driver.ReadInstrumentSettings(&read);
    EXPECT_EQ(read.displayIllumination, 4);
    EXPECT_EQ(read.laserPointerSetting, 0);
}

TEST_F(T2DpDmLinkTest, LoopRecordsArePublishedAsTheyCome) {
    ASSERT_EQ(connect(kDpDm), 1);
    simulator.SetPrism(12.5, 91.25, 7.5);
    simulator.Peer().Send(simulator.LoopRecord());
    // Nothing was asked, so no call returns when the record is in. The loop polls for at most 100
    // times 5 ms; it also ends on a timeout, which is why m_trackNew is checked again below.
    for (int i = 0; i < 100 && driver.GetValues().m_trackNew != 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const T2Values& v = driver.GetValues();
    EXPECT_EQ(v.m_trackNew, 1);
    EXPECT_NEAR(v.m_trackHz, 12.5, 1e-9);
    EXPECT_NEAR(v.m_trackVz, 91.25, 1e-9);
    EXPECT_NEAR(v.m_trackDist, 7.5, 1e-9);
    EXPECT_EQ(v.m_trackTime, v.m_distTime);
}

TEST_F(T2DpDmLinkTest, AModelThatOnlyReadsItsSettingsIsSentNone) {
    ASSERT_EQ(connect(kReadOnly), 1);
    EXPECT_EQ(driver.GetInstrumentSettings().displayIllumination, 4);
    simulator.Peer().ClearCommands();
    T2InstrumentSettings wanted = driver.GetInstrumentSettings();
    wanted.displayIllumination = 1;
    driver.ApplyInstrumentSettings(wanted);
    EXPECT_TRUE(simulator.Peer().Commands().empty());
    // A null destination is allowed and the queries still go out. The comparison fixes their order
    // as well as their number.
    driver.ReadInstrumentSettings(nullptr);
    EXPECT_EQ(simulator.Peer().Commands(),
              (std::vector<std::string>{"De\r\n", "/Dm 0\r\n", "/Dm 1\r\n", "/Dm 3\r\n", "/Dm 4\r\n",
                                        "/Dp 3\r\n", "/Dp 4\r\n", "/Dp 6\r\n"}));
}

} // namespace
