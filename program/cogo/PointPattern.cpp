/*
 * Turns pattern files into lists of offsets and back, and places such offsets about a base point
 * for a sketch. Loading takes the file's bytes whole and parses them piece by piece; saving builds
 * the full text first and then replaces the file with it. The same size limit holds in both
 * directions, so a point that is written can be read back.
 */
#include "program/cogo/PointPattern.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/FileReplacement.h"
#include "program/cogo/CTemplateServices.h"
#include "program/cogo/SmallTextFile.h"
#include "program/cogo/TextNumbers.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/computation/Pnt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pointpattern {

namespace {

constexpr const char* kHeader = "Point pattern version=1\n";
constexpr int kBaseColour = 1;
constexpr int kBaseSize = 4;
constexpr int kPointColour = 3;
constexpr int kPointSize = 2;
constexpr int kDegrees = 6;
constexpr int kRadians = 11;

// Offsets beyond this (in the pattern's units) are no survey offsets, and their written lines
// would be longer than a line read back.
constexpr double kLargestOffset = 1e12;

bool storable(double value) {
    return std::fabs(value) <= kLargestOffset;
}

// The line is a copy because its commas are overwritten. For "12.5,-3" the first number leaves
// used at 4 and the second is read from " -3".
bool readPoint(std::string line, Pattern* point) {
    std::replace(line.begin(), line.end(), ',', ' ');
    std::size_t used = 0;
    const auto x = textnum::LeadingNumber(line, &used);
    if (!x) return false;
    const auto y = textnum::LeadingNumber(std::string_view(line).substr(used));
    if (!y || !storable(*x) || !storable(*y)) return false;
    *point = Pattern{*x, *y, 1, 1};
    return true;
}

} // namespace

std::vector<Pattern> ReadPattern(const std::string& bytes) {
    std::vector<Pattern> points;
    bool first = true;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        // The newline stays in its piece, so each pass advances by at least one byte, even on an
        // empty line. The rest of an overlong line becomes a piece of its own and is parsed as a
        // new line.
        end = std::min({end + 1, bytes.size(), at + kLinePiece});
        const std::string line = bytes.substr(at, end - at);
        at = end;
        if (first) {
            first = false;
            continue;
        }
        Pattern point;
        if (readPoint(line, &point)) points.push_back(point);
    }
    return points;
}

// An unreadable file and one without points both give an empty list.
std::vector<Pattern> LoadPattern(const CString& path) {
    const auto bytes = smallfile::Read(path);
    return bytes ? ReadPattern(*bytes) : std::vector<Pattern>{};
}

std::string PatternText(const std::vector<Pattern>& points) {
    std::string text = kHeader;
    for (const Pattern& p : points) {
        if (!p.IsComplete() || !storable(p.x) || !storable(p.y)) continue;
        char line[128];
        std::snprintf(line, sizeof line, "%.3f,%.3f\n", p.x, p.y);
        text += line;
    }
    return text;
}

bool SavePattern(const CString& path, const std::vector<Pattern>& points) {
    const auto host = path.IsEmpty() ? std::nullopt : DeviceRoot::ToHost(path.GetString());
    return host && pl::sys::ReplaceFile(*host, PatternText(points));
}

void DrawMarkers(plg::Key sketch, const Pnt& base, const std::vector<Pattern>& points, double rotation) {
    CTemplateServices& map = CTemplateServices::Current();
    map.InsertMarker(sketch, base, kBaseColour, kBaseSize);
    for (const Pattern& offset : points)
        map.InsertMarker(sketch, Place(base, offset, rotation), kPointColour, kPointSize);
}

// With offset (0, 10) and rotation 90, the cosine is 0 and the sine 1, so the point lands 10 east
// of the base.
Pnt Place(const Pnt& base, const Pattern& offset, double rotation) {
    const double t = cogotools::Units().ConvertAng(rotation, kDegrees, kRadians);
    Pnt placed = base;
    placed.east = base.east + offset.x * std::cos(t) + offset.y * std::sin(t);
    placed.north = base.north + offset.y * std::cos(t) - offset.x * std::sin(t);
    placed.elev = base.elev;
    return placed;
}

} // namespace pointpattern
