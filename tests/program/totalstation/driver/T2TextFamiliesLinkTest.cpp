// The text command sets on a pty, each against a simulator of its own grammar: the Lendric paths
// with their settings round trip and errors, the check-numbered Ostrell texts with the program's
// acknowledgements, and the "Ea"/"Ee" instruments with the robot's tracking stream.
#include "T2SimulatorFixture.h"
#include "tests/support/EaEeSimulator.h"
#include "tests/support/MeasGetSimulator.h"
#include "tests/support/OstrellRoboticSimulator.h"
#include "tests/support/OstrellSimulator.h"

#include <algorithm>

namespace {

// Runs the driver against simulated instruments over a pty: connect selects the model and opens
// the link with the status rounds paused, measure fills a Shot, and the test compares it with the
// prism given to the simulator. Commands sent by the driver can be read from the simulator's peer,
// which is cleared first when only the next exchange matters. Values that arrive unasked are
// awaited with waitUntil, which polls for about a second, 200 times 5 ms, and then returns without
// saying whether the condition was met, so the caller must check the values itself.
void waitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

class T2MeasGetLinkTest : public SimulatorFixture {
protected:
    // Built after the base's pty, which it answers on, and destroyed before the base destructor
    // disconnects the driver, so that last disconnect gets no replies.
    MeasGetSimulator simulator{pty};
};

TEST_F(T2MeasGetLinkTest, ConnectMeasureAndTheSettingsRoundTrip) {
    simulator.SetPrism(100.25, 95.5, 33.3333);
    ASSERT_EQ(connect(0x10000004), 1);
    const T2InstrumentSettings& s = driver.GetInstrumentSettings();
    EXPECT_DOUBLE_EQ(s.refractionCoefficient, 0.14);
    EXPECT_DOUBLE_EQ(s.pressure, 1013);
    EXPECT_EQ(s.displayIllumination, 3);
    Shot shot;
    ASSERT_EQ(measure(shot), 1);
    EXPECT_NEAR(shot.hzCircle, 100.25, 1e-4);
    EXPECT_NEAR(shot.zenith, 95.5, 1e-4);
    EXPECT_NEAR(shot.slopeDist, 33.3333, 1e-9);

    // Starts from the current settings and changes three values, because only differences are
    // sent. Temperature and pressure share one command, so the unchanged 1013.0 goes out along
    // with the new 31.0.
    T2InstrumentSettings wanted = s;
    wanted.ppm = 12.5;
    wanted.temperature = 31;
    wanted.horizontalCorrection = 0;
    simulator.Peer().ClearCommands();
    driver.ApplyInstrumentSettings(wanted);
    EXPECT_EQ(simulator.Peer().Commands(),
              (std::vector<std::string>{"set/ppm/12.500000\r\n", "set/temp_pressure/31.0,1013.0\r\n",
                                        "set/hz_correction/0\r\n"}));
    EXPECT_EQ(simulator.Value("temp_pressure"), "31.0,1013.0");
    // A fresh object, so that the values below can only come from the read.
    T2InstrumentSettings read;
    driver.ReadInstrumentSettings(&read);
    EXPECT_DOUBLE_EQ(read.ppm, 12.5);
    EXPECT_DOUBLE_EQ(read.temperature, 31);
    EXPECT_EQ(read.horizontalCorrection, 0);

    CString serial;
    CString battery;
    ASSERT_EQ(
        driver.QueryInstrumentInfo(nullptr, &serial, nullptr, nullptr, &battery, nullptr, nullptr, nullptr),
        1);
    EXPECT_EQ(serial, CString(L"Serial Number: LX-4411"));
    EXPECT_EQ(battery, CString(L"Battery Power: 76%"));

    // From here on the simulator answers a measurement with this error, which must fail the call
    // and leave the no-distance status.
    simulator.SetMeasureError("@E155");
    EXPECT_EQ(measure(shot), 0);
    EXPECT_EQ(driver.GetValues().m_replyStatus, T2::kNoDistance);
}

class T2OstrellLinkTest : public SimulatorFixture {
protected:
    OstrellSimulator simulator{pty};
};

TEST_F(T2OstrellLinkTest, ConnectMeasureAndAcknowledgeEachValue) {
    // The zenith is a whole number of arc seconds, 90 degrees 12 minutes 34 seconds: 754 / 3600 =
    // 0.2094444.
    simulator.SetPrism(180.2, 90.2094444, 12.3456);
    ASSERT_EQ(connect(0x20002), 1);
    EXPECT_NE(driver.GetModel().edmModes[2].command.length, 0) << "the reflectorless probe was confirmed";
    EXPECT_EQ(driver.GetModel().cmdTurnTo.length, -1);
    simulator.Peer().ClearCommands();
    Shot shot;
    ASSERT_EQ(measure(shot), 1);
    EXPECT_NEAR(shot.hzCircle, 180.2, 1e-6);
    EXPECT_NEAR(shot.zenith, 90.2094444, 1e-6);
    EXPECT_NEAR(shot.slopeDist, 12.3456, 1e-9);
    // The literal is split because a hex escape takes every hex digit that follows: "\x06006"
    // would be read as one character.
    const std::string ack = "\x06"
                            "006\x03";
    // Waits first, since an acknowledgement may reach the simulator a little after measure has
    // returned.
    EXPECT_TRUE(simulator.Peer().WaitFor(ack));
    EXPECT_GE(simulator.Peer().Count(ack), 2u) << "the angles and the distance";
    // The three digits match the exclusive or of the characters: 0x43 ^ 0x35 ^ 0x31 = 0x47, which
    // is 071. The acknowledgement's 006 follows the same rule for its single byte.
    EXPECT_EQ(OstrellSimulator::Checked("C51"), "C51071\x03");
}

class T2EaEeLinkTest : public SimulatorFixture {
protected:
    EaEeSimulator simulator{pty};
};

TEST_F(T2EaEeLinkTest, ConnectEnablesTheTargetTypesAndMeasures) {
    simulator.SetPrism(45.0, 90.2083333, 12.345);
    ASSERT_EQ(connect(0x40004), 1);
    EXPECT_EQ(driver.GetModel().edmModes[4].command.length, 10) << "the instrument knows \"/C\"";
    Shot shot;
    ASSERT_EQ(measure(shot), 1);
    EXPECT_NEAR(shot.hzCircle, 45.0, 1e-6);
    EXPECT_NEAR(shot.zenith, 90.2083333, 1e-6);
    EXPECT_NEAR(shot.slopeDist, 12.345, 1e-9);
    CString model;
    ASSERT_EQ(
        driver.QueryInstrumentInfo(&model, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(model, CString(L"Model: SIM5"));
}

TEST_F(T2EaEeLinkTest, TheRobotsStreamIsPublishedAndItsBatteryReported) {
    ASSERT_EQ(connect(0x40001), 1);
    // Set before TrackRecord, which puts the prism's current position into the record together
    // with the battery level 64.
    simulator.SetPrism(10.5, 88.0, 55.5);
    simulator.Peer().Send(simulator.TrackRecord(64));
    waitUntil([&] { return driver.GetValues().m_trackNew == 1; });
    EXPECT_EQ(driver.IsTracking(), 1);
    EXPECT_NEAR(driver.GetValues().m_trackHz, 10.5, 1e-6);
    EXPECT_NEAR(driver.GetValues().m_trackDist, 55.5, 1e-9);
    CString battery;
    ASSERT_EQ(
        driver.QueryInstrumentInfo(nullptr, nullptr, nullptr, nullptr, &battery, nullptr, nullptr, nullptr),
        1);
    EXPECT_EQ(battery, CString(L"Battery: 64%"));
}

} // namespace

namespace {

class T2OstrellRoboticLinkTest : public SimulatorFixture {
protected:
    static constexpr int kRadioPort = 8;
    T2OstrellRoboticLinkTest() { CPortMap::SetDevicePath(kRadioPort, radioPty.SlavePath()); }
    // Disconnects while the radio's pty and the simulator still exist, as both are gone by the
    // time the base destructor runs.
    ~T2OstrellRoboticLinkTest() override {
        driver.Disconnect(1);
        CPortMap::ClearDevicePath(kRadioPort);
    }
    // The radio's settings are filled in after a first selection, since they need the model's baud
    // rate. connect then selects the same code again, so the second link's settings must outlast a
    // selection with defaults.
    int connectBoth() {
        if (driver.SelectModel(0x20001, 1) != 1) return 0;
        structPortSettings& radio = *driver.GetTSProfile()->GetPortSettings(1);
        radio.Port = kRadioPort;
        radio.Baud = driver.GetModel().baudRate;
        return connect(0x20001);
    }
    PtyPair radioPty;
    OstrellRoboticSimulator simulator{pty, radioPty};
};

TEST_F(T2OstrellRoboticLinkTest, TheRadiosFramesAreAcknowledgedOnTheRadiosLink) {
    simulator.SetPrism(123.4567, 88.75, 45.6789);
    ASSERT_EQ(connectBoth(), 1);
    EXPECT_TRUE(simulator.Radio().WaitFor(OstrellRoboticSimulator::kAckFrame))
        << "the version frame was confirmed";
    EXPECT_EQ(simulator.Instrument().Count(OstrellRoboticSimulator::kAckFrame), 0u)
        << "not on the instrument's link";
    EXPECT_EQ(driver.GetValues().m_instSoftware, CString(L"Radio version: 1.2 / 3.4"));

    Shot shot;
    ASSERT_EQ(measure(shot), 1);
    // The tolerance is a tenth of an arc second. The angle is not a whole number of seconds:
    // 0.4567 degrees is 1644.12 seconds.
    EXPECT_NEAR(shot.hzCircle, 123.4567, 1.0 / 36000);
    EXPECT_NEAR(shot.zenith, 88.75, 1.0 / 36000);
    EXPECT_NEAR(shot.slopeDist, 45.6789, 1e-9);
    // The tilt is kept in degrees, so -30 arc seconds reads as about -0.00833.
    EXPECT_NEAR(driver.GetValues().m_tiltX, -30.0 / 3600.0, 1e-12);

    CString battery;
    ASSERT_EQ(
        driver.QueryInstrumentInfo(nullptr, nullptr, nullptr, nullptr, &battery, nullptr, nullptr, nullptr),
        1);
    EXPECT_EQ(battery, CString(L"Battery: 75% (15)"));
}

} // namespace
