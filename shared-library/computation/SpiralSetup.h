#pragma once
// One transition spiral (clothoid, arc definition of the degree of curve) completed into a
// symmetric spiral-arc-spiral: its set-ups, the point at a distance and offset, and the inverse.
// Lengths are ground distances, angles degrees; a positive offset is right of travel.
#include "shared-library/computation/Pnt.h"

class SpiralSetup {
public:
    enum State { None = 0, Curve = 1, EntrySpiral = 2, ExitSpiral = 3 };

    // Each set-up replaces the previous one; a failed set-up leaves state None and returns 0.
    int calcFromDesignPars(const Pnt* pi, double backAz, double aheadAz, double D, double Ls);
    // The spiral angle and tangents follow from the clothoid through TS and SC, at any angle.
    int calcFromPnts(const Pnt* ts, const Pnt* sc, const Pnt* centre, const Pnt* cs, const Pnt* st);
    // 2 entry spiral, 3 exit spiral, 0 rejected.
    int calcFromLxmlParams(const Pnt* start, const Pnt* spiralPi, const Pnt* end, double length,
                           int startInfinite, double radiusStart, int endInfinite, double radiusEnd,
                           int clockwise, int clothoid);

    // 2 Ls + Lc, or the undefined value (also written to the outputs) without a set-up.
    double getLengths(double* spiralLength, double* arcLength) const;
    // The point of a single LandXML spiral (state 2 or 3) at a distance and offset.
    int xy(double along, double offset, Pnt* out) const;
    // The point at `along` from the TS (entry 1) or from the CS (entry 0).
    int pntAlong(int entry, double along, double offset, Pnt* out) const;
    // The inverse of pntAlong: 1 on the spiral; 0 with the values written for a point before
    // the TS or beyond the ST; 0 with nothing written when the search fails.
    int distAlongAndOff(int entry, const Pnt* point, double* along, double* offset) const;

    // The clothoid at distance s from its tangent end, where the tangent has turned by phi
    // (radians): x along the tangent, y off it, from the series summed to full precision.
    static void seriesXY(double s, double phi, double* x, double* y);

    State state() const { return state_; }
    double spiralLength() const { return Ls_; }
    double arcLength() const { return Lc_; }
    double radius() const { return R_; }
    double thetaS() const { return thetaS_; }
    double delta() const { return delta_; }
    int dir() const { return dir_; }
    const Pnt& TS() const { return ts_; }
    const Pnt& SC() const { return sc_; }
    const Pnt& CS() const { return cs_; }
    const Pnt& ST() const { return st_; }
    const Pnt& centre() const { return centre_; }
    const Pnt& PI() const { return pi_; }
    double backAz() const { return backAz_; }
    double aheadAz() const { return aheadAz_; }

private:
    void calcDelta();
    void storePoints(const Pnt* ts, const Pnt* sc, const Pnt* centre, const Pnt* cs, const Pnt* st);

    State state_ = None;
    Pnt ts_, sc_, cs_, st_, centre_, pi_;
    double backAz_ = 0.0;
    double aheadAz_ = 0.0;
    double D_ = 0.0;
    double R_ = 0.0;
    double Ls_ = 0.0;
    double thetaS_ = 0.0;
    double delta_ = 0.0;
    int dir_ = 1;
    double Lc_ = 0.0;
};
