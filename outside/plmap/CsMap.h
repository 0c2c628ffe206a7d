#pragma once
// The coordinate-system library's calls by name: dictionaries of systems, datums and ellipsoids,
// set-up blocks, conversions, grid factors and geoid models. Keys are 8-bit text of at most 23
// characters. Results are 0 for success unless a call says otherwise; a failure leaves its number
// and text as the last error (CS_errnum, CS_errmsg).
//
// Distributed definitions come from the catalogue (resources/mapping/Catalogue), each carrying a
// PROJ definition or EPSG code; the user's own definitions live in the dictionary folder's
// "Rad3_Systems", "Rad3_Datums" and "Rad3_Ellipsoids" (see DictionaryFile.h). Conversions run
// through PROJ, whose headers stay inside this library's sources. Every call is safe from any
// thread: one lock guards the library's state (a prepared conversion is for one thread at a time,
// see CS_cnvrtPrepared).
#include <cmath>
#include <cstdint>

inline constexpr int cs_KEYNM_DEF = 24;
inline constexpr int cs_GRPNM_DEF = 24;
inline constexpr int cs_DESC_DEF = 64;
inline constexpr int cs_UNITNM_DEF = 16;

// Error numbers of the last error.
inline constexpr int cs_DICT_VERSION = 106; // a dictionary of a wrong version, or unreadable
inline constexpr int cs_NOT_FOUND = 121;    // no definition with that key
inline constexpr int cs_BAD_KEY = 122;      // a key the dictionaries cannot hold
inline constexpr int cs_DICT_FOLDER = 123;  // the dictionary folder does not exist
inline constexpr int cs_DICT_WRITE = 124;   // a dictionary could not be written
inline constexpr int cs_PROTECTED = 125;    // a distributed definition cannot be changed
inline constexpr int cs_SETUP = 126;        // the system cannot be set up
inline constexpr int cs_CONVERT = 127;      // a conversion failed or gave no finite result
inline constexpr int cs_GEOID = 128;        // a geoid file cannot be read or has no value there

// Definition check flags and numbers (CS_cschk). 201 to 255 name a parameter of the definition.
inline constexpr int cs_CSCHK_DATUM = 4; // also check the datum and ellipsoid named by the system
inline constexpr int cs_CHK_AZIMUTH = 201;
inline constexpr int cs_CHK_AZIMUTH_UNUSED = 202; // a y-axis azimuth the projection cannot take
inline constexpr int cs_CHK_ORG_LAT = 203;
inline constexpr int cs_CHK_ORG_LNG = 205;
inline constexpr int cs_CHK_STD_PARALLELS = 213;
inline constexpr int cs_CHK_PARALLELS_EQUAL = 217;
inline constexpr int cs_CHK_SCALE_RED = 227;
inline constexpr int cs_CHK_PSEUDO_PARALLEL = 240;
inline constexpr int cs_CHK_POLE_LAT = 244; // a polar origin must lie on a pole
inline constexpr int cs_CHK_DATUM_METHOD = 245;
inline constexpr int cs_CHK_KEY = 235;
inline constexpr int cs_CHK_UTM_ZONE = 246;
inline constexpr int cs_CHK_HEMISPHERE = 247;
inline constexpr int cs_CHK_CONE_AXIS = 248; // the Krovak cone axis co-latitude
inline constexpr int cs_CHK_PROJECTION = 250;
inline constexpr int cs_CHK_UNIT = 251;
inline constexpr int cs_CHK_DATUM = 252;
inline constexpr int cs_CHK_ELLIPSOID = 253;
inline constexpr int cs_CHK_ELL_SHAPE = 254;

// Datum transformation methods (to84_via), the names in cs_DtTypeT.
inline constexpr short cs_DTCTYP_NONE = 0;
inline constexpr short cs_DTCTYP_MOLO = 1;
inline constexpr short cs_DTCTYP_BURSA = 3;
inline constexpr short cs_DTCTYP_7PARM = 9;
inline constexpr short cs_DTCTYP_3PARM = 11;
inline constexpr short cs_DTCTYP_6PARM = 12;
inline constexpr short cs_DTCTYP_4PARM = 13;
inline constexpr short cs_DTCTYP_MOLBDK = 29;

struct cs_Eldef_ {
    char key_nm[cs_KEYNM_DEF];
    char group[cs_GRPNM_DEF];
    char name[cs_DESC_DEF];
    char source[cs_DESC_DEF];
    double e_rad; // semi-major axis, metres
    double p_rad; // semi-minor axis, metres
    double flat;
    double ecent;
    char proj[cs_DESC_DEF]; // distributed only: PROJ's name or code of the ellipsoid
};

