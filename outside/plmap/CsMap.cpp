#include "outside/plmap/CsMap.h"

#include "outside/plmap/DictionaryStore.h"
#include "outside/plmap/GeoidGrid.h"
#include "outside/plmap/ProjDefinition.h"
#include "outside/plmap/ProjEngine.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/WideText.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

struct cs_GeoidHandle_ {
    std::unique_ptr<plmap::GeoidGrid> grid;
};

struct cs_Cnvrt_ {
    std::string source, target;
    plmap::ProjEngine::OwnConversionPtr conversion = {}; // made at the generation below
    unsigned generation = 0;
};

namespace {

constexpr double kFactorFailure = -360.0;
constexpr const char* kGeocentricEllipsoid = "WGS84";
constexpr const char* kNotConverted = "The coordinates could not be converted.";

struct CheckMessage {
    int number;
    const char* text;
};

// The texts of the numbers that CS_erpt can make the last error.
constexpr CheckMessage kMessages[] = {
    {cs_DICT_VERSION, "Invalid version of coordinate system files."},
    {cs_NOT_FOUND, "The definition is not in the dictionaries."},
    {cs_BAD_KEY, "The key name is not valid."},
    {cs_DICT_FOLDER, "The dictionary folder does not exist."},
    {cs_DICT_WRITE, "A dictionary could not be written."},
    {cs_PROTECTED, "A distributed definition cannot be changed."},
    {cs_SETUP, "The coordinate system cannot be set up."},
    {cs_CONVERT, "The coordinates could not be converted."},
    {cs_GEOID, "The geoid separation cannot be computed."},
    {cs_CHK_AZIMUTH, "The azimuth is not valid."},
    {cs_CHK_AZIMUTH_UNUSED, "This projection takes no azimuth; it must be 0."},
    {cs_CHK_ORG_LAT, "The origin latitude is not valid."},
    {cs_CHK_ORG_LNG, "The origin longitude is not valid."},
    {cs_CHK_STD_PARALLELS, "A standard parallel is not valid."},
    {cs_CHK_PARALLELS_EQUAL, "The standard parallels must differ and must not be opposite."},
    {cs_CHK_SCALE_RED, "The scale reduction must lie between 0.5 and 2."},
    {cs_CHK_PSEUDO_PARALLEL, "The pseudo standard parallel must be 78.5 degrees (or 0 for it)."},
    {cs_CHK_DATUM_METHOD, "The datum transformation method is not supported."},
    {cs_CHK_POLE_LAT, "The origin latitude of a polar projection must be 90 or -90 degrees."},
    {cs_CHK_KEY, "The key name is not valid."},
    {cs_CHK_UTM_ZONE, "The UTM zone must be a whole number from 1 to 60."},
    {cs_CHK_HEMISPHERE, "The hemisphere must be north or south."},
    {cs_CHK_CONE_AXIS, "The co-latitude of the cone axis must lie between 0 and 90 degrees."},
    {cs_CHK_PROJECTION, "The projection is not known."},
    {cs_CHK_UNIT, "The unit is not supported."},
    {cs_CHK_DATUM, "The datum is not in the dictionaries."},
    {cs_CHK_ELLIPSOID, "The ellipsoid is not in the dictionaries."},
    {cs_CHK_ELL_SHAPE, "The ellipsoid's axes are not valid."},
};

// A set-up block and the PROJ text its system is made from when a conversion first needs it.
struct SetUp {
    std::unique_ptr<cs_Csprm_> block;
    std::string text;
};

// A grid range made from a lon/lat range or an area of use.
using GridRange = cs_Xyrng_;

// Counts the flushes of the definitions. Read without the lock, on every conversion and range
// check, so outside the library object: reaching that passes its guarded static.
constinit std::atomic<unsigned> g_generation{0};

struct Library {
    // What every conversion reads first, together. No library call takes the lock again while it
    // is held.
    std::mutex mutex;
    std::unique_ptr<plmap::ProjEngine> proj = std::make_unique<plmap::ProjEngine>();
    plmap::DictionaryStore store;
    std::unordered_map<std::string, SetUp> blocks;     // by upper-case key
    std::unordered_map<std::string, GridRange> ranges; // by upper-case key
    int errnum = 0;
    std::string errmsg;
    bool geocentric = false;

