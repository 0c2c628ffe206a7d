#pragma once
// The observations of one point and their plain and weighted means, spread and residuals. An
// averager bound to no point serves an ad-hoc average of several project points.
#include "program/points/CCoordAv_Point.h"

#include <memory>
#include <vector>

class CgPoint;
struct RawAverage;

class CCoordAverager {
public:
    explicit CCoordAverager(CgPoint* point = nullptr) : point_(point) {}
    CCoordAverager(const CCoordAverager& other);
    CCoordAverager& operator=(const CCoordAverager& other);
    virtual ~CCoordAverager();

    CgPoint* GetPoint() const { return point_; }
    // 0 without a bound point; else 1 and the name, when asked.
    int GetPointName(CString* name) const;
    int GetCount() const { return int(observations_.size()); }
    CCoordAv_Point* GetObservation(int index) const;
    Pnt* GetObservationPnt(int index) const;
    int IsObservationUsed(int index) const;
    void SetObservationUsed(int index, int used);
    // An observation equal to one held is not added twice: the held one comes back unchanged.
    CCoordAv_Point* AddObservation(const Pnt& point, int used, int sourceType, const CString& timeStamp);

    // Both give the number of observations that entered; the coordinates stay undefined for 0.
    int ComputeMean(Pnt* result) const;
    // Weights are the inverse standard deviations per coordinate, normalised to a sum of 1.
    int ComputeWeightedMean(Pnt* result) const;
    // The population deviation (divided by n) about the given mean.
    int ComputeStdDev(const Pnt& mean, double* north, double* east, double* elevation) const;
    // Easting: ground distance from the mean, northing: azimuth from the mean, elevation: mean
    // minus observation. 0 with undefined coordinates when no residual is formed.
    int ComputeResidual(const Pnt& mean, int index, Pnt* result) const;

    int GetWeighted() const { return weighted_; }
    void SetWeighted(int weighted) { weighted_ = weighted; }
    // The method in effect: the weighted flag when every observation is a GNSS one, else 0.
    int IsComplete() const;

    // The averager as the raw file's averaging notes describe it.
    void Describe(RawAverage* average) const;

private:
    bool takesPart(int index) const;
    void finishMean(Pnt* result) const;

    CgPoint* point_ = nullptr; // not owned
    int weighted_ = 0;
    std::vector<std::unique_ptr<CCoordAv_Point>> observations_;
};
