#pragma once
// The map's side of the GNSS manager's published position: subscribed to the manager once, it
// takes each position on the driver's monitor thread and moves the map's position arrow to its
// grid position (project length unit, metres per second, degrees) on the user-interface thread
// (NDCView::UpdateArrowFromGnss). A position without a solution or without a grid position leaves
// the arrow where it is. Positions still on their way when the track goes are dropped.
#include "program/gnssdata/G2PositionSubscriber.h"

#include <functional>
#include <memory>

class NDCView;

class NDCGnssTrack : public G2PositionSubscriber {
public:
    // view gives the map view on the user-interface thread, null while there is none.
    explicit NDCGnssTrack(std::function<NDCView*()> view);

    // Monitor thread.
    void OnPublishedPosition(const G2Data& data) override;
    // Positions handed to the map view since the track was made (user-interface thread).
    int PositionsShown() const;

private:
    struct Shared {
        std::function<NDCView*()> view;
        int shown = 0;
    };
    std::shared_ptr<Shared> shared_;
};
