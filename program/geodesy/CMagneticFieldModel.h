#pragma once
// The main geomagnetic field model that turns compass headings into true ones: the spherical-
// harmonic synthesis of the International Geomagnetic Reference Field at a geodetic (WGS84)
// position, with the coefficients and their validity read from a table in the resources
// ("geodesy/IGRF14.txt"). The table fixes the epoch, the first year no longer covered and the
// degree; the secular variation extrapolates linearly from the epoch.
#include <filesystem>
#include <vector>

class CMagneticFieldModel {
public:
    static constexpr int kValid = 0;
    static constexpr int kOutsideModel = 1; // the date is not covered (or no table could be read)
    static constexpr int kUndetermined = 2; // at a geographic or magnetic pole

    // Reads the table from the resource folder.
    CMagneticFieldModel();
    explicit CMagneticFieldModel(const std::filesystem::path& table);

    // Year (-1 when the fix has none), month 1..12, day; latitude and longitude in degrees,
    // height above the ellipsoid in metres. Declination east positive and its annual change in
    // degrees (per year); the outputs stay as they were for status 1. Returns the status.
    int GetDeclination(int year, int month, int day, double latitude, double longitude, double height,
                       double& declination, double& annualChange);

    bool IsLoaded() const { return !m_value.empty(); }
    int FirstYear() const { return m_firstYear; }
    int EndYear() const { return m_endYear; }
    int Status() const { return m_status; }
    // The decimal year the model uses for a calendar date: the share of the year gone by at the
    // start of the day (1 January gives the year itself).
    static double DecimalYear(int year, int month, int day);

private:
    struct Field {
        double x = 0, y = 0, z = 0, h = 0, f = 0, d = 0, i = 0;
    };
    bool load(const std::filesystem::path& table);
    Field synthesise(double t, double latitude, double longitude, double heightKm) const;

    int m_status = kValid;
    int m_firstYear = 0;
    int m_endYear = 0;
    int m_degree = 0;
    double m_epoch = 0;
    // g(1,0), g(1,1), h(1,1), g(2,0), ... in the published order.
    std::vector<double> m_value;
    std::vector<double> m_secular;
};
