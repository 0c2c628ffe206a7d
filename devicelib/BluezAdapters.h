#pragma once
// The Bluetooth daemon's side of switching a radio on: once the kill switch is lifted, BlueZ keeps
// its adapter down until its "Powered" property is set.
#include <string>
#include <vector>

// Sets "Powered" on each adapter /org/bluez/<name> over the system bus when BlueZ runs; true when
// BlueZ does not run (or this build has no bus library) or every adapter took it.
bool PowerBluezAdapters(const std::vector<std::string>& names);
