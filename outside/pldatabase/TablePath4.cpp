/*
 * Adds or replaces a file extension by looking at the last path component alone, and turns device
 * paths into host paths that can be tested for a regular file.
 */
#include "outside/pldatabase/TablePath4.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/WideText.h"

#include <sys/stat.h>

namespace {

// A dot in a folder name is no extension: in Jobs.old/A the dot comes before the last slash, so
// the result is npos.
size_t extensionAt(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
    return dot;
}

} // namespace

std::string withExtension4(const std::string& path, const char* extension) {
    return extensionAt(path) == std::string::npos ? path + extension : path;
}

std::string replaceExtension4(const std::string& path, const char* extension) {
    size_t dot = extensionAt(path);
    return (dot == std::string::npos ? path : path.substr(0, dot)) + extension;
}

// The engine's paths are 8-bit device paths in the handheld's code page.
std::string hostPath4(const char* path) {
    auto host = DeviceRoot::ToHost(pl::sys::FromCp1252(path ? path : ""));
    return host ? host->string() : std::string();
}

// A folder, or a path that stat cannot read, gives false.
bool fileExists4(const std::string& hostPath) {
    struct stat st;
    return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
