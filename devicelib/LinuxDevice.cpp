/*
 * Serves the power library's device interface on Linux by turning driver requests into rfkill
 * reads and writes. A caller gets a handle from OpenDriver, passes it to Request, which checks it
 * and hands the work to query or set, and gives it back to CloseDriver. Both helpers look the mask
 * up in one table and list the switches afresh, so no power state is kept here. The mutex guards
 * just the handle set and its counter.
 */
#include "devicelib/LinuxDevice.h"

#include "devicelib/BluezAdapters.h"
#include "devicelib/ModulePowerDriver.h"
#include "platform/system/LastError.h"
#include "platform/system/Registry.h"
#include "platform/system/WideText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <linux/rfkill.h>
#include <thread>

namespace {

struct Module {
    std::uint32_t mask;
    std::uint8_t type;
    const char* typeName;
};

constexpr Module kModules[] = {
    {kBluetoothModule, RFKILL_TYPE_BLUETOOTH, "bluetooth"},
    {kWifiModule, RFKILL_TYPE_WLAN, "wlan"},
    {kModemModule, RFKILL_TYPE_WWAN, "wwan"},
};

// Matches the whole mask, so a union such as 0x18000 (Wi-Fi and Bluetooth) finds no row and gives
// null, which query and set refuse.
const Module* ModuleOf(std::uint32_t mask) {
    for (const Module& m : kModules)
        if (m.mask == mask) return &m;
    return nullptr;
}

bool Powered(const RfkillSwitches::Switch& s) {
    return !s.softBlocked && !s.hardBlocked;
}

std::vector<std::string> Names(const std::vector<RfkillSwitches::Switch>& switches) {
    std::vector<std::string> names;
    for (const auto& s : switches)
        names.push_back(s.name);
    return names;
}

} // namespace

LinuxDevicePaths LinuxDevicePaths::FromEnvironment() {
    LinuxDevicePaths paths;
    const char* root = std::getenv("PL_RFKILL_ROOT");
    // An empty variable counts as unset; joined below, it would give paths relative to the working
    // directory.
    if (!root || !*root) return paths;
    paths.rfkillClass = std::filesystem::path(root) / "sys/class/rfkill";
    paths.rfkillControl = std::filesystem::path(root) / "dev/rfkill";
    paths.bluez = false;
    return paths;
}

// switches_ is built from paths_, not from the moved-from parameter, so paths_ must stay declared
// before switches_.
LinuxDevice::LinuxDevice(LinuxDevicePaths paths)
    : paths_(std::move(paths)), switches_(paths_.rfkillClass, paths_.rfkillControl) {}

std::unique_ptr<RegisterBlock> LinuxDevice::MapBlock(std::uint32_t, std::uint32_t) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
}

DriverHandle LinuxDevice::OpenDriver(const char* name) {
    if (!name || std::strcmp(name, kModulePowerDriver) != 0 || !switches_.Present()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return kNoDriver;
    }
    std::lock_guard lock(mutex_);
    // Numbers only go up, so a closed handle is not handed out again and a stale one fails in
    // isOpen.
    const DriverHandle driver = next_++;
    open_.insert(driver);
    return driver;
}

// Holds the lock for the lookup alone; a request already past this check runs on even when another
// thread closes its handle.
bool LinuxDevice::isOpen(DriverHandle driver) {
    std::lock_guard lock(mutex_);
    return open_.count(driver) != 0;
}

bool LinuxDevice::Request(DriverHandle driver, std::uint32_t code, const void* in, std::uint32_t inBytes,
                          void* out, std::uint32_t outBytes) {
    if (!isOpen(driver)) return pl::sys::Fail(ERROR_INVALID_HANDLE);
    if (code == kQueryModulePower) {
        std::uint32_t mask = 0;
        if (!in || inBytes < sizeof mask) return pl::sys::Fail(ERROR_INVALID_PARAMETER);
        std::memcpy(&mask, in, sizeof mask);
        return query(mask, out, outBytes);
    }
    if (code == kSetModulePower) return set(in, inBytes);
    return pl::sys::Fail(ERROR_INVALID_FUNCTION);
}

