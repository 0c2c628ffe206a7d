#pragma once
// Least-squares resection: the position of an occupied station from observations of known project
// points, by the horizontal angles between the directions to them and, where measured, by the
// distances. A closed-form approximation (the best-conditioned three angles, or two distances)
// starts at most 20 iterations of a weighted adjustment of easting and northing; when that
// fails, the next-best three angles start it again. A successful computation also
// gives the station's precision, its mean elevation and one residual per observation. Every
// change of the observations, their flags or the instrument height is followed by a new Compute;
// nothing is kept between computations but the results.
//
// Units: circle readings, zenith angles and angle residuals in decimal degrees; coordinates,
// distances, heights and residuals in the project's length unit; undefined values -99999999.0.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

#include <list>
#include <memory>
#include <vector>

class CgPoint;

// One observation of a known point.
struct structResectionObs {
    int m_gridRow = -1;
    CgPoint* m_point = nullptr; // the point store's, never freed here
    CString m_pointId;
    double m_easting = UNDEFINED_VALUE;
    double m_northing = UNDEFINED_VALUE;
    double m_elevation = UNDEFINED_VALUE;
    Shot m_shot;
    int m_backsight = 0;
    int m_usePosition = 1;
    int m_useElevation = 1;
    double m_angleResidual = UNDEFINED_VALUE;
    double m_distanceResidual = UNDEFINED_VALUE;
    double m_heightResidual = UNDEFINED_VALUE;

    int HasDistance() const { return defined(m_shot.slopeDist) ? 1 : 0; }
};

class CResection {
public:
    // The messages of a computation.
    static constexpr UINT kTextTooFewEquations = 15055;
    static constexpr UINT kTextSingular = 15056;
    static constexpr UINT kTextNoConvergence = 15057;
    static constexpr UINT kTextSolved = 15058;
    static constexpr UINT kTextNoApproximation = 15027;
    static constexpr int kMaxIterations = 20;

    CResection() = default;
    virtual ~CResection() = default;
    CResection(const CResection&) = delete;
    CResection& operator=(const CResection&) = delete;

    // Appends an observation of the point (non-null) with the point's current name and
    // coordinates; the first one of the list is the backsight.
    void AddObservation(CgPoint* point, const Shot& shot);
    // The list emptied; results, message and instrument height stay.
    void Clear();
    int GetCount() const { return int(m_observations.size()); }
    // All observations in list order; null at the end.
    structResectionObs* GetFirst();
    structResectionObs* GetNext();
    // One used observation (either flag) per distinct project point, in list order.
    structResectionObs* GetFirstPoint();
    structResectionObs* GetNextPoint();
    structResectionObs* GetBacksightObservation();
    // The computed station, without id or description.
    void GetStationPnt(Pnt& out) const;
    void ResetGridRows();
    void ClearBacksightFlags();
    CString GetMessage() const { return m_message; }
    // 1 solved, 0 failed (the message says why); the same value stays in m_solved.
    int Compute();

    int m_solved = 0;
    CString m_message;
    double m_easting = 0.0;
    double m_northing = 0.0;
    double m_elevation = 0.0;
    double m_precisionEasting = 0.0;
    double m_precisionNorthing = 0.0;
    double m_instrumentHeight = 0.0;

private:
    using List = std::list<std::unique_ptr<structResectionObs>>;
    structResectionObs* atCursor();
    structResectionObs* nextDistinctPoint();
    struct Start {
        double east;
        double north;
    };
    // Starts of the adjustment, the most promising first; none when no approximation exists.
    std::vector<Start> approximations() const;
    std::vector<Start> approximationsByAngles() const;
    int approximateByDistances(double& east, double& north) const;
    int fail(UINT text);
    void computeElevation();
    void computeResiduals();

    List m_observations;
    List::iterator m_cursor = m_observations.end();
};
