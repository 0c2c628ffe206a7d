#pragma once
// The record of a multiple-backsight set-up: the listed backsight points with one observation
// each, which of them enter the mean and which one is the designated backsight, the occupied
// point, and the single orientations and residuals of the last computation.
//
// Units: angles and azimuths in decimal degrees (clockwise from north), coordinates and lengths
// in the project's length unit.
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

#include <vector>

struct structMultiBacksight {
    std::vector<Pnt> points;
    std::vector<Shot> shots;
    std::vector<double> orientations;
    std::vector<double> residuals;
    std::vector<int> useFlags;
    std::vector<int> backsightFlags;
    Pnt station;

    // The azimuth from the first position to the second, in [0, 360).
    static double Azimuth(double east1, double north1, double east2, double north2);
    // The distance-weighted mean orientation correction and its standard error over the used
    // points; the orientations and residuals are rebuilt for every point. A face-two reading is
    // turned by 180 degrees as the set-up turns it, and the singles are averaged as differences
    // from the first used one, so the mean is right in every quadrant. 1 when the standard
    // error is not zero. When every used point lies at the station the weights are undefined:
    // the correction is 0, the standard error 0 and the result -1.
    int ComputeOrientation(double* correction, double* standardError);

    // The plane distance from the station to point i.
    double InverseDistance(int i) const;
    // The horizontal distance of shot i; undefined without a slope distance.
    double MeasuredDistance(int i) const;
    // Index of the designated backsight, -1 when none is flagged.
    int BacksightIndex() const;
    // Counts of points, use flags and backsight flags agree.
    bool CountsAgree() const;
    void Clear();
};
