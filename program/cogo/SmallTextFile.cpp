/*
 * Loads a file into one string, turning an unusable path or an oversized file into an empty result
 * before the buffer is allocated.
 */
#include "program/cogo/SmallTextFile.h"

#include "platform/system/DeviceRoot.h"

#include <filesystem>
#include <fstream>

namespace smallfile {

std::optional<std::string> Read(const CString& devicePath) {
    if (devicePath.IsEmpty()) return std::nullopt;
    const auto host = DeviceRoot::ToHost(devicePath.GetString());
    std::error_code error;
    if (!host || !std::filesystem::is_regular_file(*host, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(*host, error);
    if (error || size > kMaxBytes) return std::nullopt;
    std::ifstream in(*host, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(std::size_t(size), '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    if (in.bad()) return std::nullopt;
    // The file may have shrunk since its size was taken: only the bytes that arrived are kept.
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

} // namespace smallfile