    void fail(int number, std::string text) {
        errnum = number;
        errmsg = std::move(text);
    }
    void fail(const plmap::StoreError& error) { fail(error.number, error.text); }

    void flush() {
        blocks.clear();
        ranges.clear();
        proj->Flush();
        ++g_generation;
    }

    // Distributed ellipsoids may name PROJ's database entry instead of giving their axes.
    cs_Eldef_ completed(const cs_Eldef_& ellipsoid) {
        cs_Eldef_ copy = ellipsoid;
        std::string name;
        if (copy.e_rad == 0 && copy.proj[0] &&
            proj->DatabaseEllipsoid(copy.proj, copy.e_rad, copy.p_rad, name)) {
            copy.flat = 1.0 - copy.p_rad / copy.e_rad;
            copy.ecent = std::sqrt(copy.flat * (2.0 - copy.flat));
            if (!copy.name[0]) plmap::CopyText(copy.name, sizeof copy.name, name);
        }
        return copy;
    }

    // Distributed datums may take their name from PROJ's database entry (their source).
    cs_Dtdef_ completed(const cs_Dtdef_& datum) {
        cs_Dtdef_ copy = datum;
        std::string name;
        if (!copy.name[0] && copy.source[0] && proj->DatabaseName(copy.source, name))
            plmap::CopyText(copy.name, sizeof copy.name, name);
        return copy;
    }

