/*
 * Keeps listeners sorted as they are added, so that a dispatch simply walks the list until one
 * consumes the event.
 */
#include "program/drawing/HEventListenerManager.h"

#include <algorithm>

void HEventListenerManager::AddListener(HEventListener* listener, int priority) {
    if (!listener) return;
    // Holds each listener once; adding it again moves it to the new priority.
    RemoveListener(listener);
    // Strictly lower, so 5 added to 9, 5, 1 lands after the existing 5.
    const auto at = std::find_if(listeners_.begin(), listeners_.end(),
                                 [priority](const Entry& e) { return e.priority < priority; });
    listeners_.insert(at, {listener, priority});
}

void HEventListenerManager::RemoveListener(HEventListener* listener) {
    std::erase_if(listeners_, [listener](const Entry& e) { return e.listener == listener; });
}

int HEventListenerManager::Dispatch(const std::function<int(HEventListener&)>& call) const {
    // A copy: a listener may remove itself while it handles the event.
    const auto listeners = listeners_;
    for (const Entry& e : listeners)
        if (call(*e.listener) == HEventListener::kConsumed) return HEventListener::kConsumed;
    return 0;
}
