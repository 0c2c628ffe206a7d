#pragma once
// What the map's tool bars ask of the subsystems above the map: the zoom history of the
// application's view, the road stakeout's line pick, the measurement controller's set-up and the
// total-station driver's orientation.
#include "program/map/CMapBarServices.h"

class AppMapBarServices : public CMapBarServices {
public:
    // The previous view walks back the zoom history the application's view keeps.
    void RestoreZoomHistory() override;
    int IsRoadLinePick() override;
    // The measurement controller's set-up in force; an absent point stays undefined.
    int GetSetupPoints(Pnt& station, Pnt& backsight) override;
    int GetStationPnt(Pnt& station) override;
    int IsOriented() override;
};
