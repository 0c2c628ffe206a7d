#include "outside/plmap/ProjDefinition.h"

#include "outside/plmap/DictionaryFile.h"

#include <array>
#include <charconv>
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
};

constexpr Unit kUnits[] = {
    {"METER", " +units=m", 1.0},     {"METRE", " +units=m", 1.0}, {"FOOT", " +units=us-ft", 1200.0 / 3937.0},
    {"IFOOT", " +units=ft", 0.3048}, {"DEGREE", "", 1.0},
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

} // namespace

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
