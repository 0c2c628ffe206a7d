#include "program/geodesy/CMagneticFieldModel.h"

#include "platform/resources/ResourceLibrary.h"
#include "shared-library/computation/AngleConstants.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace {

constexpr int kMaxDegree = 13;
constexpr double kReferenceRadiusKm = 6371.2;
// WGS84 semi-axes squared in km^2, to two decimals as the reference synthesis takes them.
constexpr double kA2 = 40680631.59;
constexpr double kB2 = 40408299.98;
constexpr double kPoleLatitude = 89.999;
constexpr double kLeastField = 0.0001;
constexpr double kLeastHorizontal = 100.0; // nT; below it the compass has no useful heading
const double kUndefined = std::numeric_limits<double>::quiet_NaN();

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

CMagneticFieldModel::CMagneticFieldModel()
    : CMagneticFieldModel(ResourceLibrary::Instance().Folder() / "geodesy" / "IGRF14.txt") {}

CMagneticFieldModel::CMagneticFieldModel(const std::filesystem::path& table) {
    if (!load(table)) {
        m_value.clear();
        m_secular.clear();
    }
}

// A table is taken whole or not at all: header lines, then for each degree g(n,0) and the pairs
// g(n,m), h(n,m) in order, up to a complete degree.
bool CMagneticFieldModel::load(const std::filesystem::path& table) {
    std::ifstream in(table);
    if (!in) return false;
    double end = 0;
    int n = 1, m = 0;
    char expected = 'g';
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string word;
        if (!(fields >> word) || word[0] == '#') continue;
        if (word == "epoch" || word == "end") {
            double year = 0;
            if (!(fields >> year) || !std::isfinite(year)) return false;
            (word == "epoch" ? m_epoch : end) = year;
            continue;
        }
        int degree = 0, order = 0;
        double value = 0, secular = 0;
        if (word.size() != 1 || word[0] != expected || !(fields >> degree >> order >> value >> secular))
            return false;
        if (degree != n || order != m || n > kMaxDegree || !std::isfinite(value) || !std::isfinite(secular))
            return false;
        m_value.push_back(value);
        m_secular.push_back(secular);
        if (expected == 'g' && m > 0) {
            expected = 'h';
        } else if (m == n) {
            ++n;
            m = 0;
            expected = 'g';
        } else {
            ++m;
            expected = 'g';
        }
    }
    m_degree = n - 1;
    const bool complete = m == 0 && expected == 'g' && m_degree >= 1;
    if (!complete || m_value.size() != static_cast<std::size_t>(m_degree * (m_degree + 2))) return false;
    if (!(end > m_epoch) || m_epoch < 1900 || end > 2200) return false;
    m_firstYear = static_cast<int>(std::ceil(m_epoch));
    m_endYear = static_cast<int>(std::ceil(end));
    return true;
}

double CMagneticFieldModel::DecimalYear(int year, int month, int day) {
    static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int leap = isLeap(year) ? 1 : 0;
    const int index = month < 1 ? 0 : (month > 12 ? 11 : month - 1);
    const int leapDay = index >= 2 ? leap : 0;
    // The days gone by at midnight, so that 1 January is the year itself.
    return year + static_cast<double>(kDaysBefore[index] + leapDay + day - 1) / (365 + leap);
}

