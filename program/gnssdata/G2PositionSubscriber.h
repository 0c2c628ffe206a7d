#pragma once
// What shows the GNSS manager's published position, subscribed to the manager once
// (G2::Subscribe): the map's position arrow. The manager tells it each position that reaches the
// screens (the fan-out's throttle applied, only while a receiver is connected), on the driver's
// monitor thread; a subscriber that draws hands the position to the user-interface thread itself.
class G2Data;

class G2PositionSubscriber {
public:
    virtual ~G2PositionSubscriber() = default;
    // The published record; valid only for the call.
    virtual void OnPublishedPosition(const G2Data& data) = 0;
};
