#pragma once
// A maker's receiver stand-in on a pty behind a rover profile of the GNSS manager, and the
// application's route from the driver's publication to the manager's fan-out.
#include "platform/comm/PortMap.h"
#include "program/gnss/G2.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "tests/program/gnss/G2TestSupport.h"

#include <cstdint>

class FanOutRoute : public G2DriverServices {
public:
    explicit FanOutRoute(G2& g2) : g2_(g2) { G2DriverServices::Install(this); }
    ~FanOutRoute() override { G2DriverServices::Install(nullptr); }
    void OnPositionUpdate(G2Data& data, int newPosition, int notify) override {
        g2_.OnPositionUpdate(data, newPosition, notify);
    }

private:
    G2& g2_;
};

template <class StandIn> class DriverManagerTest : public G2Test {
protected:
    static constexpr int kPort = 7;

    DriverManagerTest(std::uint32_t modelCode, int baud) : modelCode_(modelCode), baud_(baud) {}
    void SetUp() override {
        G2Test::SetUp();
        CPortMap::SetDevicePath(kPort, receiver.SlavePath());
        structProfileG2& profile = g2->Profiles().CurrentProfile();
        profile.modelCode = modelCode_;
        profile.profileType = structProfileG2::kTypeRover;
        profile.port.Port = kPort;
        profile.port.Baud = baud_;
        g2->Profiles().FindModel(profile.modelCode, profile.profileType);
    }
    void TearDown() override {
        G2Test::TearDown();
        CPortMap::ClearDevicePath(kPort);
    }

    StandIn receiver;

private:
    std::uint32_t modelCode_;
    int baud_;
};