CMagneticFieldModel::Field CMagneticFieldModel::synthesise(double t, double latitude, double longitude,
                                                           double heightKm) const {
    // Coefficients at t.
    double gh[kMaxDegree * (kMaxDegree + 2)];
    const std::size_t count = m_value.size();
    for (std::size_t k = 0; k < count; ++k)
        gh[k] = m_value[k] + (t - m_epoch) * m_secular[k];

    if (90.0 - latitude < 0.001) latitude = kPoleLatitude;
    if (latitude + 90.0 < 0.001) latitude = -kPoleLatitude;
    const double colatitude = (90.0 - latitude) * angles::kRadiansPerDegree;
    double ct = std::cos(colatitude);
    double st = std::sin(colatitude);
    const double lon = longitude * angles::kRadiansPerDegree;

    // Geodetic to geocentric: radius and the rotation between the two verticals.
    const double one = kA2 * st * st;
    const double two = kB2 * ct * ct;
    const double three = one + two;
    const double rho = std::sqrt(three);
    const double r = std::sqrt(heightKm * (heightKm + 2.0 * rho) + (kA2 * one + kB2 * two) / three);
    const double cd = (heightKm + rho) / r;
    const double sd = (kA2 - kB2) / rho * ct * st / r;
    const double ctGeodetic = ct;
    ct = ct * cd - st * sd;
    st = st * cd + ctGeodetic * sd;

    // Schmidt quasi-normalised Legendre functions p and their derivatives q, degree by degree.
    constexpr int kTerms = (kMaxDegree + 1) * (kMaxDegree + 2) / 2;
    double p[kTerms + 1] = {}, q[kTerms + 1] = {};
    double cl[kMaxDegree + 1] = {}, sl[kMaxDegree + 1] = {};
    cl[1] = std::cos(lon);
    sl[1] = std::sin(lon);
    p[1] = 1.0;
    p[3] = st;
    q[1] = 0.0;
    q[3] = ct;

    const double ratio = kReferenceRadiusKm / r;
    double rr = ratio * ratio;
    double x = 0, y = 0, z = 0;
    int l = 0, n = 0, m = 1;
    const int terms = (m_degree + 1) * (m_degree + 2) / 2;
    for (int k = 2; k <= terms; ++k) {
        if (n < m) {
            m = 0;
            ++n;
            rr *= ratio;
        }
        const double fn = n, fm = m, gn = n - 1;
        if (m != n) {
            const double gmm = fm * fm;
            const double a = std::sqrt(fn * fn - gmm);
            const double b = std::sqrt(gn * gn - gmm) / a;
            const double c = (fn + gn) / a;
            const int i = k - n;
            const int j = i - n + 1;
            p[k] = c * ct * p[i] - b * p[j];
            q[k] = c * (ct * q[i] - st * p[i]) - b * q[j];
        } else if (k != 3) {
            const double a = std::sqrt(1.0 - 0.5 / fm);
            const int j = k - n - 1;
            p[k] = a * st * p[j];
            q[k] = a * (st * q[j] + ct * p[j]);
            cl[m] = cl[m - 1] * cl[1] - sl[m - 1] * sl[1];
            sl[m] = sl[m - 1] * cl[1] + cl[m - 1] * sl[1];
        }
        const double g = gh[l] * rr;
        if (m == 0) {
            x += g * q[k];
            z -= (fn + 1.0) * g * p[k];
            l += 1;
        } else {
            const double h = gh[l + 1] * rr;
            const double gc = g * cl[m] + h * sl[m];
            x += gc * q[k];
            z -= (fn + 1.0) * gc * p[k];
            if (st == 0.0)
                y += (g * sl[m] - h * cl[m]) * q[k] * ct;
            else
                y += (g * sl[m] - h * cl[m]) * fm * p[k] / st;
            l += 2;
        }
        ++m;
    }

    // Back to the geodetic frame.
    Field field;
    field.x = x * cd + z * sd;
    field.z = z * cd - x * sd;
    field.y = y;
    field.h = std::sqrt(field.x * field.x + field.y * field.y);
    field.f = std::sqrt(field.h * field.h + field.z * field.z);
    field.d = field.i = kUndefined;
    if (field.f < kLeastField) return field;
    field.i = std::atan2(field.z, field.h);
    if (field.h < kLeastField) return field;
    field.d = field.h + field.x < kLeastField ? angles::kPi : 2.0 * std::atan2(field.y, field.h + field.x);
    return field;
}

int CMagneticFieldModel::GetDeclination(int year, int month, int day, double latitude, double longitude,
                                        double height, double& declination, double& annualChange) {
    m_status = kValid;
    if (!IsLoaded() || year < m_firstYear || year >= m_endYear) return m_status = kOutsideModel;
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || !std::isfinite(height) ||
        std::fabs(latitude) > 90)
        return m_status = kUndetermined;

    const double t = DecimalYear(year, month, day);
    const Field now = synthesise(t, latitude, longitude, height * 0.001);
    const Field later = synthesise(t + 1.0, latitude, longitude, height * 0.001);

    double change = (later.d - now.d) * angles::kDegreesPerRadian;
    if (change > 180.0) change -= 360.0;
    if (change <= -180.0) change += 360.0;
    double value = now.d * angles::kDegreesPerRadian;
    if (now.h < kLeastHorizontal) {
        value = change = kUndefined;
        m_status = kUndetermined;
    }
    if (90.0 - std::fabs(latitude) <= 0.001) m_status = kUndetermined;
    declination = value;
    annualChange = change;
    return m_status;
}
