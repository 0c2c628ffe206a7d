#include "outside/plmap/ProjEngine.h"

#include "outside/plmap/DictionaryFile.h"
#include "outside/plmap/ProjApi.h"

#include <cmath>
#include <unordered_map>

namespace plmap {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr int kBoxSamples = 16;
constexpr const char* kUnavailable = "PROJ cannot be loaded.";

// PROJ's functions, asked for only once Impl::ready() found them.
const ProjApi& proj() {
    return *Proj();
}

struct PjDeleter {
    void operator()(PJ* pj) const { proj().destroy(pj); }
};
using PjPtr = std::unique_ptr<PJ, PjDeleter>;

struct System {
    PjPtr crs3d; // conversions
    PjPtr crs2d; // factors and the grid box: the projected or geographic CRS itself
    bool geographic = false;
};

bool isGeographicType(PJ_TYPE type) {
    return type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS ||
           type == PJ_TYPE_GEOGRAPHIC_CRS;
}

bool finite3(const PJ_COORD& c) {
    return std::isfinite(c.xyz.x) && std::isfinite(c.xyz.y) && std::isfinite(c.xyz.z);
}

} // namespace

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

    std::unordered_map<std::string, System> systems;    // by upper-case key
    std::unordered_map<std::string, PjPtr> conversions; // "FROM\nTO"
    PjPtr geocentric;
    // The last pair asked for, as the caller spelled it: a receiver stream asks for one pair.
    std::string lastFrom, lastTo;
    PJ* lastConversion = nullptr;

    std::string errorText(PJ* pj) const {
        const int number = pj ? proj().errno_of(pj) : proj().context_errno(ctx);
        const char* text = proj().context_errno_string(ctx, number);
        return text && *text ? text : "PROJ could not convert the coordinates.";
    }

    const System* find(const std::string& key) const {
        const auto found = systems.find(UpperKey(key));
        return found == systems.end() ? nullptr : &found->second;
    }

    // Null with the error; prepared false when a system is not known yet.
    PJ* conversion(const char* from, const char* to, bool& prepared, std::string& error) {
        prepared = true;
        if (lastConversion && lastFrom == from && lastTo == to) return lastConversion;
        const std::string pair = UpperKey(from) + "\n" + UpperKey(to);
        auto found = conversions.find(pair);
        if (found == conversions.end()) {
            const System* a = find(from);
            const System* b = find(to);
            if (!a || !b) {
                prepared = false;
                return nullptr;
            }
            PjPtr raw(
                proj().create_crs_to_crs_from_pj(ctx, a->crs3d.get(), b->crs3d.get(), nullptr, nullptr));
            PjPtr normal(raw ? proj().normalize_for_visualization(ctx, raw.get()) : nullptr);
            if (!normal) {
                error = std::string("No conversion from ") + from + " to " + to + ": " + errorText(nullptr);
                return nullptr;
            }
            found = conversions.emplace(pair, std::move(normal)).first;
        }
        lastFrom = from;
        lastTo = to;
        lastConversion = found->second.get();
        return lastConversion;
    }
};

ProjEngine::ProjEngine() : impl_(std::make_unique<Impl>()) {}

ProjEngine::~ProjEngine() {
    Flush();
    impl_->geocentric.reset();
    if (impl_->ctx) proj().context_destroy(impl_->ctx);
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
    system.crs2d = proj().get_type(crs.get()) == PJ_TYPE_BOUND_CRS
                       ? PjPtr(proj().get_source_crs(ctx, crs.get()))
                       : PjPtr(proj().clone(ctx, crs.get()));
    if (!system.crs2d) {
        error = key + ": PROJ cannot read the system's base.";
        return false;
    }
    system.geographic = isGeographicType(proj().get_type(system.crs2d.get()));
    PjPtr promoted(proj().crs_promote_to_3D(ctx, nullptr, crs.get()));
    system.crs3d = promoted ? std::move(promoted) : std::move(crs);
    impl_->systems[UpperKey(key)] = std::move(system);
    return true;
}

ProjEngine::Result ProjEngine::Convert(const char* from, const char* to, double xyz[3], std::string& error) {
    bool prepared = true;
    PJ* op = impl_->conversion(from, to, prepared, error);
    if (!op) return prepared ? Result::Failed : Result::NotPrepared;
    proj().errno_reset(op);
    const PJ_COORD out = proj().trans(op, PJ_FWD, proj().coord(xyz[0], xyz[1], xyz[2], HUGE_VAL));
    if (!finite3(out)) {
        error = impl_->errorText(op);
        return Result::Failed;
    }
    xyz[0] = out.xyz.x;
    xyz[1] = out.xyz.y;
    xyz[2] = out.xyz.z;
    return Result::Converted;
}