    const SetUp* setUp(const std::string& key);
    bool usable(const std::string& key, const cs_Csdef_& system, const cs_Eldef_& ellipsoid,
                const std::string& text, std::string& error);
    bool prepared(const std::string& key);
    const GridRange& gridRange(const std::string& key, const cs_Csprm_& block);
    bool fillRange(const std::string& key, const cs_Csprm_& block, GridRange& range);
    const plmap::ProjEngine::Conversion* conversion(const char* source, const char* target);
    plmap::ProjEngine::OwnConversionPtr ownConversion(const char* source, const char* target);
    int convert(const plmap::ProjEngine::Conversion& conversion, double xyz[3]);
};

Library& lib() {
    static Library library;
    return library;
}

bool Library::fillRange(const std::string& key, const cs_Csprm_& block, GridRange& range) {
    const cs_Csdef_& s = block.csdef;
    plmap::LngLatBox box{s.ll_min[0], s.ll_min[1], s.ll_max[0], s.ll_max[1]};
    const bool given = box.west != box.east && box.south < box.north;
    if (!given && !proj->AreaOfUse(key, box)) return false;
    return proj->GridBox(key, box, range.min, range.max);
}

const GridRange& Library::gridRange(const std::string& key, const cs_Csprm_& block) {
    const std::string upper = plmap::UpperKey(key);
    if (const auto found = ranges.find(upper); found != ranges.end()) return found->second;
    GridRange range;
    range.has = prepared(key) && fillRange(key, block, range);
    return ranges.emplace(upper, range).first->second;
}

// Whether the system's PROJ objects, made when a conversion first needs them, will be: PROJ is
// there and takes the parameters. A user's own PROJ text only PROJ itself can judge.
bool Library::usable(const std::string& key, const cs_Csdef_& system, const cs_Eldef_& ellipsoid,
                     const std::string& text, std::string& error) {
    if (!proj->Loadable(error)) return false;
    if (system.proj[0] == '\0') return plmap::ParametersUsable(system, ellipsoid, error);
    return store.IsDistributedSystem(key) || proj->Prepare(key, text, error);
}

// The block from the dictionaries alone: the system, its datum and ellipsoid, checked as PROJ
// would take them.
const SetUp* Library::setUp(const std::string& key) {
    const std::string upper = plmap::UpperKey(key);
    if (const auto found = blocks.find(upper); found != blocks.end()) return &found->second;
    if (!store.IsOpen()) {
        fail(cs_DICT_FOLDER, "No dictionary folder is in use.");
        return nullptr;
    }
    const cs_Csdef_* system = store.System(key);
    if (!system) {
        fail(cs_NOT_FOUND, "The coordinate system " + key + " is not in the dictionaries.");
        return nullptr;
    }
    // A system without a datum names its ellipsoid alone and takes no shift.
    const bool ellipsoidAlone = system->dat_knm[0] == '\0';
    const cs_Dtdef_* storedDatum = ellipsoidAlone ? nullptr : store.Datum(system->dat_knm);
    const cs_Eldef_* found = ellipsoidAlone ? store.Ellipsoid(system->elp_knm)
                             : storedDatum  ? store.Ellipsoid(storedDatum->ell_knm)
                                            : nullptr;
    if (!found) {
        fail(cs_SETUP, "The datum or ellipsoid of " + key + " is not in the dictionaries.");
        return nullptr;
    }
    const cs_Eldef_ ellipsoid = completed(*found);
    cs_Dtdef_ datum{};
    if (storedDatum)
        datum = completed(*storedDatum);
    else
        plmap::CopyText(datum.ell_knm, sizeof datum.ell_knm, system->elp_knm);
    SetUp made;
    std::string error;
    if (!plmap::ProjTextOf(*system, datum, ellipsoid, made.text, error) ||
        !usable(key, *system, ellipsoid, made.text, error)) {
        fail(cs_SETUP, error);
        return nullptr;
    }
    made.block = std::make_unique<cs_Csprm_>();
    cs_Csprm_& block = *made.block;
    block.csdef = *system;
    plmap::CopyText(block.datum.key_nm, sizeof block.datum.key_nm, datum.key_nm);
    plmap::CopyText(block.datum.ell_knm, sizeof block.datum.ell_knm, datum.ell_knm);
    plmap::CopyText(block.datum.dt_name, sizeof block.datum.dt_name, datum.name);
    plmap::CopyText(block.datum.el_name, sizeof block.datum.el_name, ellipsoid.name);
    block.datum.to84_via = datum.to84_via;
    block.prj_code = plmap::ProjectionCodeOf(system->prj_knm);
    const cs_Csdef_& s = *system;
    if (s.xy_min[0] < s.xy_max[0] && s.xy_min[1] < s.xy_max[1]) {
        std::memcpy(block.xy_min, s.xy_min, sizeof block.xy_min);
        std::memcpy(block.xy_max, s.xy_max, sizeof block.xy_max);
        block.hasRange = 1;
    } else {
        // A text of PROJ's own may have an area of use; a user's parameters have none.
        const bool lngLat = s.ll_min[0] != s.ll_max[0] && s.ll_min[1] < s.ll_max[1];
        block.hasRange = lngLat || s.proj[0] ? cs_RANGE_ON_CHECK : 0;
    }
    // A user's own PROJ text was made into PROJ's objects above.
    block.unit_scl =
        s.proj[0] && !store.IsDistributedSystem(key) ? proj->MetresPerUnit(key) : plmap::MetresPerUnitOf(s);
    return &blocks.emplace(upper, std::move(made)).first->second;
}

// The system set up and its PROJ objects made; false with the last error.
bool Library::prepared(const std::string& key) {
    const SetUp* made = setUp(key);
    if (!made) return false;
    if (proj->Knows(key)) return true;
    std::string error;
    if (proj->Prepare(key, made->text, error)) return true;
    fail(cs_SETUP, error);
    return false;
}

template <class R> R* copyOf(const R* record) {
    if (!record) return nullptr;
    R* copy = static_cast<R*>(std::malloc(sizeof(R)));
    if (copy) std::memcpy(copy, record, sizeof(R));
    return copy;
}

std::string keyText(const char* key) {
    return key ? std::string(key, strnlen(key, cs_KEYNM_DEF)) : std::string();
}

using Result = plmap::ProjEngine::Result;

// What a look-up of the engine gives for two keys, the systems set up when it does not know them
// yet; empty with the last error.
template <class LookUp> auto madeFor(Library& l, const char* source, const char* target, LookUp lookUp) {
    Result result = Result::Failed;
    std::string error;
    auto made = lookUp(result, error);
    if (!made && result == Result::NotPrepared) {
        if (!l.prepared(keyText(source)) || !l.prepared(keyText(target))) return decltype(made)();
        made = lookUp(result, error);
    }
    if (!made) l.fail(cs_CONVERT, error.empty() ? kNotConverted : error);
    return made;
}

const plmap::ProjEngine::Conversion* Library::conversion(const char* source, const char* target) {
    return madeFor(*this, source, target, [&](Result& result, std::string& error) {
        return proj->Find(source, target, result, error);
    });
}

plmap::ProjEngine::OwnConversionPtr Library::ownConversion(const char* source, const char* target) {
    return madeFor(*this, source, target, [&](Result& result, std::string& error) {
        return proj->MakeOwnConversion(source, target, result, error);
    });
}

// 0, or -1 with the last error.
int Library::convert(const plmap::ProjEngine::Conversion& conversion, double xyz[3]) {
    std::string error;
    if (proj->Convert(conversion, xyz, error) == Result::Converted) return 0;
    fail(cs_CONVERT, error.empty() ? kNotConverted : error);
    return -1;
}

template <class R> int updated(const R* definition, const char* what) {
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    if (!definition) {
        l.fail(cs_BAD_KEY, std::string("No ") + what + " definition was given.");
        return -1;
    }
    plmap::StoreError error;
    const int result = l.store.Update(plmap::Terminated(*definition), error);
    if (result < 0)
        l.fail(error);
    else
        l.flush();
    return result;
}

int deleted(const char* key, int (plmap::DictionaryStore::*remove)(const std::string&, plmap::StoreError&)) {
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    plmap::StoreError error;
    const int result = (l.store.*remove)(keyText(key), error);
    if (result < 0)
        l.fail(error);
    else
        l.flush();
    return result;
}

} // namespace

