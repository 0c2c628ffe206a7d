#pragma once
// The seven-parameter Helmert transformation of WGS84 positions, entered by the user: small-angle
// rotations in the coordinate-frame convention applied to geocentric coordinates. Translations in
// metres, rotations in decimal degrees, Scale a fraction (the factor applied is 1 + Scale). The
// inverse negates every parameter; it is not an exact inversion.
class CTransHelmert {
public:
    CTransHelmert() = default;
    virtual ~CTransHelmert() = default;
    CTransHelmert(const CTransHelmert&) = default;
    CTransHelmert& operator=(const CTransHelmert&) = default;

    void Reset() { *this = CTransHelmert(); }
    void Copy(const CTransHelmert* source);
    // Transforms latitude, longitude (degrees) and ellipsoidal height (metres) in place: kDone,
    // or kConversionFailed (the position is unchanged when the first conversion failed).
    int Apply(double& latitude, double& longitude, double& height, int inverse) const;

    double Tx = 0.0;
    double Ty = 0.0;
    double Tz = 0.0;
    double Rx = 0.0;
    double Ry = 0.0;
    double Rz = 0.0;
    double Scale = 0.0;
};
