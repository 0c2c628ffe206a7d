#pragma once
// What the receiver records' lists share: the entry at an index (null when out of range) and the
// device selections of the radio and modem lists, whose entries have a name and a selected flag.
#include "platform/framework/CString.h"

#include <vector>

namespace g2lists {

template <class Entry> Entry* EntryAt(std::vector<Entry>& entries, int index) {
    return index >= 0 && index < int(entries.size()) ? &entries[std::size_t(index)] : nullptr;
}

// The entry at index selected, every other not: 1 when the index exists.
template <class Device> int SelectAt(std::vector<Device>& devices, int index) {
    for (std::size_t i = 0; i < devices.size(); ++i)
        devices[i].selected = int(i) == index ? 1 : 0;
    return index >= 0 && index < int(devices.size()) ? 1 : 0;
}

// Exactly the entries of that name selected: 1 when one matched.
template <class Device> int SelectByName(std::vector<Device>& devices, const CString& name) {
    int found = 0;
    for (Device& device : devices) {
        device.selected = device.name == name ? 1 : 0;
        found = found || device.selected;
    }
    return found;
}

// The first selected entry's index, -1 when none.
template <class Device> int FirstSelected(const std::vector<Device>& devices) {
    for (std::size_t i = 0; i < devices.size(); ++i)
        if (devices[i].selected) return int(i);
    return -1;
}

} // namespace g2lists
