/*
 * Turns coordinates between named systems through PROJ, and answers questions on grid scale,
 * units, extents and ellipsoids. Prepare parses a system's text and stores it under its key; Find
 * then pairs two stored systems into a cached conversion, and Convert runs points through it. The
 * objects the engine keeps share one PROJ context, made on first need, and must be destroyed
 * before it. An own conversion is built again from the stored texts in a separate context, so it
 * outlives Flush. The geocentric conversion has its own set-up and does not depend on the stored
 * systems.
 */
#include "outside/plmap/ProjEngine.h"

#include "outside/plmap/DictionaryFile.h"
#include "outside/plmap/ProjApi.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace plmap {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// Steps along each edge of a box in GridBox, so 17 points per edge with both corners.
constexpr int kBoxSamples = 16;
constexpr const char* kUnavailable = "PROJ cannot be loaded.";
constexpr const char* kNoGeocentric = "PROJ cannot set up the geocentric conversion.";

// PROJ's functions, asked for only once Impl::ready() found them.
const ProjApi& proj() {
    return *Proj();
}

// unique_ptr does not call its deleter on null, so an empty PjPtr can be destroyed even when PROJ
// was not loaded.
struct PjDeleter {
    void operator()(PJ* pj) const { proj().destroy(pj); }
};
using PjPtr = std::unique_ptr<PJ, PjDeleter>;

// One prepared system. The text is kept because MakeOwnConversion must create the CRS again in
// another context; factors stays null for a geographic system or when the metre-axis CRS could not
// be made.
struct System {
    std::string text; // the system's PROJ text
    PjPtr crs3d;      // conversions
    PjPtr crs2d;      // the grid box: the projected or geographic CRS itself
    PjPtr factors;    // a projected system with its axes in metres
    bool geographic = false;
    double metresPerUnit = 1.0; // of x and y; 1 for a geographic system
};

// Prepare asks this of the CRS beneath a bound one, since a bound CRS reports its own type and
// would not match here.
bool isGeographicType(PJ_TYPE type) {
    return type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS ||
           type == PJ_TYPE_GEOGRAPHIC_CRS;
}

// The first axis's unit in metres; 1 when PROJ gives none usable.
double metresPerUnitOf(PJ_CONTEXT* ctx, PJ* crs) {
    PjPtr cs(proj().crs_get_coordinate_system(ctx, crs));
    double factor = 0;
    if (!cs || !proj().cs_get_axis_info(ctx, cs.get(), 0, nullptr, nullptr, nullptr, &factor, nullptr,
                                        nullptr, nullptr))
        return 1.0;
    // A zero, negative or non-finite factor would spoil any later multiplication or division by
    // it, so it becomes 1.
    return std::isfinite(factor) && factor > 0 ? factor : 1.0;
}

// The projected CRS on metre axes, east then north. PROJ 9.1's factors of a CRS in feet are wrong
// (a scale of millions); the projection's own parameters carry their units, so its factors hold.
PjPtr onMetreAxes(PJ_CONTEXT* ctx, PJ* projected) {
    PjPtr base(proj().crs_get_geodetic_crs(ctx, projected));
    PjPtr conversion(proj().crs_get_coordoperation(ctx, projected));
    PjPtr axes(proj().create_cartesian_2D_cs(ctx, PJ_CART2D_EASTING_NORTHING, "metre", 1.0));
    if (!base || !conversion || !axes) return nullptr;
    return PjPtr(proj().create_projected_crs(ctx, nullptr, base.get(), conversion.get(), axes.get()));
}

// The fourth ordinate is left out of the test: coordOf sets it to HUGE_VAL, which would fail it.
bool finite3(const PJ_COORD& c) {
    return std::isfinite(c.xyz.x) && std::isfinite(c.xyz.y) && std::isfinite(c.xyz.z);
}

// The CRS promoted to 3D, so that heights are carried through datum shifts; as it is when it
// cannot be.
PjPtr promoted3d(PJ_CONTEXT* ctx, PjPtr crs) {
    // A null CRS gives null back, which conversionBetween accepts, so callers need not test the
    // result of create first.
    PjPtr promoted(crs ? proj().crs_promote_to_3D(ctx, nullptr, crs.get()) : nullptr);
    return promoted ? std::move(promoted) : std::move(crs);
}

