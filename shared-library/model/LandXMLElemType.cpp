/*
 * Maps element names to their kinds and back. kNames has one row per kind in the order of the
 * enumeration, so a kind finds its name by index. The other direction searches a table of
 * lower-case names, built once from kNames, and ignores the case of ASCII letters. An unknown name
 * gives kNoElemType, and a number outside the kinds gives null.
 */
#include "shared-library/model/LandXMLElemType.h"

#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

namespace {

struct Named {
    const char* name;
    LandXMLElemType type;
};

// A new kind needs its row at the same position as in the enumeration, or the build stops.
constexpr Named kNames[] = {
    {"Alignments", kAlignments},
    {"Alignment", kAlignment},
    {"Definition", kDefinition},
    {"F", kF},
    {"P", kP},
    {"Faces", kFaces},
    {"CgPoint", kCgPoint},
    {"CgPoints", kCgPoints},
    {"Surfaces", kSurfaces},
    {"Surface", kSurface},
    {"Pnts", kPnts},
    {"SourceData", kSourceData},
    {"Chain", kChain},
    {"Start", kStart},
    {"End", kEnd},
    {"Center", kCenter},
    {"PI", kPI},
    {"Spiral", kSpiral},
    {"Curve", kCurve},
    {"Line", kLine},
    {"IrregularLine", kIrregularLine},
    {"CoordGeom", kCoordGeom},
    {"GradeModel", kGradeModel},
    {"GradeSurface", kGradeSurface},
    {"Zones", kZones},
    {"Zone", kZone},
    {"ZoneWidth", kZoneWidth},
    {"ZoneHinge", kZoneHinge},
    {"ZoneSlope", kZoneSlope},
    {"ZoneMaterial", kZoneMaterial},
    {"ZoneCutFill", kZoneCutFill},
    {"ZoneCrossSectStructure", kZoneCrossSectStructure},
    {"PntList2D", kPntList2D},
    {"PlanFeatures", kPlanFeatures},
    {"PlanFeature", kPlanFeature},
    {"Roadways", kRoadways},
    {"Roadway", kRoadway},
    {"Profile", kProfile},
    {"ProfAlign", kProfAlign},
    {"ProfSurf", kProfSurf},
    {"PVI", kPVI},
    {"ParaCurve", kParaCurve},
    {"UnsymParaCurve", kUnsymParaCurve},
    {"CircCurve", kCircCurve},
    {"CrossSects", kCrossSects},
    {"CrossSect", kCrossSect},
    {"CrossSectSurf", kCrossSectSurf},
    {"Parcels", kParcels},
    {"Parcel", kParcel},
    {"LandXML", kLandXML},
    {"Project", kProject},
    {"Units", kUnits},
    {"Imperial", kImperial},
    {"Metric", kMetric},
    {"Application", kApplication},
    {"Author", kAuthor},
    {"Contours", kContours},
    {"Boundaries", kBoundaries},
    {"Breaklines", kBreaklines},
    {"DataPoints", kDataPoints},
    {"PointFiles", kPointFiles},
    {"DXFObject", kDXFObject},
    {"Figures", kFigures},
    {"Figure", kFigure},
    {"Automap", kAutomap},
    {"MapView", kMapView},
    {"CoordgeomCollection", kCoordgeomCollection},
    {"HexagonLandXML", kHexagonLandXML},
    {"Point", kPoint},
    {"Grid", kGrid},
    {"PointCode", kPointCode},
    {"StaEquation", kStaEquation},
    {"StaEquationCollection", kStaEquationCollection},
    {"AlignmentsCollection", kAlignmentsCollection},
    {"UnitsCollection", kUnitsCollection},
    {"ChainCollection", kChainCollection},
    {"FiguresCollection", kFiguresCollection},
};

// The loop catches a row out of place; the final comparison catches a missing or surplus row,
// because kNoElemType equals the number of kinds.
constexpr bool inKindOrder() {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i].type != LandXMLElemType(i)) return false;
    return std::size(kNames) == kNoElemType;
}
// A kind's name is found by its index.
static_assert(inKindOrder(), "one name per kind, in the order of the kinds");

// Gives 'p' for 'P' and for 'p', and 0 for a character beyond ASCII, which find takes as no match.
char folded(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? char(c - L'A' + 'a') : c < 0x80 ? char(c) : '\0';
}

// The names in lower case, filed once by their first letter, so that a name is compared with
// the few of its letter and length and each of its characters is folded once.
class NameTable {
public:
    NameTable() {
        for (const Named& n : kNames) {
            std::string lower;
            for (const char* c = n.name; *c; ++c)
                lower += folded(wchar_t(*c));
            // Every name in kNames starts with an ASCII letter, so the index stays below 128.
            byFirst_[(unsigned char)lower[0]].push_back({lower, n.type});
        }
    }

    template <class Char> LandXMLElemType find(const Char* name, size_t length) const {
        char lower[kLongest];
        // Must come before the loop, which would otherwise write past the buffer. A name longer
        // than kLongest could not be found; the longest now, ZoneCrossSectStructure, has 22
        // characters.
        if (length == 0 || length > kLongest) return kNoElemType;
        for (size_t i = 0; i < length; ++i) {
            // The unsigned step keeps a byte above 0x7F from turning negative, which could pass
            // the ASCII test: 0xC3 becomes 195 and ends the search.
            lower[i] = folded(wchar_t(std::make_unsigned_t<Char>(name[i])));
            if (!lower[i]) return kNoElemType;
        }
        const std::string_view key(lower, length);
        // "PVI" becomes "pvi" and is compared with the names under 'p', such as "p", "pi" and
        // "pnts".
        for (const Entry& e : byFirst_[(unsigned char)lower[0]])
            if (e.name == key) return e.type;
        return kNoElemType;
    }

private:
    static constexpr size_t kLongest = 32;
    struct Entry {
        std::string name;
        LandXMLElemType type;
    };
    // One slot per ASCII code; find rejects other characters before it uses the index.
    std::vector<Entry> byFirst_[128];
};

const NameTable& table() {
    // Built on the first call, and just once even if several threads arrive together; it is
    // constant afterwards.
    static const NameTable names;
    return names;
}

} // namespace

// The length travels with the pointer, so the name needs no terminating zero and may be a piece of
// a larger buffer.
LandXMLElemType LandXMLElemTypeOf(std::string_view name) {
    return table().find(name.data(), name.size());
}

LandXMLElemType LandXMLElemTypeOf(std::wstring_view name) {
    return table().find(name.data(), name.size());
}

const char* LandXMLElemName(int type) {
    // kNoElemType itself gives null too. The text returned is a literal that the caller must not
    // free.
    return type >= 0 && type < kNoElemType ? kNames[type].name : nullptr;
}