struct cs_Dtdef_ {
    char key_nm[cs_KEYNM_DEF];
    char ell_knm[cs_KEYNM_DEF];
    char group[cs_GRPNM_DEF];
    char name[cs_DESC_DEF];
    char source[cs_DESC_DEF];
    double delta_X, delta_Y, delta_Z; // metres, to WGS84
    double rot_X, rot_Y, rot_Z;       // arc seconds, position-vector convention
    double bwscale;                   // parts per million
    double rotpt_X, rotpt_Y, rotpt_Z; // rotation point of method 29, metres
    short to84_via;
};

struct cs_Csdef_ {
    char key_nm[cs_KEYNM_DEF];
    char dat_knm[cs_KEYNM_DEF];
    char elp_knm[cs_KEYNM_DEF];
    char prj_knm[cs_KEYNM_DEF];
    char group[cs_GRPNM_DEF];
    char unit[cs_UNITNM_DEF];
    char desc_nm[cs_DESC_DEF];
    char source[cs_DESC_DEF];
    double prj_prm1, prj_prm2, prj_prm3;
    double org_lng, org_lat;
    double x_off, y_off; // false easting and northing, in the system's unit
    double scl_red;
    double ll_min[2], ll_max[2]; // useful range: longitude, latitude in degrees (both 0: none)
    double xy_min[2], xy_max[2]; // useful range on the grid (both 0: from the lon/lat range)
    char proj[2 * cs_DESC_DEF];  // distributed only: "EPSG:n" or a PROJ definition
};

// The datum part of a set-up block.
struct cs_Datum_ {
    char key_nm[cs_KEYNM_DEF];
    char ell_knm[cs_KEYNM_DEF];
    char dt_name[cs_DESC_DEF]; // the datum's description
    char el_name[cs_DESC_DEF]; // the ellipsoid's description
    short to84_via;
};

// hasRange of a block whose useful range on the grid is made from its lon/lat range (or PROJ's
// area of use) at the first CS_xychk.
inline constexpr int cs_RANGE_ON_CHECK = 2;

// A system set up with its datum and ellipsoid from the dictionaries; its PROJ objects are made
// by the first conversion that needs them.
struct cs_Csprm_ {
    cs_Csdef_ csdef;
    cs_Datum_ datum;
    short prj_code;
    double xy_min[2], xy_max[2]; // useful range on the grid, in the system's unit (hasRange 1)
    int hasRange;                // 0 none, 1 xy_min/xy_max, cs_RANGE_ON_CHECK
    double unit_scl;             // metres per unit of the grid's x and y (1 for a geographic system)
};

struct cs_Csgrplst_ {
    char key_nm[cs_KEYNM_DEF];
    char descr[cs_DESC_DEF];
    char ref_typ[cs_KEYNM_DEF]; // datum key
    char unit[cs_UNITNM_DEF];
};

struct cs_Prjtab_ {
    char key_nm[cs_KEYNM_DEF];
    std::uint16_t code;
    char descr[cs_DESC_DEF];
    std::uint16_t end; // 0 on the last entry only
};
struct cs_DtTypeT_ {
    char name[cs_KEYNM_DEF];
    short code; // 0 ends the table
};
extern const cs_Prjtab_ cs_Prjtab[];
extern const cs_DtTypeT_ cs_DtTypeT[];

struct cs_GeoidHandle_;

// Dictionaries and errors.
int CS_altdr(const char* folder);
int CS_errnum();
void CS_errmsg(char* buffer, int size);
void CS_erpt(int number);
void CS_recvr();
// Copies the library allocated; CS_free releases any of them.
cs_Csdef_* CS_csdef(const char* key);
cs_Dtdef_* CS_dtdef(const char* key);
cs_Eldef_* CS_eldef(const char* key);
void CS_free(void* pointer);
// Add or replace a user definition in its dictionary: 0 added, 1 replaced, -1 failure. The file is
// rewritten through a temporary file; a dictionary that was unreadable is never overwritten.
int CS_csupd(const cs_Csdef_* definition, int crypt);
int CS_dtupd(const cs_Dtdef_* definition, int crypt);
int CS_elupd(const cs_Eldef_* definition, int crypt);
int CS_csdel(const cs_Csdef_* definition);
int CS_dtdel(const cs_Dtdef_* definition);
int CS_eldel(const cs_Eldef_* definition);
// -1 for a key the dictionaries cannot hold (empty, too long, or with other than letters, digits
// and "_-.:$").
int CS_nampp(const char* key);
// Count of errors found; the first `size` of their numbers go to errors.
int CS_cschk(const cs_Csdef_* definition, int flags, int* errors, int size);
// The same check of a definition that is not in the dictionaries yet: the datum and ellipsoid are
// the records given (datum may be null when the system names its ellipsoid alone).
int CS_cschkRecords(const cs_Csdef_* definition, const cs_Dtdef_* datum, const cs_Eldef_* ellipsoid,
                    int* errors, int size);