// PROJ's conversion between two CRSs, longitude/latitude and east/north in that order; null when
// it has none.
PjPtr conversionBetween(PJ_CONTEXT* ctx, PJ* from, PJ* to) {
    if (!from || !to) return nullptr;
    PjPtr raw(proj().create_crs_to_crs_from_pj(ctx, from, to, nullptr, nullptr));
    // Normalizing makes a new object, and raw is freed on return. Without it the axis order would
    // be the CRS's own, latitude first for EPSG:4326.
    return PjPtr(raw ? proj().normalize_for_visualization(ctx, raw.get()) : nullptr);
}

std::string errorTextOf(PJ_CONTEXT* ctx, PJ* pj) {
    // With an object its own error number is read; without one, as when creation failed, only the
    // context has a number to give.
    const int number = pj ? proj().errno_of(pj) : proj().context_errno(ctx);
    const char* text = proj().context_errno_string(ctx, number);
    return text && *text ? text : "PROJ could not convert the coordinates.";
}

// A coordinate's halves made in a register each: from four separate words the call's copy of the
// argument waited for their stores, a third of the time spent outside PROJ.
using CoordHalf = double __attribute__((vector_size(16)));
PJ_COORD coordOf(const double xyz[3]) {
    // HUGE_VAL as the time tells PROJ that no time is given; a 0 there could be taken as a real
    // epoch by a time-dependent shift.
    const CoordHalf xy = {xyz[0], xyz[1]}, zt = {xyz[2], HUGE_VAL};
    PJ_COORD c;
    std::memcpy(&c.v[0], &xy, sizeof xy);
    std::memcpy(&c.v[2], &zt, sizeof zt);
    return c;
}

// x/y/z in place through the conversion of the context, with PROJ's functions as the caller holds
// them (each look-up of the table passes three guarded statics); false when PROJ gave no finite
// result, its reason then left in the context.
bool convertedWith(const ProjApi& api, PJ_CONTEXT* ctx, PJ* op, double xyz[3]) {
    // A failure's number is cleared before the next conversion so that a failure tells its own;
    // clearing costs as much as the rest of this call, so only when one was left.
    if (api.context_errno(ctx) != 0) api.errno_reset(op);
    const PJ_COORD out = api.trans(op, PJ_FWD, coordOf(xyz));
    // Returning before the writes leaves the caller's point as it was when the conversion fails.
    if (!finite3(out)) return false;
    xyz[0] = out.xyz.x;
    xyz[1] = out.xyz.y;
    xyz[2] = out.xyz.z;
    return true;
}

} // namespace

struct ProjEngine::Conversion {
    PjPtr op;
};

// A conversion with its own context. Members are initialized in the order declared, so api must
// stay ahead of ctx, which is created through it.
struct ProjEngine::OwnConversion {
    ~OwnConversion() {
        // Members are destroyed only after this body has run, so op is released by hand here;
        // otherwise it would outlive the context it belongs to.
        op.reset();
        proj().context_destroy(ctx);
    }
    // The table, held so that a conversion does not look it up.
    const ProjApi& api = proj();
    PJ_CONTEXT* ctx = api.context_create();
    PjPtr op;
};

// Defined here because the header only declares OwnConversion, and delete needs the complete type
// to run its destructor.
void ProjEngine::OwnConversionFree::operator()(OwnConversion* conversion) const {
    delete conversion;
}

// The engine's state. A null ctx means PROJ has not been needed yet; once a system is stored ctx
// is set, so code that has found a system may use it without calling ready().
struct ProjEngine::Impl {
    PJ_CONTEXT* ctx = nullptr;

    // PROJ loaded and the context made, on the first call that needs them.
    bool ready() {
        if (ctx) return true;
        if (!Proj()) return false;
        ctx = proj().context_create();
        if (ctx) proj().log_level(ctx, PJ_LOG_NONE);
        return ctx != nullptr;
    }

