/*
 * Switches a handheld's modem, Bluetooth and Wi-Fi modules, either by writing mapped GPIO and SPI
 * registers or by requests to the module power driver, all through device_. Two registry texts
 * choose the way: DeviceModel decides what Initialize powers up, and together with NetworkType it
 * decides how switchModem acts. The register functions map their blocks anew on each call and
 * sleep between steps, so they block the caller. The module power functions open the driver, make
 * one request and close it, while the SPI driver stays open in spi_ after a successful start.
 */
#include "devicelib/DevicePower.h"

#include "devicelib/ModulePowerDriver.h"

#include <array>
#include <cstdarg>
#include <cstdio>

namespace {

// A register block at its address on a Pocket PC and on other platforms.
struct Block {
    std::uint32_t pocketPcAddress;
    std::uint32_t otherAddress;
    std::uint32_t bytes;
};

// A module's power line: its data bit and the configuration change that makes it drive the line.
struct PowerLine {
    std::uint32_t dataOffset;
    std::uint32_t dataBit;
    std::uint32_t configOffset;
    std::uint32_t configClear;
    std::uint32_t configSet;
};

// The first address is for a Pocket PC, the second for any other platform; Map chooses.
constexpr Block kGpioBlock{0x93600000, 0xB1600000, 192};
constexpr Block kSpiPortBlock{0x93900000, 0xB1900000, 56};

// GPIO registers by offset.
constexpr std::uint32_t kFunctionSelect = 0x40;
constexpr std::uint32_t kModemConfig = 0x50;
constexpr std::uint32_t kModemData = 0x54;
constexpr std::uint32_t kBluetoothConfig = 0x60;
constexpr std::uint32_t kBluetoothData = 0x64;
constexpr std::uint32_t kBluetoothPullUp = 0x68;

constexpr std::uint32_t kBluetoothPowerBit = 1u << 0;
constexpr std::uint32_t kModemPowerBit = 1u << 3;
constexpr std::uint32_t kOnLineBit = 1u << 4;

constexpr PowerLine kTervoLine{0x04, 1u << 12, 0x00, 1u << 12, 0};
constexpr PowerLine kHalvernLine{kBluetoothData, 1u << 5, kBluetoothConfig, 3u << 10, 1u << 10};

// Three lines to function 2 (bits 22 to 27 set to 101010).
constexpr std::uint32_t kFunctionMask = 0xFC00000;
constexpr std::uint32_t kFunctionTwo = 0xA800000;

constexpr const char* kSpiDriver = "SPI4:";
constexpr std::uint32_t kSpiSetConfig = 0x1B0008;
constexpr std::array<std::uint32_t, 24> kSpiConfig{1, 1, 0, 0, 0, 0, 0, 0, 0, 1,   0,    0,
                                                   0, 0, 0, 0, 0, 1, 0, 1, 1, 199, 1000, 3};
// The driver gets the table as raw bytes, 24 words of 4 bytes, so an added or dropped word must
// not go unnoticed.
static_assert(sizeof kSpiConfig == 96);

__attribute__((format(printf, 1, 2))) std::string Printf(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 255 characters and still ends with a null.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

void SetBit(RegisterBlock& block, std::uint32_t offset, std::uint32_t bit, bool high) {
    // High clears nothing and sets the bit, low clears it and sets nothing. Modify does this as
    // one step, so the other lines of the register keep their levels.
    block.Modify(offset, high ? 0 : bit, high ? bit : 0);
}

bool IsPocketPc(DeviceAccess& device) {
    return device.PlatformType() == "PocketPC";
}

std::unique_ptr<RegisterBlock> Map(DeviceAccess& device, const Block& block) {
    return device.MapBlock(IsPocketPc(device) ? block.pocketPcAddress : block.otherAddress, block.bytes);
}

// Sends the module a low pulse of 500 ms between two high levels, waits a second, and then sets up
// the SPI port. The answer is 1 once the steps are through; nothing is read back from the module.
int PowerUp(DeviceAccess& device, const PowerLine& line) {
    auto gpio = Map(device, kGpioBlock);
    auto spi = gpio ? Map(device, kSpiPortBlock) : nullptr;
    // Both blocks are mapped before the first write, so a failed mapping leaves the registers
    // untouched.
    if (!spi) return 0;
    // The level is set before the line is made to drive, so that it starts out high and not with
    // whatever the data bit held.
    SetBit(*gpio, line.dataOffset, line.dataBit, true);
    gpio->Modify(line.configOffset, line.configClear, line.configSet);
    device.Sleep(10);
    SetBit(*gpio, line.dataOffset, line.dataBit, false);
    device.Sleep(500);
    SetBit(*gpio, line.dataOffset, line.dataBit, true);
    device.Sleep(1000);
    // The three lines change function only after the module has had its second to start.
    gpio->Modify(kFunctionSelect, kFunctionMask, kFunctionTwo);
    spi->Write(0x0C, 0x80);
    spi->Write(0x00, 0x1E);
    spi->Write(0x08, 2);
    return 1;
}

// The level first, then the line made an output without pull-up, then the level again.
void DriveBluetoothLine(RegisterBlock& gpio, bool high) {
    SetBit(gpio, kBluetoothData, kBluetoothPowerBit, high);
    gpio.Modify(kBluetoothConfig, 3u << 0, 1u << 0);
    SetBit(gpio, kBluetoothPullUp, kBluetoothPowerBit, false);
    SetBit(gpio, kBluetoothData, kBluetoothPowerBit, high);
}

int GprsLine(DeviceAccess& device, bool on) {
    auto gpio = Map(device, kGpioBlock);
    if (!gpio) return 0;
    gpio->Modify(kModemConfig, 0xFu << 6, 1u << 6); // line 3 an output, line 4 an input
    SetBit(*gpio, kModemData, kModemPowerBit, on);
    device.Sleep(500);
    return 1;
}

// Gives the modem a high pulse of highMs with 500 ms of low on either side, so a call with 1000
// takes 2 seconds and one with 2200 takes 3.2.
int CdmaPulse(DeviceAccess& device, std::uint32_t highMs) {
    auto gpio = Map(device, kGpioBlock);
    if (!gpio) return 0;
    gpio->Modify(kModemConfig, 3u << 6, 1u << 6); // line 3 an output
    SetBit(*gpio, kModemData, kModemPowerBit, false);
    device.Sleep(500);
    SetBit(*gpio, kModemData, kModemPowerBit, true);
    device.Sleep(highMs);
    SetBit(*gpio, kModemData, kModemPowerBit, false);
    device.Sleep(500);
    return 1;
}

} // namespace

DevicePower::Model DevicePower::DeviceModel() {
    const auto text = device_.SystemValue("ZType");
    if (!text) return kNoModel;
    static constexpr const char* kNames[] = {"Halvern_CE", "Halvern_WM", "Tervo_CE",
                                             "Tervo_WM",   "R7_CE",      "R7_WM"};
    // The place in the list plus one is the model, so "Tervo_CE" at index 2 becomes 3. The order
    // of kNames and the values of Model must change together. The match is exact, including case.
    for (int i = 0; i < int(std::size(kNames)); ++i)
        if (*text == kNames[i]) return Model(i + 1);
    // Only a text that is present but unknown is logged; a value that cannot be read returns
    // quietly above.
    device_.DebugLine(Printf("Error %ld.", long(device_.LastError())));
    return kNoModel;
}

DevicePower::Network DevicePower::NetworkType() {
    const auto text = device_.SystemValue("NType");
    if (!text) return kNoNetwork;
    static constexpr const char* kNames[] = {"GPRS", "CDMA", "WCDMA", "3G"};
    // Numbered like the models, so "WCDMA" becomes 3. An unknown text gives kNoNetwork without a
    // debug line.
    for (int i = 0; i < int(std::size(kNames)); ++i)
        if (*text == kNames[i]) return Network(i + 1);
    return kNoNetwork;
}

bool DevicePower::IsPocketPcPlatform() {
    return IsPocketPc(device_);
}

int DevicePower::Initialize() {
    switch (DeviceModel()) {
    case kHalvernCe:
    case kHalvernWm:
        return PowerUp(device_, kHalvernLine);
    case kTervoCe:
    case kTervoWm:
        return PowerUp(device_, kTervoLine);
    case kR7Ce:
        return powerUpSpiModule();
    case kR7Wm:
        // This model needs no register or driver work here; the answer is its own model number, so
        // callers should not compare with 1 for it.
        return kR7Wm;
    case kNoModel:
        break;
    }
    return 0;
}

int DevicePower::powerUpSpiModule() {
    const DriverHandle spi = openDriver(kSpiDriver, false);
    if (spi == kNoDriver) return 0;
    device_.DebugLine("SPI0 Open Successful \r\n");
    if (device_.Request(spi, kSpiSetConfig, kSpiConfig.data(), sizeof kSpiConfig, nullptr, 0)) {
        device_.DebugLine("SPI0 set Successful \r\n");
        // The driver is kept open after success; on a refused configuration it is closed below and
        // spi_ holds kNoDriver.
        spi_ = spi;
        return 1;
    }
    // The error is read before CloseDriver, since another failing call could replace it.
    device_.DebugLine(Printf("SPI_IOCTL_SET_CONFIG ERROR: ERR:%u \r\n", device_.LastError()));
    device_.CloseDriver(spi);
    spi_ = kNoDriver;
    return 0;
}

int DevicePower::CheckOnLine() {
    auto gpio = Map(device_, kGpioBlock);
    if (!gpio) return 0;
    gpio->Modify(kModemConfig, 3u << 8, 0); // line 4 an input
    // The line is active low: a clear bit 4 answers 1, on line. A 0 can also mean that the block
    // could not be mapped.
    return (gpio->Read(kModemData) & kOnLineBit) ? 0 : 1;
}

int DevicePower::OpenBT() {
    auto gpio = Map(device_, kGpioBlock);
    if (!gpio) return 0;
    DriveBluetoothLine(*gpio, false); // low switches the module on
    // The caller is held for two seconds while the module starts; the 1 that follows is not a
    // reply from the module.
    device_.Sleep(2000);
    return 1;
}

int DevicePower::CloseBT() {
    auto gpio = Map(device_, kGpioBlock);
    if (!gpio) return 0;
    // High is the off level, the reverse of OpenBT.
    DriveBluetoothLine(*gpio, true);
    device_.Sleep(500);
    return 1;
}

int DevicePower::ResetBT() {
    auto gpio = Map(device_, kGpioBlock);
    if (!gpio) return 0;
    DriveBluetoothLine(*gpio, false);
    SetBit(*gpio, kBluetoothData, kBluetoothPowerBit, true);
    device_.Sleep(100);
    SetBit(*gpio, kBluetoothData, kBluetoothPowerBit, false);
    device_.Sleep(500);
    SetBit(*gpio, kBluetoothData, kBluetoothPowerBit, true);
    device_.Sleep(500);
    device_.Sleep(500);
    return 1;
}

int DevicePower::OpenGprs() {
    return switchModem(true);
}

int DevicePower::CloseGprs() {
    return switchModem(false);
}

// Model and network are read from the registry on each call. GPRS on an R7 goes through the power
// driver, CDMA on any model gets a pulse, and all else sets the modem line directly.
int DevicePower::switchModem(bool on) {
    const Model model = DeviceModel();
    const Network network = NetworkType();
    if (network == kGprs && (model == kR7Ce || model == kR7Wm)) {
        // The message box of a missing driver is the only report; the switch counts as done.
        setModule(kModemModule, on ? 1 : 0, true);
        return 1;
    }
    // Both directions are a pulse and differ only in its length: 1000 ms for on, 2200 ms for off.
    if (network == kCdma) return CdmaPulse(device_, on ? 1000 : 2200);
    // An unknown or unreadable network type ends up here too.
    return GprsLine(device_, on);
}

DriverHandle DevicePower::openDriver(const char* name, bool alsoBox) {
    const DriverHandle driver = device_.OpenDriver(name);
    if (driver != kNoDriver) return driver;
    // The text is built once, before any output call can change the last error, and the same line
    // serves the debug output and the message box.
    const std::string line = Printf("CreateFile ERROR: ERR:%u PORT:%s\r\n", device_.LastError(), name);
    device_.DebugLine(line);
    if (alsoBox) device_.DebugLine(line);
    return kNoDriver;
}

int DevicePower::queryModule(std::uint32_t mask) {
    const DriverHandle pmu = openDriver(kModulePowerDriver, false);
    if (pmu == kNoDriver) return 0;
    // Starts at 0, so a refused query answers off. A missing driver also gives 0, and only the
    // debug output tells these cases from a module that is really off.
    std::uint32_t powered = 0;
    if (!device_.Request(pmu, kQueryModulePower, &mask, sizeof mask, &powered, sizeof powered)) {
        device_.DebugLine(
            Printf("IOCTL_PMU_IS_MODULE_POWERON ERROR: ERR:%u Module:%x\r\n", device_.LastError(), mask));
    }
    device_.CloseDriver(pmu);
    return powered != 0 ? 1 : 0;
}

// Answers whether the driver took the request, so that a refused switch is not reported as done.
int DevicePower::setModule(std::uint32_t mask, std::int32_t onOff, bool boxWhenMissing) {
    const DriverHandle pmu = openDriver(kModulePowerDriver, boxWhenMissing);
    if (pmu == kNoDriver) return 0;
    // The structure carries a pointer to onOff and not its value, so the variable has to live
    // until Request returns.
    const ModulePowerSet input{mask, &onOff};
    // The length comes from the driver's own constant, not from sizeof input.
    const bool done = device_.Request(pmu, kSetModulePower, &input, kModulePowerSetBytes, nullptr, 0);
    if (!done) {
        device_.DebugLine(
            Printf("IOCTL_PMU_SET_MODULE_POWERON ERROR: ERR:%u Module:%x\r\n", device_.LastError(), mask));
    }
    device_.CloseDriver(pmu);
    return done ? 1 : 0;
}

int DevicePower::GetR7BluetoothPower() {
    return queryModule(kBluetoothModule);
}

int DevicePower::GetR7WifiPower() {
    return queryModule(kWifiModule);
}

int DevicePower::SetR7BluetoothPower(int on) {
    // The value of on is handed to the driver as given, not reduced to 0 or 1. False means that a
    // missing driver is logged once, without the message box.
    return setModule(kBluetoothModule, on, false);
}

int DevicePower::SetR7WifiPower(int on) {
    return setModule(kWifiModule, on, false);
}
