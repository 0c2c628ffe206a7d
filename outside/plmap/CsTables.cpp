// The projection and datum-method tables, key names and the definition check.
#include "outside/plmap/CsMap.h"
#include "outside/plmap/DictionaryFile.h"
#include "outside/plmap/ProjDefinition.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// The projections and what PROJ makes of each code's fields (P1 to P3 the first three projection
// parameters, lon/lat the origin, k the scale reduction, x/y the false origin):
//   3 tmerc lon_0=P1 lat_0=lat k_0=k           4 aea lat_1=P1 lat_2=P2 lon_0 lat_0
//   5, 1285 omerc lonc=P1 lat_0=P2 alpha=P3 k_0 6 eqc lon_0=P1 lat_ts=P2 lat_0
//   7 aeqd lon_0 lat_0 (azimuth P1 must be 0)   11 laea lon_0 lat_0 (azimuth P1 must be 0)
//   13 cass lon_0 lat_0                        17 mill lon_0
//   20 stere on the pole of lat's sign, lat_ts=P1 lon_0, no false origin
//   22 poly lon_0=P1 lat_0                     23 robin lon_0
//   24 ortho lon_0 lat_0                       33 sterea lon_0 lat_0 k_0
//   34 stere lon_0 lat_0 (a pole) k_0          36 lcc lat_1=lat lon_0 lat_0 k_0
//   37 lcc lat_1=P1 lat_2=P2 lon_0 lat_0       44 utm zone=P1, P2 +1 north / -1 south
//   47 krovak alpha=P1 (co-latitude of the cone axis) pm=P2 (the meridian lon counts from)
//      lon_0 lat_0 k; P3 the pseudo standard parallel, which PROJ holds at 78.5
//   49 merc lon_0=P1 k_0
const cs_Prjtab_ cs_Prjtab[] = {
    {"LL", 1, "Geographic (longitude and latitude)", 1},
    {"TM", 3, "Transverse Mercator", 1},
    {"ALBER", 4, "Albers equal-area conic", 1},
    {"HOM1UV", 5, "Oblique Mercator, one point and azimuth (variant)", 1},
    {"EDCYL", 6, "Equidistant cylindrical", 1},
    {"AZMED", 7, "Azimuthal equidistant", 1},
    {"AZMEA", 11, "Lambert azimuthal equal-area", 1},
    {"CASSINI", 13, "Cassini-Soldner", 1},
    {"MILLER", 17, "Miller cylindrical", 1},
    {"PSTEREO_SL", 20, "Polar stereographic, standard latitude", 1},
    {"PLYCN", 22, "American polyconic", 1},
    {"ROBINSON", 23, "Robinson", 1},
    {"ORTHO", 24, "Orthographic", 1},
    {"OSTEREO", 33, "Oblique stereographic", 1},
    {"PSTEREO", 34, "Polar stereographic", 1},
    {"LM1SP", 36, "Lambert conformal conic, one standard parallel", 1},
    {"LM2SP", 37, "Lambert conformal conic, two standard parallels", 1},
    {"UTM", 44, "Universal Transverse Mercator", 1},
    {"KROVAK", 47, "Krovak oblique conformal conic", 1},
    {"MRCATK", 49, "Mercator with scale reduction", 1},
    {"OBLQM", 1285, "Oblique Mercator, one point and azimuth", 1},
    {"", 0, "", 0},
};

const cs_DtTypeT_ cs_DtTypeT[] = {
    {"MOLODENSKY", cs_DTCTYP_MOLO},    {"BURSAWOLF", cs_DTCTYP_BURSA},
    {"7PARAMETER", cs_DTCTYP_7PARM},   {"3PARAMETER", cs_DTCTYP_3PARM},
    {"6PARAMETER", cs_DTCTYP_6PARM},   {"4PARAMETER", cs_DTCTYP_4PARM},
    {"MOLOBADEKAS", cs_DTCTYP_MOLBDK}, {"", 0},
};

int CS_nampp(const char* key) {
    if (!key) return -1;
    const std::size_t length = strnlen(key, cs_KEYNM_DEF);
    if (length == 0 || length >= std::size_t(cs_KEYNM_DEF)) return -1;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        const bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             std::strchr("_-.:$", c) != nullptr;
        if (!allowed) return -1;
    }
    return 0;
}