// Set-up blocks and lists.
cs_Csprm_* CS_csloc(const char* key);      // caller owned
const cs_Csprm_* CSbcclu(const char* key); // cached, valid until CS_csCacheFlush
int CS_csIsValid(const char* key);
// Forgets every cached block and prepared conversion, so later set-ups read the dictionaries again.
void CS_csCacheFlush();
// Counts the times the cache was forgotten (a flush, a changed definition, another dictionary
// folder): a copy of a block taken at one count still holds while the count is unchanged.
unsigned CS_csCacheGeneration();
int CS_csGrpEnum(int index, char* name, int nameSize, char* description, int descriptionSize);
int CS_csEnumByGroup(int index, const char* group, cs_Csgrplst_* entry);

// Conversion of xyz[3] in place (x = east or longitude, y = north or latitude, z height). Grid x
// and y are in the system's own unit (US survey feet on a US-feet system, as cs2cs gives them;
// the block's unit_scl turns them into metres), longitude and latitude in degrees, heights in
// metres.
int CS_cnvrt(const char* source, const char* target, double xyz[3]);
// The same conversion prepared once for many points (a run of positions between two systems):
// CS_cnvrtPrepared gives what CS_cnvrt gives for the keys. It holds a conversion of its own, made
// on first use and again when the definitions change, so a point takes neither a look-up nor the
// library's lock: one thread at a time uses a prepared conversion, others may use the library
// meanwhile. CS_cnvrtFree releases it.
struct cs_Cnvrt_;
cs_Cnvrt_* CS_cnvrtNew(const char* source, const char* target);
int CS_cnvrtPrepared(cs_Cnvrt_* prepared, double xyz[3]);
void CS_cnvrtFree(cs_Cnvrt_* prepared);
// 0 when every one of count points (x, y pairs) lies inside the system's useful range. A range
// whose minimum x is above its maximum crosses the date line (a geographic system's longitudes).
int CS_xychk(const cs_Csprm_* block, int count, const double (*xy)[3]);
// The useful range CS_xychk checks a block's points against, in the system's unit: has false when
// the system gives none. It holds while CS_csCacheGeneration is unchanged, so that a caller
// checking many points of one system looks it up once.
struct cs_Xyrng_ {
    bool has = false;
    double min[2] = {}, max[2] = {};
};
cs_Xyrng_ CS_xyrng(const cs_Csprm_* block);
// Whether the point x, y lies inside the range, as CS_xychk takes it: x round the full turn from
// a minimum above the maximum.
inline bool CS_xyinrng(const cs_Xyrng_& range, double x, double y) {
    const auto withinX = [x](double min, double max) {
        if (min <= max) return x >= min && x <= max;
        const double past = std::fmod(x - min, 360.0);
        return (past < 0.0 ? past + 360.0 : past) <= max + 360.0 - min;
    };
    return !range.has || (withinX(range.min[0], range.max[0]) && y >= range.min[1] && y <= range.max[1]);
}
// Grid convergence in degrees (positive where grid north lies east of true north, i.e. east of the
// central meridian in the northern hemisphere; grid azimuth = geodetic azimuth - convergence) and
// point scale factor of the system at its own longitude/latitude; -360.0 on failure.
double CS_cnvrg(const char* key, const double lnglat[2]);
double CS_scale(const char* key, const double lnglat[2]);
int CS_geoctrSetUp(const char* ellipsoid, const void* unused);
// llh is longitude, latitude (degrees) and ellipsoidal height; xyz geocentric metres.
int CS_geoctrGetLlh(double llh[3], const double xyz[3]);
int CS_geoctrGetXyz(double xyz[3], const double llh[3]);

// Geoid models: ".BYN", ".BIN" or ".GEO" files (see GeoidGrid.h), by device path.
cs_GeoidHandle_* CSnewGeoidHeight(const char* path);
// 0 and the separation (ellipsoidal height minus elevation) at lnglat; nonzero outside the grid.
int CScalcGeoidHeight(cs_GeoidHandle_* handle, double* separation, const double lnglat[2]);
void CSdeleteGeoidHeight(cs_GeoidHandle_* handle);
