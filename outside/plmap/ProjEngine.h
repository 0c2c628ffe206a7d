#pragma once
// The library's PROJ objects: one context, the systems as PROJ CRSs (promoted to 3D so heights
// are carried through datum shifts), the prepared conversions between pairs of systems, grid
// factors and the geocentric conversion. Only ProjEngine.cpp includes PROJ, loaded with the first
// call that makes a PROJ object (ProjApi.h); without it those calls fail. Not locked: the
// library's lock guards every call but the conversion of an own conversion.
#include <memory>
#include <string>

namespace plmap {

struct LngLatBox {
    double west = 0, south = 0, east = 0, north = 0;
};

class ProjEngine {
public:
    ProjEngine();
    ~ProjEngine();
    ProjEngine(const ProjEngine&) = delete;
    ProjEngine& operator=(const ProjEngine&) = delete;

    // Whether PROJ is there to be loaded (see ProjPresent); false with the reason.
    bool Loadable(std::string& error);
    // Whether Prepare made the system known under the key (since the last Flush).
    bool Knows(const std::string& key) const;
    // Makes the system known under its key from its PROJ text; false with PROJ's reason.
    bool Prepare(const std::string& key, const std::string& projText, std::string& error);
    enum class Result { Converted, NotPrepared, Failed };
    // The conversion between two prepared systems, made on first use and kept until Flush; null
    // with NotPrepared when either system is not known yet, or Failed and PROJ's reason.
    struct Conversion;
    const Conversion* Find(const char* from, const char* to, Result& result, std::string& error);
    // x/y/z in place (lon/lat in degrees, east/north in the system's unit): Converted or Failed.
    Result Convert(const Conversion& conversion, double xyz[3], std::string& error);
    // A conversion of its own between two prepared systems, in a PROJ context of its own: one
    // thread at a time converts with it while the engine serves others, and Flush leaves it.
    // Null with NotPrepared, or Failed and PROJ's reason.
    struct OwnConversion;
    struct OwnConversionFree {
        void operator()(OwnConversion* conversion) const;
    };
    using OwnConversionPtr = std::unique_ptr<OwnConversion, OwnConversionFree>;
    OwnConversionPtr MakeOwnConversion(const char* from, const char* to, Result& result,
                                       std::string& error) const;
    // As Convert; the engine's own state is not touched. A failure's reason is FailureText's
    // until the conversion is used again: a point that converts makes no text.
    static Result Convert(OwnConversion& conversion, double xyz[3]);
    static std::string FailureText(const OwnConversion& conversion);
    // Convergence in degrees (positive east of the central meridian, north) and point scale.
    bool Factors(const std::string& key, double lng, double lat, double& convergence, double& scale,
                 std::string& error);
    // Metres per unit of the system's x and y as PROJ defines it (0.3048006096012192 for US survey
    // feet); 1 for a geographic system, whose x and y are degrees, and for one not prepared.
    double MetresPerUnit(const std::string& key) const;
    // The area of use that PROJ's database gives the system; false when none.
    bool AreaOfUse(const std::string& key, LngLatBox& box) const;
    // The grid box of a lon/lat box (in the system's own geographic datum). A geographic
    // system's box is the lon/lat box itself, its west above its east when it crosses the date
    // line.
    bool GridBox(const std::string& key, const LngLatBox& box, double min[2], double max[2]);

    // Axes in metres. Needs PROJ there; PROJ is loaded and the conversion, which opens PROJ's
    // database, made when first used.
    bool SetUpGeocentric(double a, double b, std::string& error);
    bool ToGeocentric(const double llh[3], double xyz[3], std::string& error);
    bool FromGeocentric(const double xyz[3], double llh[3], std::string& error);

    // An ellipsoid or datum of PROJ's database ("EPSG:7030"): axes and name.
    bool DatabaseEllipsoid(const std::string& code, double& a, double& b, std::string& name);
    bool DatabaseName(const std::string& code, std::string& name);

    // Forgets every system and conversion (not the geocentric set-up).
    void Flush();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace plmap
