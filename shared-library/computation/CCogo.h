#pragma once
// Plane and space geometry on raw coordinates (x easting, y northing, z elevation). Azimuths are
// degrees clockwise from north, math angles degrees counter-clockwise from the x axis, and the
// vertical angle is a zenith angle (0 straight up, 90 level).

class Pnt;

class CCogo {
public:
    CCogo() = default;
    CCogo(const CCogo&) = default;
    CCogo& operator=(const CCogo&) = default;
    virtual ~CCogo() = default;

    static double ConvertAzimuthToMathAngle(double azimuth);
    // The angle in [0, 360), within the class tolerance.
    static double NormalizeAngle(double angle);
    static unsigned DetermineQuadrant(double azimuth);
    // The unit vector of the azimuth; written only when both outputs are given.
    static void ConvertAzimuthToVector(double azimuth, double* x, double* y);
    static void ConvertToVASD(double horizontal, double heightDiff, double* verticalAngle, double* slopeDist);
    static void Traverse2D(double x, double y, double azimuth, double distance, double* xOut, double* yOut);
    static void Traverse3D(double x, double y, double z, double azimuth, double verticalAngle,
                           double slopeDist, double* xOut, double* yOut, double* zOut);
    // Writes only the end's coordinates; a null end does nothing.
    static void Traverse3D(const Pnt& start, double azimuth, double verticalAngle, double slopeDist,
                           Pnt* end);
    static double Inverse2D(double x1, double y1, double x2, double y2);
    static double Inverse2D(const Pnt& p1, const Pnt& p2);
    static double Inverse3D(double x1, double y1, double z1, double x2, double y2, double z2);
    static double Inverse3D(const Pnt& p1, const Pnt& p2);
    static double ComputeVerticalAngle(double x1, double y1, double z1, double x2, double y2, double z2);
    // 1 when point 3 lies clearly left of the directed line from point 1 to point 2.
    static int IsLeft(double x1, double y1, double x2, double y2, double x3, double y3);
};
