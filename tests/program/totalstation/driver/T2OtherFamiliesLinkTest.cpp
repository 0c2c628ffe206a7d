// The Kelmir keywords, the Pradel check-numbered texts, the framed "TC" commands and the Elta
// words on a pty, each against a simulator of its own grammar: a connect, a measurement and the
// information or setting the family offers.
#include "T2SimulatorFixture.h"
#include "tests/support/EltaSimulator.h"
#include "tests/support/KelmirSimulator.h"
#include "tests/support/PradelSimulator.h"
#include "tests/support/TcSimulator.h"

namespace {

// Runs a whole driver link per instrument family: the test gives the simulator a position,
// connects with a model code of that family, then measures and compares the decoded shot. Requests
// and replies pass through the pty, so the command builder and the reply parser are exercised
// together. Connecting and measuring are asserted rather than expected, because the later checks
// read state that those steps fill in.
class T2KelmirLinkTest : public SimulatorFixture {
protected:
    KelmirSimulator simulator{pty};
};

TEST_F(T2KelmirLinkTest, ConnectAndMeasure) {
    simulator.SetPrism(123.7583333, 90.5, 12.345);
    ASSERT_EQ(connect(0x100001), 1);
    Shot shot;
    ASSERT_EQ(measure(shot), 1);
    EXPECT_NEAR(shot.hzCircle, 123.7583333, 1e-6);
    EXPECT_NEAR(shot.zenith, 90.5, 1e-6);
    EXPECT_NEAR(shot.slopeDist, 12.345, 1e-9);
    // An angles-only request must end with "e" as the last command on the line, which shows that
    // no distance command followed it.
    ASSERT_EQ(measure(shot, T2::kAnglesForTurning), 1);
    EXPECT_EQ(simulator.Peer().Commands().back(), "e");
}

class T2PradelLinkTest : public SimulatorFixture {
protected:
    PradelSimulator simulator{pty};
};

TEST_F(T2PradelLinkTest, ConnectMeasureAndAcknowledge) {
    simulator.SetPrism(180.2, 90.2094444, 1234.56);
    ASSERT_EQ(connect(0x2000001), 1);
    // Connecting exchanges messages too. Clearing the log here makes the count below cover the
    // measurement alone.
    simulator.Peer().ClearCommands();
    Shot shot;
    ASSERT_EQ(measure(shot), 1);
    EXPECT_NEAR(shot.hzCircle, 180.2, 1e-6);
    EXPECT_NEAR(shot.zenith, 90.2094444, 1e-6);
    EXPECT_NEAR(shot.slopeDist, 1234.56, 1e-9);
    // The literal is split because a hex escape takes in every hex digit after it: "\x06006" would
    // be read as one oversized character instead of 0x06 followed by "006".
    EXPECT_GE(simulator.Peer().Count("\x06"
                                     "006\x03\r\n"),
              1u);
}

class T2TcLinkTest : public SimulatorFixture {
protected:
    TcSimulator simulator{pty};
};

TEST_F(T2TcLinkTest, ConnectReadsTheConditionsAndAnglesAndTheInformation) {
    simulator.SetAngles(123.7583333, 89.5);
    ASSERT_EQ(connect(0x400001), 1);
    // The unit is not set by the test. It comes from the conditions that the driver reads while
    // connecting.
    EXPECT_EQ(driver.GetReplyState().tcDistUnit, 3) << "metres";
    EXPECT_NE(driver.GetModel().edmModes[2].command.length, 0) << "reflectorless targets taken";
    Shot shot;
    ASSERT_EQ(measure(shot, T2::kAnglesForTurning), 1);
    EXPECT_NEAR(shot.hzCircle, 123.7583333, 1e-6);
    EXPECT_NEAR(shot.zenith, 89.5, 1e-6);
    CString battery;
    CString serial;
    // Callers pass null for the items they do not want. The texts that come back already carry
    // their labels.
    ASSERT_EQ(
        driver.QueryInstrumentInfo(nullptr, &serial, nullptr, nullptr, &battery, nullptr, nullptr, nullptr),
        1);
    EXPECT_EQ(battery, CString(L"Battery: 80%"));
    EXPECT_EQ(serial, CString(L"Serial: 654321"));
}

class T2EltaLinkTest : public SimulatorFixture {
protected:
    EltaSimulator simulator{pty};
};

TEST_F(T2EltaLinkTest, ConnectMeasureSetTheCircleAndAsk) {
    simulator.SetPrism(123.7583333, 90.0, 12.345);
    ASSERT_EQ(connect(0x800001), 1);
    Shot shot;
    ASSERT_EQ(measure(shot), 1);
    EXPECT_NEAR(shot.hzCircle, 123.7583333, 1e-6);
    EXPECT_NEAR(shot.zenith, 90.0, 1e-6);
    EXPECT_NEAR(shot.slopeDist, 12.345, 1e-9);
    // The return value is what is checked here. The new circle reading of 10.5 is not measured
    // again.
    EXPECT_EQ(driver.SetHorizontalAngle(10.5, nullptr), 1);
    CString serial;
    CString firmware;
    ASSERT_EQ(
        driver.QueryInstrumentInfo(nullptr, &serial, &firmware, nullptr, nullptr, nullptr, nullptr, nullptr),
        1);
    EXPECT_EQ(serial, CString(L"Serial: 102030"));
    EXPECT_EQ(firmware, CString(L"Firmware: R55 2.10"));
}

} // namespace
