#include "program/gnss/drivers/G2InternetCalls.h"

#include <atomic>

namespace {

G2InternetCalls& defaults() {
    static G2InternetCalls calls;
    return calls;
}

std::atomic<G2InternetCalls*> installed{nullptr};

} // namespace

G2InternetCalls& G2InternetCalls::Get() {
    G2InternetCalls* calls = installed.load();
    return calls ? *calls : defaults();
}

void G2InternetCalls::Set(G2InternetCalls* calls) {
    installed.store(calls);
}
