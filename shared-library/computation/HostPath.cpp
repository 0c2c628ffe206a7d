/*
 * Refuses an empty path itself and leaves the others to DeviceRoot.
 */
#include "shared-library/computation/HostPath.h"

#include "platform/system/DeviceRoot.h"

std::optional<std::filesystem::path> HostPath(std::wstring_view devicePath) {
    if (devicePath.empty()) return std::nullopt;
    return DeviceRoot::ToHost(devicePath);
}