    std::unordered_map<std::string, System> systems;         // by upper-case key
    std::unordered_map<std::string, Conversion> conversions; // "FROM\nTO"
    // The geocentric conversion's definition, and the conversion once a call made it: making it
    // opens PROJ's database.
    std::string geocentricText;
    PjPtr geocentric;
    bool madeGeocentric(std::string& error);
    // The last pair asked for, as the caller spelled it: a receiver stream asks for one pair.
    std::string lastFrom, lastTo;
    // Points into conversions. Elements of an unordered_map keep their address when others are
    // inserted, so it holds until the map is cleared.
    const Conversion* lastConversion = nullptr;

    std::string errorText(PJ* pj) const { return errorTextOf(ctx, pj); }

    const System* find(const std::string& key) const {
        const auto found = systems.find(UpperKey(key));
        return found == systems.end() ? nullptr : &found->second;
    }

    // Null with the error; prepared false when a system is not known yet.
    const Conversion* conversion(const char* from, const char* to, bool& prepared, std::string& error) {
        prepared = true;
        // The usual call ends here with two string compares, before any key is built or looked up.
        // The compare is exact, so another spelling of the same pair takes the longer way and
        // finds the same entry.
        if (lastConversion && std::strcmp(lastFrom.c_str(), from) == 0 &&
            std::strcmp(lastTo.c_str(), to) == 0)
            return lastConversion;
        // The line break keeps the two keys apart: without it "AB" with "C" and "A" with "BC"
        // would share one entry.
        const std::string pair = UpperKey(from) + "\n" + UpperKey(to);
        auto found = conversions.find(pair);
        if (found == conversions.end()) {
            const System* a = find(from);
            const System* b = find(to);
            if (!a || !b) {
                // Tells the caller to prepare the systems and ask again; error is left untouched
                // in this case.
                prepared = false;
                return nullptr;
            }
            PjPtr normal = conversionBetween(ctx, a->crs3d.get(), b->crs3d.get());
            if (!normal) {
                error = std::string("No conversion from ") + from + " to " + to + ": " + errorText(nullptr);
                // A failure is not cached, so the next request for the pair tries again.
                return nullptr;
            }
            found = conversions.emplace(pair, Conversion{std::move(normal)}).first;
        }
        lastFrom = from;
        lastTo = to;
        lastConversion = &found->second;
        return lastConversion;
    }
};

ProjEngine::ProjEngine() : impl_(std::make_unique<Impl>()) {}

ProjEngine::~ProjEngine() {
    // The systems, conversions and geocentric object must go while the context still exists.
    // Impl's own members are destroyed only after this body, too late for that.
    Flush();
    impl_->geocentric.reset();
    if (impl_->ctx) proj().context_destroy(impl_->ctx);
}

bool ProjEngine::Loadable(std::string& error) {
    if (ProjPresent()) return true;
    error = kUnavailable;
    return false;
}

bool ProjEngine::Knows(const std::string& key) const {
    return impl_->find(key) != nullptr;
}

bool ProjEngine::Prepare(const std::string& key, const std::string& projText, std::string& error) {
    if (!impl_->ready()) {
        error = kUnavailable;
        return false;
    }
    PJ_CONTEXT* ctx = impl_->ctx;
    PjPtr crs(proj().create(ctx, projText.c_str()));
    if (!crs || !proj().is_crs(crs.get())) {
        error = key + ": \"" + projText + "\" is not a coordinate system PROJ knows.";
        return false;
    }
    System system;
    // Text with a datum shift, such as a +towgs84 term, gives a bound CRS: the system plus its
    // shift to another datum. Grid boxes, units and factors need the plain system beneath;
    // conversions keep the whole, shift included.
    system.crs2d = proj().get_type(crs.get()) == PJ_TYPE_BOUND_CRS
                       ? PjPtr(proj().get_source_crs(ctx, crs.get()))
                       : PjPtr(proj().clone(ctx, crs.get()));
    if (!system.crs2d) {
        error = key + ": PROJ cannot read the system's base.";
        return false;
    }
    system.geographic = isGeographicType(proj().get_type(system.crs2d.get()));
    if (!system.geographic) {
        system.metresPerUnit = metresPerUnitOf(ctx, system.crs2d.get());
        // Null here does not fail Prepare: the system still converts, and only Factors refuses it.
        system.factors = onMetreAxes(ctx, system.crs2d.get());
    }
    system.text = projText;
    // This moves crs away, so everything read from it has to come first.
    system.crs3d = promoted3d(ctx, std::move(crs));
    // Stored only once all steps have passed, so a failed Prepare leaves an earlier system under
    // the key in place.
    impl_->systems[UpperKey(key)] = std::move(system);
    return true;
}

