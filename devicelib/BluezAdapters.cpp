/*
 * Powers Bluetooth adapters on by setting a property of the BlueZ daemon over the system bus.
 * PowerBluezAdapters opens the bus, asks whether the daemon is there, and then sets each adapter
 * in turn. Built without the bus library, it does nothing and answers true.
 */
#include "devicelib/BluezAdapters.h"

#ifdef PL_HAVE_SYSTEMD
#include <algorithm>
#include <cctype>
#include <systemd/sd-bus.h>

namespace {

constexpr const char* kBluez = "org.bluez";

// D-Bus object paths allow only letters, digits and underscores in an element, so "hci0" passes
// and "hci-0" or an empty name does not.
bool IsPathElement(const std::string& name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

bool BluezRuns(sd_bus* bus) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    int owned = 0;
    const int r = sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                     "org.freedesktop.DBus", "NameHasOwner", &error, &reply, "s", kBluez);
    // A failed call or an unreadable reply counts as BlueZ not running.
    if (r >= 0 && sd_bus_message_read(reply, "b", &owned) < 0) owned = 0;
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    return owned != 0;
}

bool Power(sd_bus* bus, const std::string& name) {
    if (!IsPathElement(name)) return false;
    const std::string path = "/org/bluez/" + name;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int r =
        sd_bus_set_property(bus, kBluez, path.c_str(), "org.bluez.Adapter1", "Powered", &error, "b", 1);
    sd_bus_error_free(&error);
    return r >= 0;
}

} // namespace

bool PowerBluezAdapters(const std::vector<std::string>& names) {
    sd_bus* bus = nullptr;
    if (sd_bus_open_system(&bus) < 0) return true;
    bool powered = true;
    if (BluezRuns(bus))
        for (const std::string& name : names)
            powered = Power(bus, name) && powered;
    sd_bus_flush_close_unref(bus);
    return powered;
}

#else

bool PowerBluezAdapters(const std::vector<std::string>&) {
    return true;
}

#endif
