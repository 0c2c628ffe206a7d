#include "program/ui/CLinkServices.h"

#include "platform/net/SocketLayer.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<CLinkServices*> current{nullptr};
}

int CLinkServices::SocketsStartup() {
    return CSocketLayer::Startup();
}

int CLinkServices::SocketsCleanup() {
    return CSocketLayer::Cleanup();
}

std::string CLinkServices::ToHostPath(const CString& path) {
    std::string host = path.utf8();
    const bool device = !host.empty() && host[0] == '\\';
    for (char& c : host)
        if (c == '\\') c = '/';
    if (!device) return host;
    const char* root = std::getenv("PL_DEVICE_ROOT");
    return std::string(root && *root ? root : "device") + host;
}

CLinkServices& CLinkServices::Get() {
    static CLinkServices defaults;
    CLinkServices* s = current.load();
    return s ? *s : defaults;
}

void CLinkServices::Set(CLinkServices* services) {
    current = services;
}
