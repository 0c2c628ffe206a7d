#include "program/app/BatteryStatus.h"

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
