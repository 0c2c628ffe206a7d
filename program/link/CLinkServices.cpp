/*
 * Supplies the defaults that need real work: sockets, the program's folder and host paths.
 * Current() reads an atomic pointer, so threads may ask while Install() changes it. The installed
 * object is not owned here and must outlive its use.
 */
#include "program/link/CLinkServices.h"

#include "platform/net/SocketLayer.h"
#include "platform/system/DeviceRoot.h"

#include <atomic>
#include <filesystem>

namespace {
std::atomic<CLinkServices*> current{nullptr};
}

int CLinkServices::SocketsStartup() {
    return CSocketLayer::Startup();
}

int CLinkServices::SocketsCleanup() {
    return CSocketLayer::Cleanup();
}

std::string CLinkServices::GetProgramFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link to the running program cannot be read, the answer is an empty string.
    return ec ? std::string() : exe.parent_path().string();
}

std::string CLinkServices::ToHostPath(const CString& path) {
    // Device paths ("\TraceGNSS.txt") live under the device root; a host path is taken as it is.
    if (path.IsEmpty() || path[0] != L'\\') return path.utf8();
    const auto host = DeviceRoot::ToHost(path.view());
    return host ? host->string() : std::string();
}

CLinkServices& CLinkServices::Current() {
    static CLinkServices defaults;
    CLinkServices* s = current.load();
    return s ? *s : defaults;
}

void CLinkServices::Install(CLinkServices* services) {
    current = services;
}
