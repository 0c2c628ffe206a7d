// The projection and datum-method tables, key names and the definition check.
#include "outside/plmap/CsMap.h"
#include "outside/plmap/DictionaryFile.h"
#include "outside/plmap/ProjDefinition.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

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
    default:
        break;
    }
    require(isLongitude(s.org_lng), cs_CHK_ORG_LNG);
    require(isLatitude(s.org_lat), cs_CHK_ORG_LAT);
    const bool usesScale = code == 3 || code == 33 || code == 34 || code == 36 || code == 47 || code == 49 ||
                           code == 5 || code == 1285;
    if (usesScale) require(s.scl_red > 0.5 && s.scl_red < 2.0, cs_CHK_SCALE_RED);
}

void checkDatum(const cs_Csdef_& s, std::vector<int>& errors) {
    cs_Dtdef_* datum = CS_dtdef(s.dat_knm);
    if (!datum) {
        errors.push_back(cs_CHK_DATUM);
        return;
    }
    cs_Eldef_* ellipsoid = CS_eldef(datum->ell_knm);
    if (!ellipsoid)
        errors.push_back(cs_CHK_ELLIPSOID);
    else if (!(ellipsoid->e_rad > 0 && ellipsoid->p_rad > 0 && ellipsoid->p_rad <= ellipsoid->e_rad))
        errors.push_back(cs_CHK_ELL_SHAPE);
    CS_free(ellipsoid);
    CS_free(datum);
}

} // namespace

int CS_cschk(const cs_Csdef_* definition, int flags, int* errors, int size) {
    if (!definition) return 0;
    const cs_Csdef_ s = plmap::Terminated(*definition);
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
    if (flags & cs_CSCHK_DATUM) checkDatum(s, found);
    for (int i = 0; errors && i < size && i < int(found.size()); ++i)
        errors[i] = found[std::size_t(i)];
    return int(found.size());
}
