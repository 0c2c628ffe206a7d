#pragma once
// What every listener of the view is: a listener that returns kConsumed from a handler stops the
// dispatch of that event to the listeners after it.
class HEventListener {
public:
    static constexpr int kConsumed = 999;
    virtual ~HEventListener() = default;
};
