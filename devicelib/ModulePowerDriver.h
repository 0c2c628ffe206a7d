#pragma once
// The handheld's module power driver "PMU0:": its two requests and the masks of its modules, shared
// by the library's logic and the backends that answer the driver.
#include <cstdint>

inline constexpr const char* kModulePowerDriver = "PMU0:";

// Input: one 32-bit module mask (4 bytes). Output: one 32-bit word, nonzero when powered (4 bytes).
inline constexpr std::uint32_t kQueryModulePower = 0x40010;
// Input: a ModulePowerSet record, given as kModulePowerSetBytes; no output.
inline constexpr std::uint32_t kSetModulePower = 0x40014;

inline constexpr std::uint32_t kBluetoothModule = 0x10000;
inline constexpr std::uint32_t kWifiModule = 0x8000;
inline constexpr std::uint32_t kModemModule = 0x40000;

// The set request's input: the mask, then where the on/off word is. The driver is told the size of
// the mask alone and reads the word through its address.
struct ModulePowerSet {
    std::uint32_t mask;
    const std::int32_t* onOff;
};
inline constexpr std::uint32_t kModulePowerSetBytes = 4;
