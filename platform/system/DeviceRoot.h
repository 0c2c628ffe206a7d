#pragma once
// The handheld's file system lives in one host folder, the device root. Paths inside the program
// keep the device form ("\Temp\job.raw"); ToHost maps them to host paths under the root.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class DeviceRoot {
public:
    // Overrides the default (PL_DEVICE_ROOT, else the program folder's "device/").
    static void SetRoot(const std::filesystem::path& path);
    static std::filesystem::path Root();

    // Maps "\" and "/" to host separators under the root. A path whose ".." would leave the root,
    // or that holds a NUL, gives nullopt. A component that does not exist with its exact name
    // matches an existing one that differs only in case; components that match nothing stay as
    // written (so new files can be created).
    static std::optional<std::filesystem::path> ToHost(std::wstring_view devicePath);

    // The device form ("\Temp\job.raw") of a host path under the root; nullopt outside it.
    static std::optional<std::wstring> ToDevice(const std::filesystem::path& hostPath);
};
