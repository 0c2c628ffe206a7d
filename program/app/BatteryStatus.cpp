#include "program/app/BatteryStatus.h"

#include "shared-library/appbase/CLoadStr.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace {

constexpr int kHigh = 1;
constexpr int kLow = 2;
constexpr int kCritical = 4;
constexpr int kCharging = 8;
constexpr int kNoBattery = 128;
constexpr int kUnknown = 255;

constexpr UINT kTextBatteryName = 16536;
constexpr UINT kTextUnknown = 16538;
constexpr UINT kTextCharging = 22051;
constexpr UINT kTextPercent = 22052;
constexpr UINT kTextHigh = 22053;
constexpr UINT kTextLow = 22054;
constexpr UINT kTextCritical = 22055;
constexpr UINT kTextNoBattery = 22056;

CString formatted(UINT id, const CString& name) {
    CString text;
    text.Format(CLoadStr(id).GetString(), name.GetString());
    return text;
}

UINT levelText(int flag) {
    switch (flag) {
    case kHigh:
        return kTextHigh;
    case kLow:
        return kTextLow;
    case kCritical:
        return kTextCritical;
    case kNoBattery:
        return kTextNoBattery;
    default:
        return 0;
    }
}

std::string firstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

int levelFlag(const std::string& level, int percent) {
    if (level == "Critical") return kCritical;
    if (level == "Low") return kLow;
    if (level == "High" || level == "Full" || level == "Normal") return kHigh;
    if (percent >= 0 && percent <= 100) return percent < 10 ? kCritical : percent < 30 ? kLow : kHigh;
    return 255;
}

} // namespace

std::filesystem::path BatteryStatus::DefaultRoot() {
    const char* root = std::getenv("PL_POWER_SUPPLY_ROOT");
    return root && *root ? std::filesystem::path(root) : std::filesystem::path("/sys/class/power_supply");
}

BatteryStatus BatteryStatus::Read(const std::filesystem::path& root) {
    BatteryStatus result;
    std::error_code ec;
    bool anySupply = false;
    for (std::filesystem::directory_iterator it(root, ec), none; !ec && it != none; it.increment(ec)) {
        const std::filesystem::directory_entry& entry = *it;
        anySupply = true;
        if (firstLine(entry.path() / "type") != "Battery") continue;
        const std::string capacity = firstLine(entry.path() / "capacity");
        char* end = nullptr;
        const long percent = std::strtol(capacity.c_str(), &end, 10);
        const bool known = !capacity.empty() && end && *end == '\0' && percent >= 0 && percent <= 100;
        result.percent = known ? int(percent) : 255;
        const std::string status = firstLine(entry.path() / "status");
        result.flag = levelFlag(firstLine(entry.path() / "capacity_level"), result.percent);
        if (status == "Charging") result.flag = kCharging;
        return result;
    }
    if (anySupply) result.flag = kNoBattery;
    return result;
}

int BatteryStatus::Describe(CString* text) const {
    const CString name = CLoadStr(kTextBatteryName);
    CString described = formatted(kTextUnknown, name);
    int result = flag;
    if (flag != kUnknown) {
        described.Empty();
        if (flag & kCharging) {
            described = formatted(kTextCharging, name);
            result = kCharging;
        }
        if (percent != kUnknown) {
            CString part;
            part.Format(CLoadStr(kTextPercent).GetString(), name.GetString(), percent);
            described += part;
        } else if (const UINT level = levelText(flag)) {
            described += formatted(level, name);
        }
    }
    if (text) *text = described;
    return result;
}
