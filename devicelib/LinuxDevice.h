#pragma once
// The device power library over a Linux machine. The module power driver "PMU0:" is answered from
// the radio kill switches: the Bluetooth, Wi-Fi and modem masks stand for the rfkill types
// bluetooth, wlan and wwan, a module is powered when a switch of its type is blocked neither soft
// nor hard, and a set soft-blocks or unblocks the type (and, after unblocking Bluetooth, powers the
// BlueZ adapters when BlueZ runs). Register blocks and every other driver ("SPI4:") have no
// counterpart here: they never map or open, and nothing reaches physical memory. The registry is
// the device root's, the debug output is standard error.
#include "devicelib/DeviceAccess.h"
#include "devicelib/RfkillSwitches.h"

#include <filesystem>
#include <mutex>
#include <set>

struct LinuxDevicePaths {
    std::filesystem::path rfkillClass = "/sys/class/rfkill";
    std::filesystem::path rfkillControl = "/dev/rfkill";
    // Off for a tree of a test's own: it stands for no radio the daemon knows.
    bool bluez = true;

    // The machine's own, or with PL_RFKILL_ROOT set, <root>/sys/class/rfkill and <root>/dev/rfkill
    // without BlueZ.
    static LinuxDevicePaths FromEnvironment();
};

class LinuxDevice : public DeviceAccess {
public:
    explicit LinuxDevice(LinuxDevicePaths paths);

    std::unique_ptr<RegisterBlock> MapBlock(std::uint32_t address, std::uint32_t bytes) override;
    DriverHandle OpenDriver(const char* name) override;
    bool Request(DriverHandle driver, std::uint32_t code, const void* in, std::uint32_t inBytes, void* out,
                 std::uint32_t outBytes) override;
    bool CloseDriver(DriverHandle driver) override;
    std::uint32_t LastError() override;
    void Sleep(std::uint32_t milliseconds) override;
    void DebugLine(const std::string& text) override;
    std::optional<std::string> SystemValue(const char* name) override;
    std::string PlatformType() override;

private:
    bool isOpen(DriverHandle driver);
    bool query(std::uint32_t mask, void* out, std::uint32_t outBytes);
    bool set(const void* in, std::uint32_t inBytes);

    LinuxDevicePaths paths_;
    RfkillSwitches switches_;
    std::mutex mutex_;
    std::set<DriverHandle> open_;
    DriverHandle next_ = 1;
};
