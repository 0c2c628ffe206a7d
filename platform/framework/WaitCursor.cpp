/*
 * Keeps the nesting count in one atomic, which End never takes below zero.
 */
#include "platform/framework/WaitCursor.h"

#include <atomic>

namespace {
std::atomic<int> depth{0};
}

void WaitCursor::Begin() {
    ++depth;
}

void WaitCursor::End() {
    int d = depth.load();
    // A failed exchange reloads d, so the test against 0 runs again on the fresh value.
    while (d > 0 && !depth.compare_exchange_weak(d, d - 1)) {
    }
}

int WaitCursor::Depth() {
    return depth;
}
