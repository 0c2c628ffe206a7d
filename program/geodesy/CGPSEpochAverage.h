#pragma once
// The weighted least-squares mean of GNSS epochs in a local east/north/up frame. Each epoch is
// one observation of the three local coordinates with its own variances; the normal equations
// are kept as running sums, so every epoch counts exactly once however long the occupation runs.
// The frame is tangent at the first epoch's position and stays there for the occupation.
#include "program/gnssdata/G2DataPosition.h"

class CGPSPosition;

class CGPSEpochAverage {
public:
    void Reset();
    int Count() const { return m_count; }
    // Adds the epoch and writes the mean so far: false (the epoch left out) when the epoch has a
    // zero standard deviation or a conversion fails.
    bool Add(CGPSPosition& engine, const G2DataPosGeod& epoch, G2DataPosGeod& mean);

    // East, north, up of a point against a reference on the ellipsoid (height 0), and back; 1,
    // or 4 when a conversion fails.
    static int GeodeticToLocal(CGPSPosition& engine, double refLatitude, double refLongitude, double latitude,
                               double longitude, double height, double& east, double& north, double& up);
    static int LocalToGeodetic(CGPSPosition& engine, double refLatitude, double refLongitude, double east,
                               double north, double up, double& latitude, double& longitude, double& height);

private:
    int m_count = 0;
    double m_refLatitude = 0, m_refLongitude = 0;
    // Per component (north, east, up): sum of weights, weighted observations and weighted squares.
    double m_sumW[3] = {}, m_sumWl[3] = {}, m_sumWll[3] = {};
};
