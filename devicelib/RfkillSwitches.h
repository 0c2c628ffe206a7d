#pragma once
// The machine's radio kill switches (Linux rfkill): their state from the sysfs class folder
// (/sys/class/rfkill/rfkill<n>/type, soft, hard, name) and their soft blocks set through the control
// device (/dev/rfkill), by switch type. Both paths are parameters, so tests use a folder of their own
// and a plain file that records the events written.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class RfkillSwitches {
public:
    struct Switch {
        std::string name; // the device's name, "hci0" for a Bluetooth adapter
        bool softBlocked = false;
        bool hardBlocked = false;
    };

    RfkillSwitches(std::filesystem::path classFolder, std::filesystem::path controlDevice);

    bool Present() const;
    // The switches whose type file reads typeName ("bluetooth", "wlan", "wwan"), in name order;
    // entries that cannot be read are left out.
    std::vector<Switch> OfType(const std::string& typeName) const;
    // Soft-blocks or unblocks every switch of the kernel's type number with one change-all event;
    // 0, or the errno of the failed open or write.
    int SetBlocked(std::uint8_t type, bool blocked) const;

private:
    std::filesystem::path classFolder_;
    std::filesystem::path controlDevice_;
};
