#include "platform/net/SocketLayer.h"

#include <atomic>
#include <csignal>

namespace {
std::atomic<int> users{0};
}

int CSocketLayer::Startup() {
    // A peer that goes away must give an error on send, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    ++users;
    return 1;
}

int CSocketLayer::Cleanup() {
    int n = users.load();
    while (n > 0)
        if (users.compare_exchange_weak(n, n - 1)) return 1;
    return 0;
}

int CSocketLayer::Users() {
    return users.load();
}
