#include "program/geodesy/CRTCMInterpolation.h"

namespace {

constexpr int kNodes = 16;
constexpr double kLeastArea = 0.0000001;

int rowOf(double n, double cn, double sn) {
    if (n <= cn - 0.5 * sn) return 2;
    if (n <= cn + 0.5 * sn) return 1;
    if (n <= cn + 1.5 * sn) return 0;
    return -1;
}

int columnOf(double e, double ce, double se) {
    if (e <= ce - 0.5 * se) return 0;
    if (e <= ce + 0.5 * se) return 1;
    if (e <= ce + 1.5 * se) return 2;
    return -1;
}

} // namespace

void CRTCMInterpolation::SetGrid(double centreEast, double centreNorth, double spacingEast,
                                 double spacingNorth) {
    m_centreEast = centreEast;
    m_centreNorth = centreNorth;
    m_spacingEast = spacingEast;
    m_spacingNorth = spacingNorth;
}

int CRTCMInterpolation::FindCell(double e, double n) const {
    if (e < m_centreEast - 1.5 * m_spacingEast || n < m_centreNorth - 1.5 * m_spacingNorth) return 0;
    const int row = rowOf(n, m_centreNorth, m_spacingNorth);
    const int column = columnOf(e, m_centreEast, m_spacingEast);
    if (row < 0 || column < 0) return 0;
    return 3 * row + column + 1;
}

bool CRTCMInterpolation::GetCellBounds(int cell, Bounds& bounds) const {
    if (cell < 1 || cell > 9) return false;
    const int row = (cell - 1) / 3;
    const int column = (cell - 1) % 3;
    bounds.west = nodeEast(column);
    bounds.east = nodeEast(column + 1);
    bounds.upper = nodeNorth(row);
    bounds.lower = nodeNorth(row + 1);
    return true;
}

double CRTCMInterpolation::Quadratic(double t, double y0, double y1, double y2) {
    return y0 + t * (y1 - y0) + t * (t - 1) / 2 * ((y2 - y1) - (y1 - y0));
}

bool CRTCMInterpolation::Bilinear(double e, double n, const std::vector<double>& z, double& value) const {
    if (z.size() != kNodes) return false;
    const int cell = FindCell(e, n);
    Bounds b;
    if (!GetCellBounds(cell, b)) return false;
    const int row = (cell - 1) / 3;
    const int column = (cell - 1) % 3;
    const double upperWest = z[4 * row + column];
    const double upperEast = z[4 * row + column + 1];
    const double lowerWest = z[4 * (row + 1) + column];
    const double lowerEast = z[4 * (row + 1) + column + 1];
    const double area = (b.upper - b.lower) * (b.east - b.west);
    if (area > -kLeastArea && area < kLeastArea) return false;
    value = (lowerWest * (b.east - e) * (b.upper - n) + lowerEast * (e - b.west) * (b.upper - n) +
             upperWest * (b.east - e) * (n - b.lower) + upperEast * (e - b.west) * (n - b.lower)) /
            area;
    return true;
}

bool CRTCMInterpolation::Biquadratic(double e, double n, const std::vector<double>& z, double& value) const {
    if (z.size() != kNodes) return false;
    const int cell = FindCell(e, n);
    if (cell == 0) return false;
    // The 3 x 3 block of nodes around the cell, kept inside the grid.
    const int firstRow = cell <= 4 ? 0 : 1;
    const int firstColumn = cell == 1 || cell == 2 || cell == 4 || cell == 7 ? 0 : 1;
    const double t = (e - nodeEast(firstColumn)) / m_spacingEast;
    const double u = (n - nodeNorth(firstRow + 2)) / m_spacingNorth;
    double q[3];
    for (int i = 0; i < 3; ++i) {
        const int row = firstRow + 2 - i; // lowest first
        q[i] = Quadratic(t, z[4 * row + firstColumn], z[4 * row + firstColumn + 1],
                         z[4 * row + firstColumn + 2]);
    }
    value = Quadratic(u, q[0], q[1], q[2]);
    return true;
}