int CS_altdr(const char* folder) {
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    plmap::StoreError error;
    bool reloaded = false;
    const bool ok = l.store.Open(folder ? folder : "", error, reloaded);
    if (reloaded) l.flush();
    if (ok) return 0;
    l.fail(error);
    return -1;
}

int CS_errnum() {
    std::lock_guard lock(lib().mutex);
    return lib().errnum;
}

void CS_errmsg(char* buffer, int size) {
    if (!buffer || size <= 0) return;
    std::lock_guard lock(lib().mutex);
    plmap::CopyText(buffer, std::size_t(size), lib().errmsg);
}

void CS_erpt(int number) {
    std::lock_guard lock(lib().mutex);
    for (const CheckMessage& message : kMessages)
        if (message.number == number) return lib().fail(number, message.text);
    lib().fail(number, "Coordinate system library error " + std::to_string(number) + ".");
}

void CS_recvr() {
    std::lock_guard lock(lib().mutex);
    lib().flush();
    lib().geocentric = false;
}

cs_Csdef_* CS_csdef(const char* key) {
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    cs_Csdef_* copy = copyOf(l.store.System(keyText(key)));
    if (!copy) l.fail(cs_NOT_FOUND, "The coordinate system " + keyText(key) + " is not in the dictionaries.");
    return copy;
}

cs_Dtdef_* CS_dtdef(const char* key) {
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    const cs_Dtdef_* found = l.store.Datum(keyText(key));
    if (!found) {
        l.fail(cs_NOT_FOUND, "The datum " + keyText(key) + " is not in the dictionaries.");
        return nullptr;
    }
    const cs_Dtdef_ completed = l.completed(*found);
    return copyOf(&completed);
}

cs_Eldef_* CS_eldef(const char* key) {
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    const cs_Eldef_* found = l.store.Ellipsoid(keyText(key));
    if (!found) {
        l.fail(cs_NOT_FOUND, "The ellipsoid " + keyText(key) + " is not in the dictionaries.");
        return nullptr;
    }
    const cs_Eldef_ completed = l.completed(*found);
    return copyOf(&completed);
}

void CS_free(void* pointer) {
    std::free(pointer);
}

int CS_csupd(const cs_Csdef_* definition, int) {
    return updated(definition, "system");
}
int CS_dtupd(const cs_Dtdef_* definition, int) {
    return updated(definition, "datum");
}
int CS_elupd(const cs_Eldef_* definition, int) {
    return updated(definition, "ellipsoid");
}
int CS_csdel(const cs_Csdef_* definition) {
    return deleted(definition ? definition->key_nm : nullptr, &plmap::DictionaryStore::DeleteSystem);
}
int CS_dtdel(const cs_Dtdef_* definition) {
    return deleted(definition ? definition->key_nm : nullptr, &plmap::DictionaryStore::DeleteDatum);
}
int CS_eldel(const cs_Eldef_* definition) {
    return deleted(definition ? definition->key_nm : nullptr, &plmap::DictionaryStore::DeleteEllipsoid);
}

