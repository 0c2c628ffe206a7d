// The device power library's operations against a recording handheld: the model and network
// tables, the register sequences with their waits, the module power driver's requests and the SPI
// driver's configuration record.
#include "RecordingDevice.h"

#include "devicelib/DevicePower.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kGpio = 0xB1600000;
constexpr std::uint32_t kSpiPort = 0xB1900000;

using Levels = std::vector<std::pair<std::uint32_t, int>>;

class DevicePowerTest : public ::testing::Test {
protected:
    RecordingDevice device;
    DevicePower power{device};
};

TEST_F(DevicePowerTest, ModelAndNetworkAreTheRegistryTextsExactly) {
    struct Case {
        const char* zType; // null: no value
        int model;
        bool box;
    } models[] = {
        {"Halvern_CE", 1, false}, {"Halvern_WM", 2, false}, {"Tervo_CE", 3, false},
        {"Tervo_WM", 4, false},   {"R7_CE", 5, false},      {"R7_WM", 6, false},
        {"r7_wm", 0, true},       {"R7_WM ", 0, true},      {"", 0, true},
        {nullptr, 0, false},
    };
    for (const Case& c : models) {
        RecordingDevice d;
        d.error = 1018;
        if (c.zType) d.system["ZType"] = c.zType;
        EXPECT_EQ(c.model, DevicePower(d).DeviceModel()) << (c.zType ? c.zType : "none");
        EXPECT_EQ(c.box ? std::vector<std::string>{"Error 1018."} : std::vector<std::string>{}, d.debug);
    }
    struct Network {
        const char* nType;
        int code;
    } networks[] = {{"GPRS", 1}, {"CDMA", 2}, {"WCDMA", 3}, {"3G", 4}, {"gprs", 0}, {"3g", 0}, {nullptr, 0}};
    for (const Network& n : networks) {
        RecordingDevice d;
        if (n.nType) d.system["NType"] = n.nType;
        EXPECT_EQ(n.code, DevicePower(d).NetworkType()) << (n.nType ? n.nType : "none");
        EXPECT_TRUE(d.debug.empty());
    }
}

TEST_F(DevicePowerTest, InitializeTouchesNothingForR7WmOrAnUnknownModel) {
    for (const char* zType : {"R7_WM", "Tervo_ce", ""}) {
        RecordingDevice d;
        d.system["ZType"] = zType;
        EXPECT_EQ(std::string(zType) == "R7_WM" ? 6 : 0, DevicePower(d).Initialize()) << zType;
        EXPECT_TRUE(d.calls.empty()) << zType;
    }
}

TEST_F(DevicePowerTest, PowerUpPulsesTheModelsLineThenSetsTheFunctionAndTheSpiPort) {
    struct Case {
        const char* zType;
        std::uint32_t dataOffset;
        int dataBit;
        std::uint32_t configOffset;
        std::uint32_t configAfter; // from all bits set
    } cases[] = {
        {"Tervo_CE", 0x04, 12, 0x00, ~(1u << 12)},
        {"Tervo_WM", 0x04, 12, 0x00, ~(1u << 12)},
        {"Halvern_CE", 0x64, 5, 0x60, ~(2u << 10)},
        {"Halvern_WM", 0x64, 5, 0x60, ~(2u << 10)},
    };
    for (const Case& c : cases) {
        RecordingDevice d;
        d.system["ZType"] = c.zType;
        d.Preset(kGpio, c.configOffset, 0xFFFFFFFF);
        d.Preset(kGpio, 0x40, 0xFFFFFFFF);
        EXPECT_EQ(1, DevicePower(d).Initialize()) << c.zType;
        EXPECT_EQ((Levels{{0, 1}, {10, 0}, {510, 1}}), d.Levels(kGpio, c.dataOffset, c.dataBit)) << c.zType;
        EXPECT_EQ(1510u, d.now) << c.zType;
        // The line is high before it is made an output.
        EXPECT_LT(d.FirstChange(kGpio, c.dataOffset), d.FirstChange(kGpio, c.configOffset)) << c.zType;
        EXPECT_EQ(c.configAfter, d.Value(kGpio, c.configOffset)) << c.zType;
        EXPECT_EQ(0xFABFFFFFu, d.Value(kGpio, 0x40)) << c.zType;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> spiWrites;
        for (const auto& change : d.changes)
            if (change.block == kSpiPort) spiWrites.emplace_back(change.offset, change.value);
        EXPECT_EQ(
            (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0x0C, 0x80}, {0x00, 0x1E}, {0x08, 2}}),
            spiWrites)
            << c.zType;
        EXPECT_EQ(2, d.platformQueries) << "once per block";
        EXPECT_EQ("unmap 0xB1600000", d.calls.back()) << c.zType;
    }
}