// The pointer belongs to the engine and is dangling after Flush, so callers must look the pair up
// again then.
const ProjEngine::Conversion* ProjEngine::Find(const char* from, const char* to, Result& result,
                                               std::string& error) {
    bool prepared = true;
    const Conversion* conversion = impl_->conversion(from, to, prepared, error);
    result = conversion ? Result::Converted : prepared ? Result::Failed : Result::NotPrepared;
    return conversion;
}

ProjEngine::Result ProjEngine::Convert(const Conversion& conversion, double xyz[3], std::string& error) {
    if (convertedWith(proj(), impl_->ctx, conversion.op.get(), xyz)) return Result::Converted;
    error = impl_->errorText(conversion.op.get());
    return Result::Failed;
}

ProjEngine::OwnConversionPtr ProjEngine::MakeOwnConversion(const char* from, const char* to, Result& result,
                                                           std::string& error) const {
    const System* a = impl_->find(from);
    const System* b = impl_->find(to);
    if (!a || !b) {
        result = Result::NotPrepared;
        return nullptr;
    }
    OwnConversionPtr own(new OwnConversion);
    PJ_CONTEXT* ctx = own->ctx;
    proj().log_level(ctx, PJ_LOG_NONE);
    // Created anew from text because the stored objects belong to the engine's context. Both
    // locals are declared after own, so on failure they are destroyed before its context.
    const PjPtr source = promoted3d(ctx, PjPtr(proj().create(ctx, a->text.c_str())));
    const PjPtr target = promoted3d(ctx, PjPtr(proj().create(ctx, b->text.c_str())));
    own->op = conversionBetween(ctx, source.get(), target.get());
    result = own->op ? Result::Converted : Result::Failed;
    if (own->op) return own;
    // The text is read while own still holds the context; returning null destroys both.
    error = std::string("No conversion from ") + from + " to " + to + ": " + errorTextOf(ctx, nullptr);
    return nullptr;
}

// Uses only what the conversion holds, its function table, context and operation, so it can run
// beside engine calls on other threads.
ProjEngine::Result ProjEngine::Convert(OwnConversion& conversion, double xyz[3]) {
    return convertedWith(conversion.api, conversion.ctx, conversion.op.get(), xyz) ? Result::Converted
                                                                                   : Result::Failed;
}

std::string ProjEngine::FailureText(const OwnConversion& conversion) {
    return errorTextOf(conversion.ctx, conversion.op.get());
}

bool ProjEngine::Factors(const std::string& key, double lng, double lat, double& convergence, double& scale,
                         std::string& error) {
    const System* system = impl_->find(key);
    if (!system || system->geographic || !system->factors) {
        error = key + " is not a projected system.";
        return false;
    }
    PJ* projected = system->factors.get();
    // The error number stays set after a failure, so it is cleared first; otherwise the test below
    // could report an earlier point's error.
    proj().errno_reset(projected);
    // PROJ takes and returns angles in radians here: a longitude of -117 degrees goes in as about
    // -2.042, and the convergence is divided by kDegree on the way out.
    const PJ_FACTORS f = proj().factors(projected, proj().coord(lng * kDegree, lat * kDegree, 0, 0));
    if (proj().errno_of(projected) != 0 || !std::isfinite(f.meridian_convergence) ||
        !std::isfinite(f.meridional_scale)) {
        error = impl_->errorText(projected);
        return false;
    }
    convergence = f.meridian_convergence / kDegree;
    scale = f.meridional_scale;
    return true;
}

