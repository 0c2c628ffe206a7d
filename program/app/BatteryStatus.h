#pragma once
// The battery as the power-supply files of the system describe it (a folder per supply with its
// "type", "status", "capacity" and "capacity_level" files). The flag has the handheld's bits:
// 1 high, 2 low, 4 critical, 8 charging, 128 no battery, 255 unknown; the percentage is 0 to 100
// or 255 when unknown.
#include "platform/framework/CString.h"

#include <filesystem>

struct BatteryStatus {
    int flag = 255;
    int percent = 255;

    // The folder of the power-supply files: PL_POWER_SUPPLY_ROOT, else the system's.
    static std::filesystem::path DefaultRoot();
    // Unknown when the folder cannot be read; no battery when it holds only mains supplies.
    static BatteryStatus Read(const std::filesystem::path& root);

    // The battery's text for the user (text may be null) and its flag, 8 whenever it charges.
    int Describe(CString* text) const;
};
