#include "outside/plmap/ProjDefinition.h"

#include "outside/plmap/DictionaryFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace plmap {
namespace {

constexpr double kArcSecondToRadian = 3.14159265358979323846 / (180.0 * 3600.0);

std::string number(double value) {
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

std::string param(const char* name, double value) {
    return std::string(" +") + name + "=" + number(value);
}

// The definition holds its false origin in its own unit; PROJ takes it in metres.
std::string falseOrigin(const cs_Csdef_& s, double metresPerUnit) {
    return param("x_0", s.x_off * metresPerUnit) + param("y_0", s.y_off * metresPerUnit);
}

// The projection part of a user definition; empty when the code has no PROJ form.
std::string projectionText(short code, const cs_Csdef_& s, double metresPerUnit) {
    const std::string origin = param("lon_0", s.org_lng) + param("lat_0", s.org_lat);
    const std::string offsets = falseOrigin(s, metresPerUnit);
    switch (code) {
    case 1:
        return "+proj=longlat";
    case 3:
        return "+proj=tmerc" + param("lon_0", s.prj_prm1) + param("lat_0", s.org_lat) +
               param("k_0", s.scl_red) + offsets;
    case 4:
        return "+proj=aea" + param("lat_1", s.prj_prm1) + param("lat_2", s.prj_prm2) + origin + offsets;
    case 5:
    case 1285:
        return "+proj=omerc" + param("lonc", s.prj_prm1) + param("lat_0", s.prj_prm2) +
               param("alpha", s.prj_prm3) + param("k_0", s.scl_red) + offsets;
    case 6:
        return "+proj=eqc" + param("lon_0", s.prj_prm1) + param("lat_ts", s.prj_prm2) +
               param("lat_0", s.org_lat) + offsets;
    case 7:
        return "+proj=aeqd" + origin + offsets;
    case 11:
        return "+proj=laea" + origin + offsets;
    case 13:
        return "+proj=cass" + origin + offsets;
    case 17:
        return "+proj=mill" + param("lon_0", s.org_lng) + offsets;
    case 20:
        return "+proj=stere" + param("lat_0", s.org_lat >= 0 ? 90.0 : -90.0) + param("lat_ts", s.prj_prm1) +
               param("lon_0", s.org_lng);
    case 22:
        return "+proj=poly" + param("lon_0", s.prj_prm1) + param("lat_0", s.org_lat) + offsets;
    case 23:
        return "+proj=robin" + param("lon_0", s.org_lng) + offsets;
    case 24:
        return "+proj=ortho" + origin + offsets;
    case 33:
        return "+proj=sterea" + origin + param("k_0", s.scl_red) + offsets;
    case 34:
        return "+proj=stere" + origin + param("k_0", s.scl_red) + offsets;
    case 36:
        return "+proj=lcc" + param("lat_1", s.org_lat) + origin + param("k_0", s.scl_red) + offsets;
    case 37:
        return "+proj=lcc" + param("lat_1", s.prj_prm1) + param("lat_2", s.prj_prm2) + origin + offsets;
    case 44:
        return "+proj=utm" + param("zone", s.prj_prm1) + (s.prj_prm2 < 0 ? " +south" : "");
    case 47:
        return "+proj=krovak" + origin + param("alpha", s.prj_prm1) + param("pm", s.prj_prm2) +
               param("k", s.scl_red) + offsets;
    case 49:
        return "+proj=merc" + param("lon_0", s.prj_prm1) + param("k_0", s.scl_red) + offsets;
    default:
        return std::string();
    }
}

struct Unit {
    const char* name;
    const char* proj; // PROJ's +units
    double metres;    // metres per unit
    double database;  // metres per unit of PROJ's database, which its systems' axes give
};

constexpr Unit kUnits[] = {
    {"METER", " +units=m", 1.0, 1.0},
    {"METRE", " +units=m", 1.0, 1.0},
    {"FOOT", " +units=us-ft", 1200.0 / 3937.0, 0.30480060960121924},
    {"IFOOT", " +units=ft", 0.3048, 0.3048},
    {"DEGREE", "", 1.0, 1.0},
};

// Null for a unit PROJ is not given.
const Unit* unitOf(const char* name) {
    const std::string upper = UpperKey(name);
    for (const Unit& unit : kUnits)
        if (upper == unit.name) return &unit;
    return nullptr;
}

// The shift to WGS84 as PROJ's seven towgs84 values; false for an unknown method.
bool shiftOf(const cs_Dtdef_& d, std::array<double, 7>& p) {
    p = {d.delta_X, d.delta_Y, d.delta_Z, d.rot_X, d.rot_Y, d.rot_Z, d.bwscale};
    switch (d.to84_via) {
    case cs_DTCTYP_NONE:
        p = {};
        return true;
    case cs_DTCTYP_MOLO:
    case cs_DTCTYP_3PARM:
        p[3] = p[4] = p[5] = p[6] = 0;
        return true;
    case cs_DTCTYP_BURSA:
    case cs_DTCTYP_7PARM:
        return true;
    case cs_DTCTYP_6PARM:
        p[6] = 0;
        return true;
    case cs_DTCTYP_4PARM:
        p[3] = p[4] = p[5] = 0;
        return true;
    case cs_DTCTYP_MOLBDK: {
        const double rx = d.rot_X * kArcSecondToRadian, ry = d.rot_Y * kArcSecondToRadian;
        const double rz = d.rot_Z * kArcSecondToRadian, m = 1.0 + d.bwscale * 1e-6;
        const double px = d.rotpt_X, py = d.rotpt_Y, pz = d.rotpt_Z;
        p[0] += px - m * (px - rz * py + ry * pz);
        p[1] += py - m * (rz * px + py - rx * pz);
        p[2] += pz - m * (-ry * px + rx * py + pz);
        return true;
    }
    default:
        return false;
    }
}

constexpr double kRadian = 3.14159265358979323846 / 180.0;
constexpr double kHalfPi = 3.14159265358979323846 / 2.0;
constexpr double kParallelsApart = 1e-10;           // radians: PROJ's least |lat_1 + lat_2| of a cone
constexpr double kObliqueTolerance = 1e-7;          // radians: the oblique Mercator's least angle from a pole
constexpr double kSineTolerance = 1.00000000000001; // PROJ's allowance of a sine above 1

// What of a user definition's text PROJ's set-up checks, in degrees where angles.
struct ProjParameters {
    double lat0 = 0;
    bool cone = false; // lat_1 and lat_2 (the one-parallel cone takes lat_1 for both)
    double lat1 = 0, lat2 = 0;
    bool scaled = false;
    double k = 1;
    bool cosineTs = false; // lat_ts must have a positive cosine (equidistant cylindrical)
    double latTs = 0;
    bool poleOrigin = true; // an origin on a pole is taken
};

ProjParameters parametersOf(short code, const cs_Csdef_& s) {
    ProjParameters p;
    p.k = s.scl_red;
    switch (code) {
    case 3:
    case 7:
    case 11:
    case 13:
    case 22:
    case 24:
    case 33:
    case 34:
        p.lat0 = s.org_lat;
        p.scaled = code == 3 || code == 33 || code == 34;
        break;
    case 4:
        p.lat0 = s.org_lat, p.cone = true, p.lat1 = s.prj_prm1, p.lat2 = s.prj_prm2;
        break;
    case 37:
        p.lat0 = s.org_lat, p.cone = true, p.lat1 = s.prj_prm1, p.lat2 = s.prj_prm2;
        break;
    case 36:
        p.lat0 = s.org_lat, p.cone = true, p.lat1 = p.lat2 = s.org_lat, p.scaled = true;
        break;
    case 5:
    case 1285:
        p.lat0 = s.prj_prm2, p.scaled = true, p.poleOrigin = false;
        break;
    case 6:
        p.lat0 = s.org_lat, p.cosineTs = true, p.latTs = s.prj_prm2;
        break;
    case 47:
        p.lat0 = s.org_lat, p.scaled = true;
        break;
    case 49:
        p.scaled = true;
        break;
    default:
        break;
    }
    return p;
}

bool beyondPole(double degrees) {
    return std::fabs(degrees * kRadian) > kHalfPi;
}

// The values the text gives PROJ: all of them finite.
bool finiteValues(const cs_Csdef_& s) {
    for (double value :
         {s.prj_prm1, s.prj_prm2, s.prj_prm3, s.org_lng, s.org_lat, s.x_off, s.y_off, s.scl_red})
        if (!std::isfinite(value)) return false;
    return true;
}

// A latitude on a pole, or an azimuth across the meridian.
bool atRightAngle(double degrees, double tolerance) {
    return std::fabs(std::fabs(degrees * kRadian) - kHalfPi) <= tolerance;
}

// Whether the oblique Mercator's centre line reaches its azimuth from the origin, as PROJ sets it
// up: the sines of the initial line's azimuth and of the centre's longitude offset lie within 1
// (and PROJ's rounding allowance).
bool obliqueCentreUsable(const cs_Csdef_& s, const cs_Eldef_& ellipsoid) {
    const double es = 1.0 - (ellipsoid.p_rad * ellipsoid.p_rad) / (ellipsoid.e_rad * ellipsoid.e_rad);
    const double oneEs = 1.0 - es, com = std::sqrt(oneEs);
    const double phi0 = s.prj_prm2 * kRadian, alpha = s.prj_prm3 * kRadian;
    double d = 1.0, f = 1.0;
    if (std::fabs(phi0) > kParallelsApart) {
        const double sinPhi = std::sin(phi0), cosPhi = std::cos(phi0);
        const double con = 1.0 - es * sinPhi * sinPhi;
        double b = cosPhi * cosPhi;
        b = std::sqrt(1.0 + es * b * b / oneEs);
        d = b * com / (cosPhi * std::sqrt(con));
        f = d * d - 1.0;
        if (f <= 0.0)
            f = 0.0;
        else
            f = phi0 < 0.0 ? -std::sqrt(f) : std::sqrt(f);
        f += d;
    }
    const double sinGamma = std::sin(alpha) / d;
    if (std::fabs(sinGamma) > kSineTolerance) return false;
    const double gamma = std::asin(std::clamp(sinGamma, -1.0, 1.0));
    return std::fabs(0.5 * (f - 1.0 / f) * std::tan(gamma)) <= kSineTolerance;
}

// The reason PROJ refuses the projection's parameters, null when it takes them.
const char* projectionProblem(short code, const cs_Csdef_& s, const cs_Eldef_& ellipsoid) {
    if (!finiteValues(s)) return "a parameter is not a number";
    const ProjParameters p = parametersOf(code, s);
    if (beyondPole(p.lat0)) return "the origin latitude lies beyond a pole";
    if (p.scaled && !(p.k > 0)) return "the scale factor is not positive";
    if (p.cone && (beyondPole(p.lat1) || beyondPole(p.lat2))) return "a standard parallel lies beyond a pole";
    if (p.cone && std::fabs(p.lat1 * kRadian + p.lat2 * kRadian) < kParallelsApart)
        return "the standard parallels are opposite";
    if (p.cosineTs && !(std::cos(p.latTs * kRadian) > 0)) return "the latitude of true scale is not valid";
    const bool lambert = code == 36 || code == 37;
    if (lambert && (atRightAngle(p.lat1, kParallelsApart) || atRightAngle(p.lat2, kParallelsApart)))
        return "a standard parallel lies on a pole";
    // The Krovak cone takes the north pole for its origin, not the south.
    const bool poleRefused = code == 47 ? p.lat0 < 0 && atRightAngle(p.lat0, kParallelsApart)
                                        : !p.poleOrigin && atRightAngle(p.lat0, kObliqueTolerance);
    if (poleRefused) return "the origin latitude lies on a pole";
    if ((code == 5 || code == 1285) && !obliqueCentreUsable(s, ellipsoid))
        return "the azimuth does not cross the centre line";
    if (code == 44) {
        if (!(s.prj_prm1 >= 1 && s.prj_prm1 <= 60 && std::floor(s.prj_prm1) == s.prj_prm1))
            return "the UTM zone is not valid";
        if (ellipsoid.e_rad == ellipsoid.p_rad) return "UTM needs an ellipsoid, not a sphere";
    }
    return nullptr;
}

} // namespace

bool ParametersUsable(const cs_Csdef_& system, const cs_Eldef_& ellipsoid, std::string& error) {
    const char* problem = projectionProblem(ProjectionCodeOf(system.prj_knm), system, ellipsoid);
    if (!problem) return true;
    error = std::string(system.key_nm, strnlen(system.key_nm, sizeof system.key_nm)) + ": " + problem + ".";
    return false;
}

double MetresPerUnitOf(const cs_Csdef_& system) {
    if (ProjectionCodeOf(system.prj_knm) == 1) return 1.0;
    const Unit* unit = unitOf(system.unit);
    if (!unit) return 1.0;
    return system.proj[0] ? unit->database : unit->metres;
}

short ProjectionCodeOf(const char* keyName) {
    for (const cs_Prjtab_* entry = cs_Prjtab; entry->end != 0; ++entry)
        if (UpperKey(entry->key_nm) == UpperKey(keyName)) return short(entry->code);
    return 0;
}

bool ProjTextOf(const cs_Csdef_& system, const cs_Dtdef_& datum, const cs_Eldef_& ellipsoid,
                std::string& text, std::string& error) {
    const std::string key(system.key_nm, strnlen(system.key_nm, sizeof system.key_nm));
    if (system.proj[0] != '\0') {
        text.assign(system.proj, strnlen(system.proj, sizeof system.proj));
        return true;
    }
    const Unit* unit = unitOf(system.unit);
    if (!unit) {
        error = key + ": the unit \"" + std::string(system.unit) + "\" is not supported.";
        return false;
    }
    const short code = ProjectionCodeOf(system.prj_knm);
    const std::string projection = projectionText(code, system, unit->metres);
    if (projection.empty()) {
        error = key + ": the projection \"" + system.prj_knm + "\" is not supported.";
        return false;
    }
    std::array<double, 7> shift{};
    if (!shiftOf(datum, shift)) {
        error = key + ": the datum method " + std::to_string(datum.to84_via) + " is not supported.";
        return false;
    }
    if (!(ellipsoid.e_rad > 0) || !(ellipsoid.p_rad > 0) || ellipsoid.p_rad > ellipsoid.e_rad) {
        error = key + ": the ellipsoid's axes are not usable.";
        return false;
    }
    text = projection + param("a", ellipsoid.e_rad) + param("b", ellipsoid.p_rad) + " +towgs84=";
    for (std::size_t i = 0; i < shift.size(); ++i)
        text += (i ? "," : "") + number(shift[i]);
    text += code == 1 ? "" : unit->proj;
    text += " +no_defs +type=crs";
    return true;
}

} // namespace plmap