double ProjEngine::MetresPerUnit(const std::string& key) const {
    const System* system = impl_->find(key);
    return system ? system->metresPerUnit : 1.0;
}

bool ProjEngine::AreaOfUse(const std::string& key, LngLatBox& box) const {
    const System* system = impl_->find(key);
    if (!system) return false;
    // PROJ can succeed and still have no known area; it then gives -1000 as the west bound, which
    // the last test turns into false.
    return proj().get_area_of_use(impl_->ctx, system->crs2d.get(), &box.west, &box.south, &box.east,
                                  &box.north, nullptr) &&
           box.west > -1000;
}

// Projects points along the box's edges and takes their extremes. Corners alone would not do,
// since a parallel or meridian can curve on the grid and reach beyond them.
bool ProjEngine::GridBox(const std::string& key, const LngLatBox& box, double min[2], double max[2]) {
    const System* system = impl_->find(key);
    if (!system) return false;
    if (system->geographic) {
        min[0] = box.west, min[1] = box.south, max[0] = box.east, max[1] = box.north;
        return true;
    }
    PJ_CONTEXT* ctx = impl_->ctx;
    PjPtr base(proj().crs_get_geodetic_crs(ctx, system->crs2d.get()));
    PjPtr raw(base ? proj().create_crs_to_crs_from_pj(ctx, base.get(), system->crs2d.get(), nullptr, nullptr)
                   : nullptr);
    PjPtr op(raw ? proj().normalize_for_visualization(ctx, raw.get()) : nullptr);
    if (!op) return false;
    // Reversed infinities let the first finite point set all four bounds. If no point projects
    // they stay reversed and the final test returns false, as it does for a box without width or
    // height.
    min[0] = min[1] = HUGE_VAL;
    max[0] = max[1] = -HUGE_VAL;
    // A box across the date line is unrolled: west 170 and east -170 become 170 to 190, stepped by
    // 1.25 degrees, instead of running the long way round through 0.
    const double east = box.east < box.west ? box.east + 360.0 : box.east;
    for (int i = 0; i <= kBoxSamples; ++i) {
        for (int j = 0; j <= kBoxSamples; ++j) {
            // Keeps the perimeter only: 64 of the 289 grid points.
            if (i != 0 && i != kBoxSamples && j != 0 && j != kBoxSamples) continue;
            const double lng = box.west + (east - box.west) * i / kBoxSamples;
            const double lat = box.south + (box.north - box.south) * j / kBoxSamples;
            const PJ_COORD c = proj().trans(op.get(), PJ_FWD, proj().coord(lng, lat, 0, HUGE_VAL));
            // A point the projection cannot take is left out, so the box covers the edge points
            // that did project.
            if (!std::isfinite(c.xy.x) || !std::isfinite(c.xy.y)) continue;
            min[0] = std::min(min[0], c.xy.x), max[0] = std::max(max[0], c.xy.x);
            min[1] = std::min(min[1], c.xy.y), max[1] = std::max(max[1], c.xy.y);
        }
    }
    return min[0] < max[0] && min[1] < max[1];
}

// Checks the axes and stores the definition without making a PROJ object. Rejected axes also drop
// the previous set-up, so later conversions fail rather than use an old ellipsoid; when PROJ is
// absent the previous set-up is kept.
bool ProjEngine::SetUpGeocentric(double a, double b, std::string& error) {
    if (!Loadable(error)) return false;
    impl_->geocentric.reset();
    impl_->geocentricText.clear();
    // b may equal a, a sphere, but not exceed it. The finite tests reject infinity, which the
    // comparisons alone would let through for a.
    if (!(std::isfinite(a) && std::isfinite(b) && a > 0 && b > 0 && b <= a)) {
        error = kNoGeocentric;
        return false;
    }
    // to_string writes six decimals, so a length in metres is kept to the micrometre: 6378137
    // becomes 6378137.000000.
    impl_->geocentricText = "+proj=cart +a=" + std::to_string(a) + " +b=" + std::to_string(b);
    return true;
}

