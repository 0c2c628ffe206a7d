#pragma once
// The 4 x 4 residual grid of a broadcast 1023 or 1024 message and its three interpolations. Units
// are the grid's own: arc-seconds of longitude/latitude (1023) or metres of easting/northing
// (1024). Node (r, k) is element 4r + k of a value list: rows from north to south, columns from
// west to east. Cells 1 to 9 run the same way; cell 5 is the centre one. A position on an inner
// boundary belongs to the cell of lesser north or east. Nothing is extrapolated: every operation
// answers false outside its domain.
#include <vector>

class CRTCMInterpolation {
public:
    struct Bounds {
        double west = 0, east = 0, lower = 0, upper = 0;
    };

    virtual ~CRTCMInterpolation() = default;

    void SetGrid(double centreEast, double centreNorth, double spacingEast, double spacingNorth);
    double CentreEast() const { return m_centreEast; }
    double CentreNorth() const { return m_centreNorth; }
    double SpacingEast() const { return m_spacingEast; }
    double SpacingNorth() const { return m_spacingNorth; }

    // 1 to 9, or 0 outside the grid.
    int FindCell(double e, double n) const;
    bool GetCellBounds(int cell, Bounds& bounds) const;
    // The quadratic through y0, y1, y2 at t = 0, 1, 2.
    static double Quadratic(double t, double y0, double y1, double y2);

    bool Bilinear(double e, double n, const std::vector<double>& values, double& value) const;
    bool Biquadratic(double e, double n, const std::vector<double>& values, double& value) const;
    // Only inside the centre cell.
    bool Bicubic(double e, double n, const std::vector<double>& values, double& value) const;
    // By the messages' method indicator: 0 bilinear, 1 biquadratic, 2 bicubic; others fail.
    bool Interpolate(int method, double e, double n, const std::vector<double>& values, double& value) const;

private:
    double nodeNorth(int row) const { return m_centreNorth + (1.5 - row) * m_spacingNorth; }
    double nodeEast(int column) const { return m_centreEast + (column - 1.5) * m_spacingEast; }

    double m_centreEast = 0;
    double m_centreNorth = 0;
    double m_spacingEast = 0;
    double m_spacingNorth = 0;
};