TEST_F(DevicePowerTest, BluetoothLineLevelsAndWaits) {
    struct Case {
        const char* name;
        int (DevicePower::*operation)();
        int startLevel;
        Levels levels;
        std::uint32_t ms;
    } cases[] = {
        {"OpenBT", &DevicePower::OpenBT, 1, {{0, 0}}, 2000},
        {"CloseBT", &DevicePower::CloseBT, 0, {{0, 1}}, 500},
        {"ResetBT", &DevicePower::ResetBT, 1, {{0, 0}, {0, 1}, {100, 0}, {600, 1}}, 1600},
    };
    for (const Case& c : cases) {
        RecordingDevice d;
        d.Preset(kGpio, 0x64, 0xFFFFFFFE | std::uint32_t(c.startLevel));
        d.Preset(kGpio, 0x60, 0xFFFFFFFF);
        d.Preset(kGpio, 0x68, 0xFFFFFFFF);
        DevicePower p(d);
        EXPECT_EQ(1, (p.*c.operation)()) << c.name;
        EXPECT_EQ(c.levels, d.Levels(kGpio, 0x64, 0)) << c.name;
        EXPECT_EQ(c.ms, d.now) << c.name;
        EXPECT_EQ(0xFFFFFFFDu, d.Value(kGpio, 0x60)) << c.name << ": line 0 an output, nothing else";
        EXPECT_EQ(0xFFFFFFFEu, d.Value(kGpio, 0x68)) << c.name << ": no pull-up";
        EXPECT_LT(d.FirstChange(kGpio, 0x64), d.FirstChange(kGpio, 0x60)) << c.name;
        EXPECT_LT(d.FirstChange(kGpio, 0x60), d.FirstChange(kGpio, 0x68)) << c.name;
    }
}

TEST_F(DevicePowerTest, CheckOnLineReadsTheStatusLineAsAnInput) {
    for (std::uint32_t data : {0xFFFFFFEFu, 0x10u}) {
        RecordingDevice d;
        d.Preset(kGpio, 0x50, 0xFFFFFFFF);
        d.Preset(kGpio, 0x54, data);
        EXPECT_EQ(data & 0x10 ? 0 : 1, DevicePower(d).CheckOnLine());
        EXPECT_EQ(0xFFFFFCFFu, d.Value(kGpio, 0x50));
    }
}

TEST_F(DevicePowerTest, ModemSwitchFollowsTheModelAndTheNetwork) {
    enum Way { kDriver, kGprsLine, kCdmaPulse };
    struct Case {
        const char* zType; // null: no value
        const char* nType;
        Way way;
    } cases[] = {
        {"R7_CE", "GPRS", kDriver},        {"R7_WM", "GPRS", kDriver},       {"Tervo_CE", "GPRS", kGprsLine},
        {"Halvern_WM", "GPRS", kGprsLine}, {"R7_CE", "WCDMA", kGprsLine},    {"R7_WM", "3G", kGprsLine},
        {"R7_CE", nullptr, kGprsLine},     {nullptr, "GPRS", kGprsLine},     {"r7_ce", "GPRS", kGprsLine},
        {"R7_CE", "CDMA", kCdmaPulse},     {"Tervo_WM", "CDMA", kCdmaPulse}, {nullptr, "CDMA", kCdmaPulse},
    };
    for (const Case& c : cases) {
        for (bool on : {true, false}) {
            RecordingDevice d;
            if (c.zType) d.system["ZType"] = c.zType;
            if (c.nType) d.system["NType"] = c.nType;
            d.Preset(kGpio, 0x50, 0xFFFFFFFF);
            // The line starts at the other level, so that its first change shows.
            d.Preset(kGpio, 0x54, on && c.way == kGprsLine ? 0 : 0xFFFFFFFF);
            DevicePower p(d);
            const std::string what = std::string(c.zType ? c.zType : "-") + " " + (c.nType ? c.nType : "-") +
                                     (on ? " on" : " off");
            EXPECT_EQ(1, on ? p.OpenGprs() : p.CloseGprs()) << what;
            if (c.way == kDriver) {
                ASSERT_EQ(1u, d.sent.size()) << what;
                EXPECT_EQ(kSetModulePower, d.sent[0].code) << what;
                EXPECT_EQ((std::vector<std::uint8_t>{0x00, 0x00, 0x04, 0x00}), d.sent[0].input) << what;
                EXPECT_EQ(on ? 1 : 0, d.sent[0].onOff) << what;
                EXPECT_TRUE(d.changes.empty()) << what;
                continue;
            }
            EXPECT_TRUE(d.sent.empty()) << what;
            if (c.way == kGprsLine) {
                EXPECT_EQ((Levels{{0, on ? 1 : 0}}), d.Levels(kGpio, 0x54, 3)) << what;
                EXPECT_EQ(500u, d.now) << what;
                EXPECT_EQ(0xFFFFFC7Fu, d.Value(kGpio, 0x50)) << what << ": line 3 out, line 4 in";
            } else {
                const std::uint32_t high = on ? 1000 : 2200;
                EXPECT_EQ((Levels{{0, 0}, {500, 1}, {500 + high, 0}}), d.Levels(kGpio, 0x54, 3)) << what;
                EXPECT_EQ(1000 + high, d.now) << what;
                EXPECT_EQ(0xFFFFFF7Fu, d.Value(kGpio, 0x50)) << what << ": line 4 untouched";
            }
        }
    }
}

