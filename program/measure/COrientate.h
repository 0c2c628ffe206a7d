#pragma once
// One station set-up of a conventional instrument, and the working record of a set-up in
// progress. Both are plain values, copied whole; the project points they point to belong to the
// point store and are never deleted through a set-up.
//
// Units: azimuths and circle readings in decimal degrees clockwise from north, the instrument
// height and distances in the project's length unit.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

class CgPoint;

class COrientate {
public:
    COrientate() = default;
    COrientate(const COrientate&) = default;
    COrientate& operator=(const COrientate&) = default;
    virtual ~COrientate() = default;

    // Both points null and the three flags 0; the azimuth, the shot, the height and the copies stay.
    void Reset();
    // The project point with exactly this id; an empty or unknown id sets none.
    void SetStationPoint(const CString& id);
    void SetBacksightPoint(const CString& id);
    // The copy of the point refreshed from the project point; null without a point. Valid until
    // the next call.
    Pnt* GetStationPnt();
    Pnt* GetBacksightPnt();
    // For the total-station, demo and Disto instrument types only: 1 when the point is set and its
    // id is the given one, ignoring case.
    int IsStationPoint(const CString& id) const;
    int IsBacksightPoint(const CString& id) const;
    // With both points set, the backsight azimuth becomes their direction in the project's
    // direction convention; otherwise nothing changes.
    void UpdateOrientation();
    // The backsight's circle reading as face one reads it, in [0, 360): a face-two reading turned
    // by 180 degrees. Every direction from the set-up goes from this reading.
    double GetBacksightCircle() const;
    // The azimuth that a circle reading of 0 points to, in [0, 360): the backsight azimuth less
    // the backsight's face-one circle reading.
    double GetOrientationCorrection() const;
    // The shot's circle reading as face one would read it: turned by 180 degrees when the zenith
    // angle is above 180 (face two); not brought into [0, 360).
    static double FaceOneCircle(const Shot& shot);
    // 1 when the station, orientation and height are set and, for requireBacksight exactly 1,
    // the backsight is observed; the azimuth is brought up to date first.
    int IsComplete(int requireBacksight);

    CgPoint* m_station = nullptr;
    CgPoint* m_backsight = nullptr;
    Pnt m_stationPnt;
    Pnt m_backsightPnt;
    double m_backsightAzimuth = 0.0;
    Shot m_backsightShot;
    double m_instrumentHeight = 0.0;
    int m_orientationSet = 0;
    int m_backsightObserved = 0;
    int m_heightSet = 0;
};

// A set-up in progress: the set-up, how the circle is set when it is applied, and the checks
// computed from the backsight observation.
struct structOrientate {
    // What applying the set-up does to the instrument's horizontal circle.
    static constexpr int kCircleToAzimuth = 0;
    static constexpr int kCircleToZero = 1;
    static constexpr int kCircleLeft = 2;

    int m_backsightByAzimuth = 0;
    COrientate m_orientate;
    int m_circleMode = kCircleLeft;
    double m_gridDistance = UNDEFINED_VALUE;
    double m_distanceDiff = 0.0;
    double m_backsightElevation = UNDEFINED_VALUE;
    double m_elevationDiff = UNDEFINED_VALUE;
    double m_verticalDiff = UNDEFINED_VALUE;
    int m_fromTraverse = 0;
    int m_storeReciprocal = 0;
    Shot m_reciprocalShot;
    double m_circleReading = 0.0;
};