bool ProjEngine::Factors(const std::string& key, double lng, double lat, double& convergence, double& scale,
                         std::string& error) {
    const System* system = impl_->find(key);
    if (!system || system->geographic) {
        error = key + " is not a projected system.";
        return false;
    }
    proj().errno_reset(system->crs2d.get());
    const PJ_FACTORS f =
        proj().factors(system->crs2d.get(), proj().coord(lng * kDegree, lat * kDegree, 0, 0));
    if (proj().errno_of(system->crs2d.get()) != 0 || !std::isfinite(f.meridian_convergence) ||
        !std::isfinite(f.meridional_scale)) {
        error = impl_->errorText(system->crs2d.get());
        return false;
    }
    convergence = f.meridian_convergence / kDegree;
    scale = f.meridional_scale;
    return true;
}

bool ProjEngine::AreaOfUse(const std::string& key, LngLatBox& box) const {
    const System* system = impl_->find(key);
    if (!system) return false;
    return proj().get_area_of_use(impl_->ctx, system->crs2d.get(), &box.west, &box.south, &box.east,
                                  &box.north, nullptr) &&
           box.west > -1000;
}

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
    min[0] = min[1] = HUGE_VAL;
    max[0] = max[1] = -HUGE_VAL;
    const double east = box.east < box.west ? box.east + 360.0 : box.east;
    for (int i = 0; i <= kBoxSamples; ++i) {
        for (int j = 0; j <= kBoxSamples; ++j) {
            if (i != 0 && i != kBoxSamples && j != 0 && j != kBoxSamples) continue;
            const double lng = box.west + (east - box.west) * i / kBoxSamples;
            const double lat = box.south + (box.north - box.south) * j / kBoxSamples;
            const PJ_COORD c = proj().trans(op.get(), PJ_FWD, proj().coord(lng, lat, 0, HUGE_VAL));
            if (!std::isfinite(c.xy.x) || !std::isfinite(c.xy.y)) continue;
            min[0] = std::min(min[0], c.xy.x), max[0] = std::max(max[0], c.xy.x);
            min[1] = std::min(min[1], c.xy.y), max[1] = std::max(max[1], c.xy.y);
        }
    }
    return min[0] < max[0] && min[1] < max[1];
}

bool ProjEngine::SetUpGeocentric(double a, double b, std::string& error) {
    if (!impl_->ready()) {
        error = kUnavailable;
        return false;
    }
    const std::string text = "+proj=cart +a=" + std::to_string(a) + " +b=" + std::to_string(b);
    impl_->geocentric.reset(proj().create(impl_->ctx, text.c_str()));
    if (!impl_->geocentric) error = "PROJ cannot set up the geocentric conversion.";
    return impl_->geocentric != nullptr;
}

bool ProjEngine::ToGeocentric(const double llh[3], double xyz[3], std::string& error) {
    if (!impl_->geocentric) {
        error = "The geocentric conversion is not set up.";
        return false;
    }
    const PJ_COORD c = proj().trans(impl_->geocentric.get(), PJ_FWD,
                                    proj().coord(llh[0] * kDegree, llh[1] * kDegree, llh[2], 0));
    if (!finite3(c)) {
        error = impl_->errorText(impl_->geocentric.get());
        return false;
    }
    xyz[0] = c.xyz.x, xyz[1] = c.xyz.y, xyz[2] = c.xyz.z;
    return true;
}

bool ProjEngine::FromGeocentric(const double xyz[3], double llh[3], std::string& error) {
    if (!impl_->geocentric) {
        error = "The geocentric conversion is not set up.";
        return false;
    }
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
    const std::string authority = code.substr(0, colon), number = code.substr(colon + 1);
    return PjPtr(proj().create_from_database(ctx, authority.c_str(), number.c_str(), category, 0, nullptr));
}

} // namespace

bool ProjEngine::DatabaseEllipsoid(const std::string& code, double& a, double& b, std::string& name) {
    if (!impl_->ready()) return false;
    PjPtr ellipsoid = fromDatabase(impl_->ctx, code, PJ_CATEGORY_ELLIPSOID);
    int computed = 0;
    double inverseFlattening = 0;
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
    impl_->lastConversion = nullptr;
    impl_->lastFrom.clear();
    impl_->lastTo.clear();
    impl_->conversions.clear();
    impl_->systems.clear();
}

} // namespace plmap