TEST_F(DevicePowerTest, ModuleDriverRequestsCarryTheMaskAndTheWordGiven) {
    device.powered = 7;
    EXPECT_EQ(1, power.GetR7BluetoothPower());
    EXPECT_EQ(1, power.SetR7BluetoothPower(2));
    EXPECT_EQ(1, power.SetR7WifiPower(-1));
    device.powered = 0;
    EXPECT_EQ(0, power.GetR7WifiPower());
    ASSERT_EQ(4u, device.sent.size());
    struct Expected {
        std::uint32_t code;
        std::vector<std::uint8_t> mask;
        std::uint32_t inBytes, outBytes;
        std::int32_t onOff;
    } expected[] = {
        {kQueryModulePower, {0x00, 0x00, 0x01, 0x00}, 4, 4, 0},
        {kSetModulePower, {0x00, 0x00, 0x01, 0x00}, 4, 0, 2},
        {kSetModulePower, {0x00, 0x80, 0x00, 0x00}, 4, 0, -1},
        {kQueryModulePower, {0x00, 0x80, 0x00, 0x00}, 4, 4, 0},
    };
    for (size_t i = 0; i < 4; ++i) {
        const auto& s = device.sent[i];
        EXPECT_EQ("PMU0:", s.driver) << i;
        EXPECT_EQ(expected[i].code, s.code) << i;
        EXPECT_EQ(expected[i].mask, s.input) << i;
        EXPECT_EQ(expected[i].inBytes, s.inBytes) << i;
        EXPECT_EQ(expected[i].outBytes, s.outBytes) << i;
        EXPECT_EQ(expected[i].onOff, s.onOff) << i;
    }
    int opened = 0, closed = 0;
    for (const auto& call : device.calls)
        opened += call == "open PMU0:", closed += call == "close PMU0:";
    EXPECT_EQ(4, opened);
    EXPECT_EQ(4, closed);
    EXPECT_TRUE(device.debug.empty());
}

TEST_F(DevicePowerTest, RefusedOrMissingModuleDriverAnswersZero) {
    device.refused = {kQueryModulePower, kSetModulePower};
    device.powered = 1;
    EXPECT_EQ(0, power.SetR7BluetoothPower(1)) << "a refused switch is not reported as done";
    EXPECT_EQ(0, power.GetR7WifiPower());
    EXPECT_EQ((std::vector<std::string>{"IOCTL_PMU_SET_MODULE_POWERON ERROR: ERR:31 Module:10000\r\n",
                                        "IOCTL_PMU_IS_MODULE_POWERON ERROR: ERR:31 Module:8000\r\n"}),
              device.debug);

    RecordingDevice missing;
    missing.drivers.clear();
    missing.system = {{"ZType", "R7_CE"}, {"NType", "GPRS"}};
    DevicePower p(missing);
    EXPECT_EQ(0, p.GetR7BluetoothPower());
    EXPECT_EQ(0, p.SetR7WifiPower(1));
    EXPECT_EQ(1, p.OpenGprs()) << "the modem switch counts as done";
    const std::string line = "CreateFile ERROR: ERR:2 PORT:PMU0:\r\n";
    // The modem's message box goes to the debug output after the line.
    EXPECT_EQ((std::vector<std::string>{line, line, line, line}), missing.debug);
}