bool ProjEngine::Impl::madeGeocentric(std::string& error) {
    if (geocentric) return true;
    // Tested before ready(), so that a missing set-up does not load PROJ just to fail.
    if (geocentricText.empty()) {
        error = "The geocentric conversion is not set up.";
        return false;
    }
    if (!ready()) {
        error = kUnavailable;
        return false;
    }
    geocentric.reset(proj().create(ctx, geocentricText.c_str()));
    if (!geocentric) error = kNoGeocentric;
    return geocentric != nullptr;
}

bool ProjEngine::ToGeocentric(const double llh[3], double xyz[3], std::string& error) {
    if (!impl_->madeGeocentric(error)) return false;
    const PJ_COORD c = proj().trans(impl_->geocentric.get(), PJ_FWD,
                                    proj().coord(llh[0] * kDegree, llh[1] * kDegree, llh[2], 0));
    if (!finite3(c)) {
        error = impl_->errorText(impl_->geocentric.get());
        return false;
    }
    // Written only after the whole result is known, so llh and xyz may be the same array, and a
    // failure leaves xyz unchanged.
    xyz[0] = c.xyz.x, xyz[1] = c.xyz.y, xyz[2] = c.xyz.z;
    return true;
}

bool ProjEngine::FromGeocentric(const double xyz[3], double llh[3], std::string& error) {
    if (!impl_->madeGeocentric(error)) return false;
    // The same object run backwards; its angles come out in radians and are turned to degrees
    // below.
    const PJ_COORD c = proj().trans(impl_->geocentric.get(), PJ_INV, proj().coord(xyz[0], xyz[1], xyz[2], 0));
    if (!finite3(c)) {
        error = impl_->errorText(impl_->geocentric.get());
        return false;
    }
    llh[0] = c.lpz.lam / kDegree, llh[1] = c.lpz.phi / kDegree, llh[2] = c.lpz.z;
    return true;
}

namespace {

PjPtr fromDatabase(PJ_CONTEXT* ctx, const std::string& code, PJ_CATEGORY category) {
    const auto colon = code.find(':');
    if (colon == std::string::npos) return nullptr;
    // Splits at the first colon: "EPSG:7030" gives authority "EPSG" and number "7030". Code
    // without a colon has been refused as null above.
    const std::string authority = code.substr(0, colon), number = code.substr(colon + 1);
    return PjPtr(proj().create_from_database(ctx, authority.c_str(), number.c_str(), category, 0, nullptr));
}

} // namespace

bool ProjEngine::DatabaseEllipsoid(const std::string& code, double& a, double& b, std::string& name) {
    if (!impl_->ready()) return false;
    PjPtr ellipsoid = fromDatabase(impl_->ctx, code, PJ_CATEGORY_ELLIPSOID);
    int computed = 0;
    double inverseFlattening = 0;
    // PROJ writes a and b directly, so they are meaningful only when this returns true; name is
    // set only on success.
    if (!ellipsoid ||
        !proj().ellipsoid_get_parameters(impl_->ctx, ellipsoid.get(), &a, &b, &computed, &inverseFlattening))
        return false;
    const char* text = proj().get_name(ellipsoid.get());
    name = text ? text : "";
    return true;
}

bool ProjEngine::DatabaseName(const std::string& code, std::string& name) {
    if (!impl_->ready()) return false;
    PjPtr datum = fromDatabase(impl_->ctx, code, PJ_CATEGORY_DATUM);
    const char* text = datum ? proj().get_name(datum.get()) : nullptr;
    if (!text) return false;
    name = text;
    return true;
}

void ProjEngine::Flush() {
    // Cleared together with the map it points into; otherwise the shortcut in Impl::conversion
    // would return a destroyed entry. The context stays, so the next Prepare need not create one.
    impl_->lastConversion = nullptr;
    impl_->lastFrom.clear();
    impl_->lastTo.clear();
    impl_->conversions.clear();
    impl_->systems.clear();
}

} // namespace plmap
