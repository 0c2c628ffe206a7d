#pragma once
// The design elevation of a road at a station and offset: the cross section of its template there
// when the road is staked by its template, else its vertical profile at the station. Stations are
// the alignment's internal stations, offsets positive to the right, lengths in the project unit.
class AlignmentQV;

class RoadDesignElevation {
public:
    // Why a road has no design elevation at a place.
    enum Missing { kFound = 0, kNoProfile, kOffProfile, kOffTemplate };
    // kFound with the elevation; otherwise the elevation is left as it is.
    static Missing At(AlignmentQV& road, double station, double offset, double* elevation);
};