bool CRTCMInterpolation::Bicubic(double e, double n, const std::vector<double>& z, double& value) const {
    if (z.size() != kNodes || FindCell(e, n) != 5) return false;
    const double f00 = z[9], f10 = z[10], f01 = z[5], f11 = z[6];
    const double fx00 = (4 * z[10] - z[11] - 3 * z[9]) / 2;
    const double fy00 = (4 * z[5] - z[1] - 3 * z[9]) / 2;
    const double fxy00 = (z[6] + z[12] - z[4] - z[14]) / 4;
    const double fx10 = (3 * z[10] - 4 * z[9] + z[8]) / 2;
    const double fy10 = (4 * z[6] - z[2] - 3 * z[10]) / 2;
    const double fxy10 = (z[7] + z[13] - z[5] - z[15]) / 4;
    const double fx01 = (4 * z[6] - z[7] - 3 * z[5]) / 2;
    const double fy01 = (3 * z[5] - 4 * z[9] + z[13]) / 2;
    const double fxy01 = (z[2] + z[8] - z[0] - z[10]) / 4;
    const double fx11 = (3 * z[6] - 4 * z[5] + z[4]) / 2;
    const double fy11 = (3 * z[6] - 4 * z[10] + z[14]) / 2;
    const double fxy11 = (z[3] + z[9] - z[1] - z[11]) / 4;

    double a[4][4];
    a[0][0] = f00;
    a[1][0] = fx00;
    a[2][0] = -3 * f00 + 3 * f10 - 2 * fx00 - fx10;
    a[3][0] = 2 * f00 - 2 * f10 + fx00 + fx10;
    a[0][1] = fy00;
    a[1][1] = fxy00;
    a[2][1] = -3 * fy00 + 3 * fy10 - 2 * fxy00 - fxy10;
    a[3][1] = 2 * fy00 - 2 * fy10 + fxy00 + fxy10;
    a[0][2] = -3 * f00 + 3 * f01 - 2 * fy00 - fy01;
    a[1][2] = -3 * fx00 + 3 * fx01 - 2 * fxy00 - fxy01;
    a[2][2] = 9 * (f00 - f10 - f01 + f11) + 6 * fx00 + 3 * fx10 - 6 * fx01 - 3 * fx11 + 6 * fy00 - 6 * fy10 +
              3 * fy01 - 3 * fy11 + 4 * fxy00 + 2 * fxy10 + 2 * fxy01 + fxy11;
    a[3][2] = 6 * (-f00 + f10 + f01 - f11) - 3 * fx00 - 3 * fx10 + 3 * fx01 + 3 * fx11 - 4 * fy00 + 4 * fy10 -
              2 * fy01 + 2 * fy11 - 2 * fxy00 - 2 * fxy10 - fxy01 - fxy11;
    a[0][3] = 2 * f00 - 2 * f01 + fy00 + fy01;
    a[1][3] = 2 * fx00 - 2 * fx01 + fxy00 + fxy01;
    a[2][3] = 6 * (-f00 + f10 + f01 - f11) - 4 * fx00 - 2 * fx10 + 4 * fx01 + 2 * fx11 - 3 * fy00 + 3 * fy10 -
              3 * fy01 + 3 * fy11 - 2 * fxy00 - fxy10 - 2 * fxy01 - fxy11;
    a[3][3] = 4 * (f00 - f10 - f01 + f11) + 2 * fx00 + 2 * fx10 - 2 * fx01 - 2 * fx11 + 2 * fy00 - 2 * fy10 +
              2 * fy01 - 2 * fy11 + fxy00 + fxy10 + fxy01 + fxy11;

    const double x = (e - (m_centreEast - 0.5 * m_spacingEast)) / m_spacingEast;
    const double y = (n - (m_centreNorth - 0.5 * m_spacingNorth)) / m_spacingNorth;
    double sum = 0, xi = 1;
    for (int i = 0; i < 4; ++i, xi *= x) {
        double yj = 1;
        for (int j = 0; j < 4; ++j, yj *= y)
            sum += a[i][j] * xi * yj;
    }
    value = sum;
    return true;
}

bool CRTCMInterpolation::Interpolate(int method, double e, double n, const std::vector<double>& values,
                                     double& value) const {
    switch (method) {
    case 0:
        return Bilinear(e, n, values, value);
    case 1:
        return Biquadratic(e, n, values, value);
    case 2:
        return Bicubic(e, n, values, value);
    default:
        return false;
    }
}
