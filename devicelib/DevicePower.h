#pragma once
// The device power library's operations: the handheld's model from the registry, the power-up of
// the module on the processor's serial peripheral port, and the Bluetooth, Wi-Fi and modem power
// switches, through the GPIO registers, the module power driver "PMU0:" or the SPI driver "SPI4:"
// as the model asks. Every operation answers 1 when done and 0 when not, except Initialize (below).
// A register block that cannot be mapped makes its operation touch no register and answer 0; the
// waits are plain sleeps of the calling thread, in milliseconds.
#include "devicelib/DeviceAccess.h"

#include <atomic>
#include <cstdint>

class DevicePower {
public:
    // Codes of the registry value "ZType" (compared case-sensitively; any other text gives kNoModel).
    enum Model { kNoModel, kHalvernCe, kHalvernWm, kTervoCe, kTervoWm, kR7Ce, kR7Wm };
    // Codes of the registry value "NType".
    enum Network { kNoNetwork, kGprs, kCdma, kWcdma, k3G };

    explicit DevicePower(DeviceAccess& device) : device_(device) {}
    DevicePower(const DevicePower&) = delete;
    DevicePower& operator=(const DevicePower&) = delete;

    // 0 for an unrecognised model and 6 for R7_WM, both doing nothing; else the model's power-up
    // result.
    int Initialize();
    // 1 while the modem's on-line status line is low.
    int CheckOnLine();
    int OpenBT();
    int CloseBT();
    int ResetBT();
    // 1 when "PMU0:" reports the module powered.
    int GetR7BluetoothPower();
    int GetR7WifiPower();
    // on is passed to the driver unchanged; 1 when the driver took the request.
    int SetR7BluetoothPower(int on);
    int SetR7WifiPower(int on);
    int OpenGprs();
    int CloseGprs();

    Model DeviceModel();
    Network NetworkType();
    bool IsPocketPcPlatform();

private:
    int powerUpSpiModule();
    int switchModem(bool on);
    DriverHandle openDriver(const char* name, bool alsoBox);
    int queryModule(std::uint32_t mask);
    int setModule(std::uint32_t mask, std::int32_t onOff, bool boxWhenMissing);

    DeviceAccess& device_;
    // "SPI4:" stays open after a configuration it accepted.
    std::atomic<DriverHandle> spi_{kNoDriver};
};