cs_Csprm_* CS_csloc(const char* key) {
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    const SetUp* made = l.setUp(keyText(key));
    return copyOf(made ? made->block.get() : nullptr);
}

const cs_Csprm_* CSbcclu(const char* key) {
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    const SetUp* made = l.setUp(keyText(key));
    return made ? made->block.get() : nullptr;
}

int CS_csIsValid(const char* key) {
    return CSbcclu(key) ? 1 : 0;
}

void CS_csCacheFlush() {
    std::lock_guard lock(lib().mutex);
    lib().flush();
}

unsigned CS_csCacheGeneration() {
    return g_generation.load(std::memory_order_acquire);
}

int CS_csGrpEnum(int index, char* name, int nameSize, char* description, int descriptionSize) {
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    const auto& groups = l.store.Groups();
    if (index < 0 || std::size_t(index) >= groups.size()) return 0;
    if (name && nameSize > 0) plmap::CopyText(name, std::size_t(nameSize), groups[std::size_t(index)].name);
    if (description && descriptionSize > 0)
        plmap::CopyText(description, std::size_t(descriptionSize), groups[std::size_t(index)].description);
    return 1;
}

int CS_csEnumByGroup(int index, const char* group, cs_Csgrplst_* entry) {
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    if (!group || !entry || index < 0) return 0;
    const auto& members = l.store.SystemsOfGroup(group);
    if (std::size_t(index) >= members.size()) return 0;
    const cs_Csdef_& system = *members[std::size_t(index)];
    *entry = cs_Csgrplst_{};
    plmap::CopyText(entry->key_nm, sizeof entry->key_nm, system.key_nm);
    plmap::CopyText(entry->descr, sizeof entry->descr, system.desc_nm);
    plmap::CopyText(entry->ref_typ, sizeof entry->ref_typ, system.dat_knm);
    plmap::CopyText(entry->unit, sizeof entry->unit, system.unit);
    return 1;
}

int CS_cnvrt(const char* source, const char* target, double xyz[3]) {
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    if (!source || !target || !xyz) return -1;
    const plmap::ProjEngine::Conversion* conversion = l.conversion(source, target);
    return conversion ? l.convert(*conversion, xyz) : -1;
}

cs_Cnvrt_* CS_cnvrtNew(const char* source, const char* target) {
    return new cs_Cnvrt_{.source = keyText(source), .target = keyText(target)};
}

int CS_cnvrtPrepared(cs_Cnvrt_* prepared, double xyz[3]) {
    if (!prepared || !xyz) return -1;
    // Made again after the definitions changed, or after it could not be made.
    if (!prepared->conversion || prepared->generation != g_generation.load(std::memory_order_acquire)) {
        Library& l = lib();
        std::lock_guard lock(l.mutex);
        prepared->generation = g_generation.load(std::memory_order_relaxed);
        prepared->conversion = l.ownConversion(prepared->source.c_str(), prepared->target.c_str());
        if (!prepared->conversion) return -1;
    }
    // Its own context and conversion: no other thread's call touches them.
    if (plmap::ProjEngine::Convert(*prepared->conversion, xyz) == Result::Converted) return 0;
    const std::string error = plmap::ProjEngine::FailureText(*prepared->conversion);
    std::lock_guard lock(lib().mutex);
    lib().fail(cs_CONVERT, error.empty() ? kNotConverted : error);
    return -1;
}

void CS_cnvrtFree(cs_Cnvrt_* prepared) {
    delete prepared;
}

namespace {

// The range of the system a thread checked last, for the generation of the definitions it was
// read at: a run of conversions checks one system, and looking its range up by name under the
// library's lock cost a tenth of every conversion.
struct CheckedRange {
    char key[cs_KEYNM_DEF] = {};
    unsigned generation = 0;
    bool valid = false;
    GridRange range;
};
// In the static TLS block: read on every conversion, without the TLS lookup call.
[[gnu::tls_model("initial-exec")]] constinit thread_local CheckedRange t_checked;

GridRange checkedRange(const cs_Csprm_& block) {
    const char* key = block.csdef.key_nm;
    if (t_checked.valid && t_checked.generation == g_generation.load(std::memory_order_acquire) &&
        std::strncmp(t_checked.key, key, cs_KEYNM_DEF) == 0)
        return t_checked.range;
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    t_checked.range = l.gridRange(keyText(key), block);
    t_checked.generation = g_generation.load(std::memory_order_relaxed);
    std::memset(t_checked.key, 0, sizeof t_checked.key);
    std::memcpy(t_checked.key, key, strnlen(key, cs_KEYNM_DEF));
    t_checked.valid = true;
    return t_checked.range;
}

} // namespace

