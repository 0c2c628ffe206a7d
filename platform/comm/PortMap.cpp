/*
 * Resolves a port number to a device path under a lock, from the map first, then the environment,
 * then a numbered default; ParseDeviceName turns a name into that number, with 0 meaning no port.
 */
#include "platform/comm/PortMap.h"

#include <cstdlib>
#include <cwctype>
#include <map>
#include <mutex>

namespace {
std::mutex& mapLock() {
    static std::mutex m;
    return m;
}
std::map<int, std::string>& paths() {
    static std::map<int, std::string> p;
    return p;
}
} // namespace

std::string CPortMap::GetDevicePath(int port) {
    {
        std::lock_guard lock(mapLock());
        auto it = paths().find(port);
        if (it != paths().end()) return it->second;
    }
    const std::string var = "PL_COM" + std::to_string(port);
    // An environment variable that is set but empty counts as unset; port 3 then gives /dev/ttyS2.
    if (const char* env = std::getenv(var.c_str()); env && *env) return env;
    if (port < 1) return {};
    return "/dev/ttyS" + std::to_string(port - 1);
}

void CPortMap::SetDevicePath(int port, const std::string& path) {
    std::lock_guard lock(mapLock());
    paths()[port] = path;
}

void CPortMap::ClearDevicePath(int port) {
    std::lock_guard lock(mapLock());
    paths().erase(port);
}

int CPortMap::ParseDeviceName(const wchar_t* name) {
    if (!name) return 0;
    if (std::towupper(name[0]) != L'C' || std::towupper(name[1]) != L'O' || std::towupper(name[2]) != L'M')
        return 0;
    int port = 0;
    const wchar_t* p = name + 3;
    if (!std::iswdigit(*p)) return 0;
    for (; std::iswdigit(*p); ++p) {
        port = port * 10 + (*p - L'0');
        // Checked at each digit, so a long number cannot overflow: COM256 stops at 25 * 10 + 6.
        if (port > 255) return 0;
    }
    if (*p == L':') ++p;
    return *p == 0 ? port : 0;
}
