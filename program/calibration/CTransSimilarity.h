#pragma once
// The horizontal similarity (rotation, scale, translation about an origin) with an inclined
// vertical plane, fitted by least squares to control point pairs. Source grid X east, Y north,
// Z elevation; lengths in metres, angles in decimal degrees. A positive Rotation turns the source
// grid clockwise onto the local grid.
#include "program/calibration/CTransControl.h"

class CTransScale;

class CTransSimilarity {
public:
    CTransSimilarity() { Reset(0); }
    virtual ~CTransSimilarity() = default;
    CTransSimilarity(const CTransSimilarity&) = default;
    CTransSimilarity& operator=(const CTransSimilarity&) = default;

    // Calculate 1; mode 1 holds scale and origin (total-station matching), any other mode solves
    // them; CalculateSlope 0; parameters as ResetParameters.
    void Reset(int mode);
    // Identity parameters; the four flags stay.
    void ResetParameters();
    void Copy(const CTransSimilarity* source);
    // Applies the similarity and the plane to X, Y, Z (project length unit, in place); a given
    // scale model multiplies the scale by its combined factor. An undefined Z stays undefined.
    int Apply(double& x, double& y, double& z, const CTransScale* scale) const;
    // Fits the parameters to the list's pairs when Calculate is 1 and the list is not empty:
    // kDone (also when there was nothing to do); kBusy when the engine was busy (parameters then
    // identity); kNotFitted when the horizontal pairs cannot determine the similarity (all at one
    // source position, or no convergence), with the previous parameters kept.
    int Fit(const CTransControl& list);

    int Calculate = 1;
    int CalculateScale = 1;
    // Not saved: 1 puts the origin at the centroid of the horizontal pairs.
    int CalculateOrigin = 1;
    int CalculateSlope = 0;
    double OriginX = 0.0;
    double OriginY = 0.0;
    double TransX = 0.0;
    double TransY = 0.0;
    double Rotation = 0.0;
    double Scale = 1.0;
    double TransZ = 0.0;
    double SlopeX = 0.0;
    double SlopeY = 0.0;

private:
    struct Source;
    void fitVertical(const Source* sources, int count);
    bool fitHorizontal(const Source* sources, int count);
};
