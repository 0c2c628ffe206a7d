#pragma once
// A driver connected through a pty to an instrument simulator of the test's choice, on the test
// clock, with the built-in targets and no modal box left unanswered.
#include "T2TestSupport.h"
#include "platform/comm/PortMap.h"
#include "platform/framework/TestHarness.h"
#include "program/ui/CPrompt.h"
#include "shared-library/computation/Shot.h"
#include "tests/program/link/LinkTestSupport.h"
#include "tests/support/PtyPair.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

class SimulatorFixture : public ::testing::Test {
protected:
    static constexpr int kPort = 7;

    explicit SimulatorFixture(int width = 480, int height = 640, int dpi = 96) : harness(width, height, dpi) {
        CPortMap::SetDevicePath(kPort, pty.SlavePath());
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
        services.driver = &driver;
        services.settings = &settings;
        services.GetTargetCollection()->AddBuiltInTargets();
    }
    ~SimulatorFixture() override {
        driver.Disconnect(1);
        CPortMap::ClearDevicePath(kPort);
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    // 1 when the driver connected to the model through the pty.
    int connect(std::uint32_t code) {
        if (driver.SelectModel(code, 1) != 1) return 0;
        structPortSettings& port = *driver.GetTSProfile()->GetPortSettings(0);
        port.Port = kPort;
        port.Baud = driver.GetModel().baudRate;
        // Paused before the status thread starts: a round begun before the pause may wait out
        // its replies' time-outs and take the link in the middle of the test's own exchange.
        driver.SetStatusPause(1);
        if (driver.Connect(nullptr) != 1) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * TestClock::kRealWaitMs));
        return 1;
    }
    int measure(Shot& shot, int kind = T2::kFullObservation) {
        return driver.Measure(&shot, kind, nullptr, nullptr, 0);
    }

    TestHarness harness;
    T2TestApp app;
    TestServices link;
    FakeT2Services services;
    DriverSettingsOwners owners{driver, services};
    CSettingsXML settings;
    PtyPair pty;
    T2 driver;
};
