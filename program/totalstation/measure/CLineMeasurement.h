#pragma once
// A line measurement mode's dialog as the measurement controller runs it: it takes the measuring
// bar's observations row by row and runs modally between measurements.
#include "platform/system/Types.h"

class Pnt;
class Shot;

class CLineMeasurement {
public:
    // Modal results: measure the current row, cancel the mode, pick a point in the map.
    static constexpr INT_PTR kMeasure = 1;
    static constexpr INT_PTR kCancel = 2;
    static constexpr INT_PTR kPickPoint = 3;

    virtual ~CLineMeasurement() = default;
    // reset 1 forgets every observation. Otherwise the observation goes into the current row; a
    // point picked in the map (null: none) is the third point of the perpendicular point; with
    // neither the current row steps back so that a return without measuring keeps it selected.
    virtual void AddObservation(const Shot* shot, const Pnt* picked, int reset) = 0;
    virtual INT_PTR RunModal() = 0;
};