TEST_F(DevicePowerTest, SpiModuleGetsItsRecordWordByWordAndKeepsTheDriverOpen) {
    device.system["ZType"] = "R7_CE";
    EXPECT_EQ(1, power.Initialize());
    ASSERT_EQ(1u, device.sent.size());
    const auto& s = device.sent[0];
    EXPECT_EQ("SPI4:", s.driver);
    EXPECT_EQ(0x1B0008u, s.code);
    ASSERT_EQ(96u, s.inBytes);
    const std::uint32_t words[24] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 1,   0,    0,
                                     0, 0, 0, 0, 0, 1, 0, 1, 1, 199, 1000, 3};
    for (size_t i = 0; i < 24; ++i) {
        const auto* b = &s.input[i * 4];
        EXPECT_EQ(words[i], std::uint32_t(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24)) << "word " << i;
    }
    EXPECT_EQ((std::vector<std::string>{"SPI0 Open Successful \r\n", "SPI0 set Successful \r\n"}),
              device.debug);
    EXPECT_EQ((std::vector<std::string>{"open SPI4:"}), device.calls);
    EXPECT_EQ(1, power.Initialize()) << "each call configures again";
    EXPECT_EQ((std::vector<std::string>{"open SPI4:", "open SPI4:"}), device.calls);

    device.refused = {0x1B0008};
    device.debug.clear();
    EXPECT_EQ(0, power.Initialize());
    EXPECT_EQ("SPI_IOCTL_SET_CONFIG ERROR: ERR:31 \r\n", device.debug.back());
    EXPECT_EQ("close SPI4:", device.calls.back());

    device.drivers.clear();
    EXPECT_EQ(0, power.Initialize());
    EXPECT_EQ("CreateFile ERROR: ERR:2 PORT:SPI4:\r\n", device.debug.back());
}

TEST_F(DevicePowerTest, UnmappableBlockLeavesEveryRegisterAlone) {
    struct Case {
        const char* name;
        std::uint32_t failing;
        const char* zType;
        const char* nType;
        int (DevicePower::*operation)();
    } cases[] = {
        {"OpenBT", kGpio, nullptr, nullptr, &DevicePower::OpenBT},
        {"CloseBT", kGpio, nullptr, nullptr, &DevicePower::CloseBT},
        {"ResetBT", kGpio, nullptr, nullptr, &DevicePower::ResetBT},
        {"CheckOnLine", kGpio, nullptr, nullptr, &DevicePower::CheckOnLine},
        {"OpenGprs", kGpio, nullptr, "GPRS", &DevicePower::OpenGprs},
        {"CloseGprs CDMA", kGpio, nullptr, "CDMA", &DevicePower::CloseGprs},
        {"power-up, GPIO", kGpio, "Tervo_CE", nullptr, &DevicePower::Initialize},
        {"power-up, SPI port", kSpiPort, "Halvern_CE", nullptr, &DevicePower::Initialize},
    };
    for (const Case& c : cases) {
        RecordingDevice d;
        d.unmappable = {c.failing};
        if (c.zType) d.system["ZType"] = c.zType;
        if (c.nType) d.system["NType"] = c.nType;
        DevicePower p(d);
        EXPECT_EQ(0, (p.*c.operation)()) << c.name;
        EXPECT_TRUE(d.changes.empty()) << c.name;
        EXPECT_EQ(0u, d.now) << c.name;
    }
    RecordingDevice d;
    d.unmappable = {kSpiPort};
    d.system["ZType"] = "Tervo_WM";
    DevicePower(d).Initialize();
    EXPECT_EQ((std::vector<std::string>{"map 0xB1600000", "map 0xB1900000", "unmap 0xB1600000"}), d.calls);
}

TEST_F(DevicePowerTest, PocketPcTakesItsOwnBlockAddresses) {
    for (const char* platform : {"PocketPC", "pocketpc", "CEPC"}) {
        RecordingDevice d;
        d.platform = platform;
        d.system["ZType"] = "Tervo_CE";
        DevicePower p(d);
        p.Initialize();
        p.OpenBT();
        std::vector<std::string> maps;
        for (const auto& call : d.calls)
            if (call.rfind("map ", 0) == 0) maps.push_back(call);
        const bool pocketPc = std::string(platform) == "PocketPC";
        EXPECT_EQ(pocketPc, p.IsPocketPcPlatform()) << platform;
        const std::string gpio = pocketPc ? "map 0x93600000" : "map 0xB1600000";
        const std::string spi = pocketPc ? "map 0x93900000" : "map 0xB1900000";
        EXPECT_EQ((std::vector<std::string>{gpio, spi, gpio}), maps) << platform;
    }
}

} // namespace