namespace {

bool isLatitude(double value) {
    return std::isfinite(value) && value >= -90.0 && value <= 90.0;
}
bool isLongitude(double value) {
    return std::isfinite(value) && value >= -180.0 && value <= 180.0;
}

// The checks of one projection's own parameters.
void checkProjection(short code, const cs_Csdef_& s, std::vector<int>& errors) {
    const auto require = [&](bool ok, int number) {
        if (!ok) errors.push_back(number);
    };
    switch (code) {
    case 44:
        require(s.prj_prm1 >= 1 && s.prj_prm1 <= 60 && std::floor(s.prj_prm1) == s.prj_prm1, cs_CHK_UTM_ZONE);
        require(s.prj_prm2 == 1.0 || s.prj_prm2 == -1.0, cs_CHK_HEMISPHERE);
        return;
    case 37:
    case 4:
        require(isLatitude(s.prj_prm1) && isLatitude(s.prj_prm2), cs_CHK_STD_PARALLELS);
        require(s.prj_prm1 != s.prj_prm2 && s.prj_prm1 != -s.prj_prm2, cs_CHK_PARALLELS_EQUAL);
        break;
    case 5:
    case 1285:
        require(isLongitude(s.prj_prm1), cs_CHK_ORG_LNG);
        require(isLatitude(s.prj_prm2), cs_CHK_ORG_LAT);
        require(std::isfinite(s.prj_prm3) && s.prj_prm3 > -360.0 && s.prj_prm3 < 360.0, cs_CHK_AZIMUTH);
        break;
    case 3:
    case 22:
        require(isLongitude(s.prj_prm1), cs_CHK_ORG_LNG);
        break;
    case 6:
    case 20:
        require(isLatitude(code == 6 ? s.prj_prm2 : s.prj_prm1), cs_CHK_STD_PARALLELS);
        break;
    case 7:
    case 11:
        require(s.prj_prm1 == 0.0, cs_CHK_AZIMUTH_UNUSED);
        break;
    case 34:
        require(std::fabs(s.org_lat) == 90.0, cs_CHK_POLE_LAT);
        break;
    case 47:
        require(std::isfinite(s.prj_prm1) && s.prj_prm1 > 0.0 && s.prj_prm1 < 90.0, cs_CHK_CONE_AXIS);
        require(isLongitude(s.prj_prm2), cs_CHK_ORG_LNG);
        require(s.prj_prm3 == 0.0 || s.prj_prm3 == 78.5, cs_CHK_PSEUDO_PARALLEL);
        break;
    default:
        break;
    }
    require(isLongitude(s.org_lng), cs_CHK_ORG_LNG);
    require(isLatitude(s.org_lat), cs_CHK_ORG_LAT);
    const bool usesScale = code == 3 || code == 33 || code == 34 || code == 36 || code == 47 || code == 49 ||
                           code == 5 || code == 1285;
    if (usesScale) require(s.scl_red > 0.5 && s.scl_red < 2.0, cs_CHK_SCALE_RED);
}

bool isSupportedMethod(short method) {
    switch (method) {
    case cs_DTCTYP_NONE:
    case cs_DTCTYP_MOLO:
    case cs_DTCTYP_BURSA:
    case cs_DTCTYP_7PARM:
    case cs_DTCTYP_3PARM:
    case cs_DTCTYP_6PARM:
    case cs_DTCTYP_4PARM:
    case cs_DTCTYP_MOLBDK:
        return true;
    default:
        return false;
    }
}

void checkEllipsoid(const cs_Eldef_* ellipsoid, std::vector<int>& errors) {
    if (!ellipsoid)
        errors.push_back(cs_CHK_ELLIPSOID);
    else if (!(ellipsoid->e_rad > 0 && ellipsoid->p_rad > 0 && ellipsoid->p_rad <= ellipsoid->e_rad))
        errors.push_back(cs_CHK_ELL_SHAPE);
}

void checkDatum(const cs_Csdef_& s, std::vector<int>& errors) {
    cs_Dtdef_* datum = CS_dtdef(s.dat_knm);
    if (!datum) {
        errors.push_back(cs_CHK_DATUM);
        return;
    }
    cs_Eldef_* ellipsoid = CS_eldef(datum->ell_knm);
    checkEllipsoid(ellipsoid, errors);
    CS_free(ellipsoid);
    CS_free(datum);
}

int report(const std::vector<int>& found, int* errors, int size) {
    for (int i = 0; errors && i < size && i < int(found.size()); ++i)
        errors[i] = found[std::size_t(i)];
    return int(found.size());
}

// The checks of the system record alone: key, projection and its parameters, unit.
std::vector<int> checkSystem(const cs_Csdef_& s) {
    std::vector<int> found;
    if (CS_nampp(s.key_nm) == -1) found.push_back(cs_CHK_KEY);
    const short code = plmap::ProjectionCodeOf(s.prj_knm);
    if (s.proj[0] == '\0') {
        if (code == 0)
            found.push_back(cs_CHK_PROJECTION);
        else
            checkProjection(code, s, found);
        const std::string unit = plmap::UpperKey(s.unit);
        const bool unitKnown = code == 1
                                   ? unit == "DEGREE"
                                   : unit == "METER" || unit == "METRE" || unit == "FOOT" || unit == "IFOOT";
        if (!unitKnown) found.push_back(cs_CHK_UNIT);
    }
    return found;
}

} // namespace

int CS_cschk(const cs_Csdef_* definition, int flags, int* errors, int size) {
    if (!definition) return 0;
    const cs_Csdef_ s = plmap::Terminated(*definition);
    std::vector<int> found = checkSystem(s);
    if (flags & cs_CSCHK_DATUM) checkDatum(s, found);
    return report(found, errors, size);
}

int CS_cschkRecords(const cs_Csdef_* definition, const cs_Dtdef_* datum, const cs_Eldef_* ellipsoid,
                    int* errors, int size) {
    if (!definition) return 0;
    std::vector<int> found = checkSystem(plmap::Terminated(*definition));
    if (datum && !isSupportedMethod(datum->to84_via)) found.push_back(cs_CHK_DATUM_METHOD);
    checkEllipsoid(ellipsoid, found);
    return report(found, errors, size);
}
