#pragma once
// The scale model of one reference point: the combined grid and elevation factor there, which
// turns grid distances into ground distances at the point's height. Not fitted; computed from the
// reference position. The first Apply after a Reset caches the point's grid position.
class CTransScale {
public:
    CTransScale() = default;
    virtual ~CTransScale() = default;
    CTransScale(const CTransScale&) = default;
    CTransScale& operator=(const CTransScale&) = default;

    void Reset() { *this = CTransScale(); }
    void Copy(const CTransScale* source);
    // ScaleElev and ScaleGrid from the reference position: kDone, or kBusy with the previous
    // factors kept when the engine was busy or has no factor there.
    int Compute();
    // Scales X and Y (project length unit, in place) about the reference point: kDone, or kBusy
    // with the point unchanged when the reference point's grid position could not be had.
    int Apply(double& x, double& y, double& z);
    double Combined() const { return ScaleElev * ScaleGrid; }

    // 0 after a reset, 2 set by the one-point calibration; saved, not interpreted here.
    int Method = 0;
    double ScaleGrid = 1.0;
    double ScaleElev = 1.0;
    double Latitude = 0.0;
    double Longitude = 0.0;
    double Height = 0.0;
    int OriginReady = 0;
    double GridX = 0.0;
    double GridY = 0.0;
    double GridZ = 0.0;
};