bool LinuxDevice::query(std::uint32_t mask, void* out, std::uint32_t outBytes) {
    const Module* module = ModuleOf(mask);
    if (!out || outBytes < sizeof(std::uint32_t) || !module) return pl::sys::Fail(ERROR_INVALID_PARAMETER);
    const auto switches = switches_.OfType(module->typeName);
    if (switches.empty()) return pl::sys::Fail(ERROR_NOT_SUPPORTED);
    // One usable radio is enough: with two adapters, one soft-blocked and one free, the word is 1.
    const std::uint32_t powered = std::any_of(switches.begin(), switches.end(), Powered) ? 1 : 0;
    std::memcpy(out, &powered, sizeof powered);
    return true;
}

bool LinuxDevice::set(const void* in, std::uint32_t inBytes) {
    // The caller passes 4, the mask's size, yet the whole record is copied below, so in must point
    // to a full ModulePowerSet whose onOff stays readable during the call.
    if (!in || inBytes != kModulePowerSetBytes) return pl::sys::Fail(ERROR_INVALID_PARAMETER);
    ModulePowerSet record;
    std::memcpy(&record, in, sizeof record);
    const Module* module = ModuleOf(record.mask);
    if (!module || !record.onOff) return pl::sys::Fail(ERROR_INVALID_PARAMETER);
    const auto switches = switches_.OfType(module->typeName);
    // Must come before the held test: all_of over an empty list is true, so a missing radio would
    // be reported as access denied.
    if (switches.empty()) return pl::sys::Fail(ERROR_NOT_SUPPORTED);
    const bool on = *record.onOff != 0;
    // A hardware switch that holds every radio of the type off cannot be overruled.
    const bool held =
        std::all_of(switches.begin(), switches.end(), [](const auto& s) { return s.hardBlocked; });
    if (on && held) return pl::sys::Fail(ERROR_ACCESS_DENIED);
    // SetBlocked takes the opposite sense: switching on writes a soft block of 0.
    if (const int error = switches_.SetBlocked(module->type, !on)) return pl::sys::FailWithErrno(error);
    // The list was read before the unblocking, but only its names are used here.
    if (on && module->type == RFKILL_TYPE_BLUETOOTH && paths_.bluez && !PowerBluezAdapters(Names(switches)))
        return pl::sys::Fail(ERROR_GEN_FAILURE);
    return true;
}

bool LinuxDevice::CloseDriver(DriverHandle driver) {
    std::lock_guard lock(mutex_);
    if (open_.erase(driver) == 0) return pl::sys::Fail(ERROR_INVALID_HANDLE);
    return true;
}

std::uint32_t LinuxDevice::LastError() {
    return GetLastError();
}

void LinuxDevice::Sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void LinuxDevice::DebugLine(const std::string& text) {
    std::string line = text;
    // Line ends are stripped because the format below adds its own.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    std::fprintf(stderr, "Varsel: %s\n", line.c_str());
}

std::optional<std::string> LinuxDevice::SystemValue(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"\\System", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring valueName = pl::sys::FromUtf8(name);
    DWORD type = 0, size = 0;
    std::optional<std::string> text;
    if (RegQueryValueEx(key, valueName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
        // The extra unit leaves room for a terminator. With a 4-byte wchar_t, a size of 24 gives 7
        // units; if the second read returns 24 bytes, 6 remain, and the loop strips a closing null
        // to leave 5 characters.
        std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
        DWORD got = DWORD(data.size() * sizeof(wchar_t));
        if (RegQueryValueEx(key, valueName.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(data.data()),
                            &got) == ERROR_SUCCESS) {
            data.resize(std::min<size_t>(data.size(), got / sizeof(wchar_t)));
            while (!data.empty() && data.back() == L'\0')
                data.pop_back();
            text = pl::sys::ToUtf8(data);
        }
    }
    RegCloseKey(key);
    return text;
}

std::string LinuxDevice::PlatformType() {
    return "Linux";
}