cs_Xyrng_ CS_xyrng(const cs_Csprm_* block) {
    if (!block || !block->hasRange) return {};
    if (block->hasRange == cs_RANGE_ON_CHECK) return checkedRange(*block);
    return {true, {block->xy_min[0], block->xy_min[1]}, {block->xy_max[0], block->xy_max[1]}};
}

int CS_xychk(const cs_Csprm_* block, int count, const double (*xy)[3]) {
    if (!block || !xy) return 0;
    const cs_Xyrng_ range = CS_xyrng(block);
    for (int i = 0; i < count; ++i)
        if (!CS_xyinrng(range, xy[i][0], xy[i][1])) return 1;
    return 0;
}

namespace {

double factor(const char* key, const double lnglat[2], bool convergence) {
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    if (!lnglat || !l.prepared(keyText(key))) return kFactorFailure;
    double angle = 0, scale = 0;
    std::string error;
    if (!l.proj->Factors(keyText(key), lnglat[0], lnglat[1], angle, scale, error)) {
        l.fail(cs_CONVERT, error);
        return kFactorFailure;
    }
    return convergence ? angle : scale;
}

} // namespace

double CS_cnvrg(const char* key, const double lnglat[2]) {
    return factor(key, lnglat, true);
}

double CS_scale(const char* key, const double lnglat[2]) {
    return factor(key, lnglat, false);
}

int CS_geoctrSetUp(const char* ellipsoid, const void*) {
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    const cs_Eldef_* found = l.store.Ellipsoid(keyText(ellipsoid ? ellipsoid : kGeocentricEllipsoid));
    if (!found) {
        l.fail(cs_NOT_FOUND, "The ellipsoid " + keyText(ellipsoid) + " is not in the dictionaries.");
        return -1;
    }
    const cs_Eldef_ axes = l.completed(*found);
    std::string error;
    l.geocentric = l.proj->SetUpGeocentric(axes.e_rad, axes.p_rad, error);
    if (!l.geocentric) l.fail(cs_SETUP, error);
    return l.geocentric ? 0 : -1;
}

int CS_geoctrGetLlh(double llh[3], const double xyz[3]) {
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    std::string error;
    if (llh && xyz && l.geocentric && l.proj->FromGeocentric(xyz, llh, error)) return 0;
    l.fail(cs_CONVERT, error.empty() ? "The geocentric conversion is not set up." : error);
    return -1;
}

int CS_geoctrGetXyz(double xyz[3], const double llh[3]) {
    Library& l = lib();
    std::lock_guard lock(l.mutex);
    std::string error;
    if (llh && xyz && l.geocentric && l.proj->ToGeocentric(llh, xyz, error)) return 0;
    l.fail(cs_CONVERT, error.empty() ? "The geocentric conversion is not set up." : error);
    return -1;
}

cs_GeoidHandle_* CSnewGeoidHeight(const char* path) {
    Library& l = lib();
    const auto host = path ? DeviceRoot::ToHost(pl::sys::FromCp1252(path)) : std::nullopt;
    std::string error = "the path is not usable";
    std::unique_ptr<plmap::GeoidGrid> grid = host ? plmap::GeoidGrid::Open(*host, error) : nullptr;
    if (!grid) {
        std::lock_guard lock(l.mutex);
        l.fail(cs_GEOID, "The geoid file cannot be read: " + error);
        return nullptr;
    }
    return new cs_GeoidHandle_{std::move(grid)};
}

int CScalcGeoidHeight(cs_GeoidHandle_* handle, double* separation, const double lnglat[2]) {
    if (handle && separation && lnglat && handle->grid->Separation(lnglat[0], lnglat[1], *separation))
        return 0;
    std::lock_guard lock(lib().mutex);
    lib().fail(cs_GEOID, "The geoid model has no value at that position.");
    return 1;
}

void CSdeleteGeoidHeight(cs_GeoidHandle_* handle) {
    delete handle;
}
