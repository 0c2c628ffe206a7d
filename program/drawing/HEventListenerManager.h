#pragma once
// The listeners of one kind of event, highest priority first (equal priorities in the order added).
#include "program/drawing/HEventListener.h"

#include <functional>
#include <vector>

class HEventListenerManager {
public:
    void AddListener(HEventListener* listener, int priority = 0);
    void RemoveListener(HEventListener* listener);
    int GetCount() const { return static_cast<int>(listeners_.size()); }
    // Calls each listener until one answers HEventListener::kConsumed; answers that, else 0.
    int Dispatch(const std::function<int(HEventListener&)>& call) const;

private:
    struct Entry {
        HEventListener* listener;
        int priority;
    };
    std::vector<Entry> listeners_;
};
