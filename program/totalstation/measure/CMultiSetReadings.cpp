/*
 * Reduces shots to face 1, averages them, and turns single readings back to the face they were
 * measured on. ToFaceOne keeps horizontal readings continuous with the first one, so Mean can add
 * them as plain numbers even around north. Finish needs that continuity for the spreads and brings
 * the mean angles into one turn only at the end.
 */
#include "program/totalstation/measure/CMultiSetReadings.h"

#include "shared-library/computation/cogo.h"

#include <cmath>

namespace {

constexpr double kContinuityLimit = 355.0;

bool anglesDefined(const Shot& s) {
    return defined(s.hzCircle) && defined(s.zenith);
}

} // namespace

int CMultiSetReadings::FaceOf(const Shot& shot) {
    return shot.zenith < 180.0 ? 0 : 1;
}

void CMultiSetReadings::ChangeFace(double& hz, double& zenith) {
    hz = rvrs_azm(&hz);
    if (defined(zenith)) zenith = 360.0 - zenith;
}

Shot CMultiSetReadings::ToFaceOne(const Shot& shot, const Shot* first, int* face) {
    Shot reading = shot;
    const int f = FaceOf(shot);
    if (f == 1) ChangeFace(reading.hzCircle, reading.zenith);
    if (face) *face = f;
    if (first) {
        const double d = first->hzCircle - reading.hzCircle;
        if (!defined(first->hzCircle) || !defined(reading.hzCircle)) return reading;
        // With a first reading of 359.99, a reading of 0.01 becomes 360.01 and the mean is 360,
        // not 180. With 0.01 first, 359.99 becomes -0.01.
        if (std::fabs(d) > kContinuityLimit) reading.hzCircle += first->hzCircle > 180.0 ? 360.0 : -360.0;
    }
    return reading;
}

Shot CMultiSetReadings::RestoreFace(const Shot& reading, int face) {
    Shot measured = reading;
    // A reading moved by a whole turn is brought back before the face is reversed.
    measured.hzCircle = normang(measured.hzCircle);
    if (face == 1) ChangeFace(measured.hzCircle, measured.zenith);
    return measured;
}

void CMultiSetReadings::Mean::Add(const Shot& reading) {
    readings_.push_back(reading);
    // The height is not averaged; the last reading added sets it.
    targetHeight_ = reading.targetHgt;
    any_ = true;
    if (anglesDefined(reading)) {
        sum_.hz += reading.hzCircle;
        sum_.zenith += reading.zenith;
        ++angles_;
    }
    if (defined(reading.slopeDist)) {
        sum_.dist += reading.slopeDist;
        ++distances_;
    }
}

void CMultiSetReadings::Mean::Finish(Shot& mean, Shot& spread) const {
    if (any_) mean.targetHgt = targetHeight_;
    mean.hzCircle = angles_ > 0 ? sum_.hz * (1.0 / angles_) : UNDEFINED_VALUE;
    mean.zenith = angles_ > 0 ? sum_.zenith * (1.0 / angles_) : UNDEFINED_VALUE;
    mean.slopeDist = distances_ > 0 ? sum_.dist / distances_ : UNDEFINED_VALUE;
    Values squares{0, 0, 0};
    for (const Shot& r : readings_) {
        if (anglesDefined(r)) {
            squares.hz += (mean.hzCircle - r.hzCircle) * (mean.hzCircle - r.hzCircle);
            squares.zenith += (mean.zenith - r.zenith) * (mean.zenith - r.zenith);
        }
        if (defined(r.slopeDist))
            squares.dist += (mean.slopeDist - r.slopeDist) * (mean.slopeDist - r.slopeDist);
    }
    if (angles_ > 0) {
        spread.hzCircle = std::sqrt(squares.hz * (1.0 / angles_));
        spread.zenith = std::sqrt(squares.zenith * (1.0 / angles_));
    }
    if (distances_ > 0) spread.slopeDist = std::sqrt(squares.dist / distances_);
    // This must follow the squares: a mean of 360 turned to 0 earlier would lie a full turn from
    // its readings.
    if (defined(mean.hzCircle)) mean.hzCircle = normang(mean.hzCircle);
    if (defined(mean.zenith)) mean.zenith = normang(mean.zenith);
}
