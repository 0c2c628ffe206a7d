#include "outside/plsurface/SurfaceLibrary.h"

#include "outside/plsurface/SurfaceFile.h"
#include "outside/plsurface/SurfaceRegistry.h"
#include "outside/plsurface/TinBuilder.h"
#include "outside/plsurface/TinContours.h"
#include "outside/plsurface/TinNeighbours.h"
#include "outside/plsurface/TinVolume.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/FilePrefix.h"
#include "platform/system/FileReplacement.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

namespace {

// A surface file beyond this is refused, not read into memory.
constexpr std::size_t kMaxSurfaceFileBytes = std::size_t(1) << 30;

// Library names are plain ASCII; a wider character can only belong to a name we refuse.
std::optional<std::string> asciiName(const CString& name) {
    std::string out;
    out.reserve(size_t(name.GetLength()));
    for (wchar_t c : name.str()) {
        if (c <= 0 || c > 0x7F) return std::nullopt;
        out += char(c);
    }
    return out;
}

SurfaceRegistry::AddResult addSurface(const CString& name, SurfaceRegistry::Source source) {
    const auto ascii = asciiName(name);
    if (!ascii) return SurfaceRegistry::AddResult::InvalidName;
    return SurfaceRegistry::Instance().Add(*ascii, source);
}

SurfaceRegistry& registry() {
    return SurfaceRegistry::Instance();
}

std::optional<std::string> validName(const char* name) {
    if (!name || !SurfaceRegistry::IsValidName(name)) return std::nullopt;
    return std::string(name);
}

// A DXF format checked once: its text split at each "%f", with "%%" already a plain '%'.
struct ValueFormat {
    std::vector<std::string> pieces;

    static std::optional<ValueFormat> Parse(const char* format, std::size_t values) {
        if (!format) return std::nullopt;
        ValueFormat parsed{{std::string()}};
        for (const char* p = format; *p; ++p) {
            if (*p != '%') {
                parsed.pieces.back() += *p;
            } else if (p[1] == '%') {
                parsed.pieces.back() += '%', ++p;
            } else if (p[1] == 'f') {
                parsed.pieces.emplace_back(), ++p;
            } else {
                return std::nullopt;
            }
        }
        if (parsed.pieces.size() != values + 1) return std::nullopt;
        return parsed;
    }

    // "%f" as printf writes it (six decimals), in the C locale whatever the process's.
    bool Write(std::FILE* file, std::initializer_list<double> values) const {
        std::string text = pieces[0];
        std::size_t k = 1;
        for (double value : values) {
            char buffer[64];
            const auto written =
                std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
            if (written.ec != std::errc()) return false;
            text.append(buffer, written.ptr);
            text += pieces[k++];
        }
        return std::fwrite(text.data(), 1, text.size(), file) == text.size();
    }
};

struct DxfTarget {
    std::FILE* file = nullptr;
    ValueFormat polyline, end, vertex;
};

struct AreaVolume {
    std::string base, second;
    double elevation = 0;
    std::vector<TinPoint> corners;
    bool started = false;
};

// What the library keeps between calls besides the surfaces: the settings, the list being built,
// the surface chosen for drawing, the contour targets and the area of a volume.
struct LibraryState {
    std::mutex mutex;
    TinSettings settings;
    std::string listName;
    std::vector<TinPoint> listPoints;
    bool listOpen = false;
    std::string breaklineName;
    std::vector<TinBreakline> breaklines;
    bool breaklinesOpen = false;
    // Breaklines ended while their surface's point list is still open wait for its one build.
    std::vector<TinBreakline> pendingBreaklines;
    std::string drawName;
    ContourSink* sink = nullptr;
    DxfTarget dxf;
    AreaVolume area;
};

LibraryState& state() {
    static LibraryState s;
    return s;
}

// Triangulates and stores; the old surface of the name stays when the build fails.
bool buildAndStore(const std::string& name, std::vector<TinPoint> points,
                   std::vector<TinBreakline> breaklines, const TinSettings& settings) {
    auto surface = std::make_shared<HeldSurface>();
    if (!BuildTin(points, breaklines, settings, surface->tin)) return false;
    surface->kind = settings.tinOrGrid == 1 ? HeldSurface::GridKind : HeldSurface::TinKind;
    surface->points = std::move(points);
    surface->breaklines = std::move(breaklines);
    surface->outline = surface->tin.BoundaryLength();
    return registry().Store(name, SurfaceRegistry::Source::User, std::move(surface));
}

std::shared_ptr<const HeldSurface> find(const char* name) {
    const auto valid = validName(name);
    return valid ? registry().Find(*valid) : nullptr;
}

// The surface of the name a thread last asked for, kept while the registry gives the same: a run of
// elevation queries then takes no lock and no reference count, whose fences would keep each
// query's reads of the grid from overlapping the next one's. A surface replaced or forgotten is
// let go at the thread's next query. The triangle the last query found is tried first, as a
// caller's next point is most often near its last.
struct LastFound {
    std::uint64_t generation = 0;
    std::string name;
    std::shared_ptr<const HeldSurface> surface;
    Tin::Hint hint;
};

// The name held against a caller's, compared in place: a query per point cannot spare the library
// calls of a string comparison. A held name has no 0 inside, so a shorter one ends the loop.
bool sameName(const std::string& held, const char* name) {
    for (std::size_t k = 0; k < held.size(); ++k)
        if (name[k] != held[k]) return false;
    return name[held.size()] == 0;
}

LastFound& lastFound(const char* name) {
    // In the static TLS block: read on every query, without the TLS lookup call.
    [[gnu::tls_model("initial-exec")]] thread_local LastFound last;
    const std::uint64_t generation = registry().Generation();
    if (!last.surface || generation != last.generation || !name || !sameName(last.name, name)) {
        last.surface = find(name);
        last.generation = generation;
        last.name = last.surface ? name : "";
        last.hint = {};
    }
    return last;
}

TinSettings currentSettings() {
    std::lock_guard lock(state().mutex);
    return state().settings;
}

void fillResults(const VolumeResult& r, double results[5]) {
    results[0] = r.cut, results[1] = r.fill, results[2] = r.net, results[3] = r.length, results[4] = r.area;
}

int volume(const std::string& baseName, const std::string& secondName, double elevation,
           const std::vector<TinPoint>* area, double results[5]) {
    const auto base = find(baseName.c_str());
    if (!base || !results) return 0;
    std::shared_ptr<const HeldSurface> second;
    if (!secondName.empty() && !(second = find(secondName.c_str()))) return 0;
    VolumeResult r;
    if (!ComputeVolume(base->tin, second ? &second->tin : nullptr, elevation, area, r, base->outline))
        return 0;
    fillResults(r, results);
    return 1;
}

double slopeDegrees(const TinPoint& a, const TinPoint& b, const TinPoint& c) {
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    return std::atan2(std::hypot(nx, ny), std::fabs(nz)) * 180 / M_PI;
}

} // namespace

int tzAddXMLSurface(CString name, unsigned* errId) {
    const auto result = addSurface(name, SurfaceRegistry::Source::LandXml);
    if (result == SurfaceRegistry::AddResult::Added) return 1;
    if (errId && !name.IsEmpty())
        *errId = result == SurfaceRegistry::AddResult::AlreadyHeld ? kSurfaceTextAlreadyHeld
                                                                   : kSurfaceTextInvalidName;
    return 0;
}

int tzAddUserSurface(CString name) {
    return addSurface(name, SurfaceRegistry::Source::User) == SurfaceRegistry::AddResult::Added ? 1 : 0;
}

int tzClearSurface(const char* name) {
    if (name) registry().Remove(name);
    return 1;
}

void vfClearManager() {
    registry().Clear();
    LibraryState& s = state();
    std::lock_guard lock(s.mutex);
    s.listOpen = s.breaklinesOpen = false;
    s.listPoints.clear();
    s.breaklines.clear();
    s.pendingBreaklines.clear();
    s.listName.clear();
    s.breaklineName.clear();
    s.drawName.clear();
    s.area = {};
}

int qsLoadQs(const CString&) {
    vfClearManager();
    return 1;
}

int qsAddListStart(const char* name) {
    const auto valid = validName(name);
    if (!valid) return 0;
    LibraryState& s = state();
    std::lock_guard lock(s.mutex);
    s.listName = *valid;
    s.listPoints.clear();
    s.pendingBreaklines.clear();
    s.listOpen = true;
    return 1;
}

int qsAddListPnt(double x, double y, double z) {
    LibraryState& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.listOpen) return 0;
    s.listPoints.push_back({x, y, z});
    return 1;
}

int qsAddListEnd() {
    LibraryState& s = state();
    std::unique_lock lock(s.mutex);
    if (!s.listOpen) return 0;
    s.listOpen = false;
    const std::string name = s.listName;
    std::vector<TinPoint> points = std::move(s.listPoints);
    s.listPoints.clear();
    std::vector<TinBreakline> breaklines = std::move(s.pendingBreaklines);
    s.pendingBreaklines.clear();
    const TinSettings settings = s.settings;
    lock.unlock();
    return buildAndStore(name, std::move(points), std::move(breaklines), settings) ? 1 : 0;
}

int qsCallTri() {
    std::string name;
    {
        std::lock_guard lock(state().mutex);
        name = state().listName;
    }
    const auto held = find(name.c_str());
    if (!held) return 0;
    return buildAndStore(name, held->points, held->breaklines, currentSettings()) ? 1 : 0;
}

int qsAddBrkListStart_multiple(const char* name, int) {
    const auto valid = validName(name);
    if (!valid) return 0;
    LibraryState& s = state();
    std::lock_guard lock(s.mutex);
    s.breaklineName = *valid;
    s.breaklines.clear();
    s.breaklinesOpen = true;
    return 1;
}

int qsAddBrkListPnt_multiple(int newLine, double x, double y, double z, int) {
    LibraryState& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.breaklinesOpen) return newLine;
    if (newLine == 1 || s.breaklines.empty()) s.breaklines.emplace_back();
    s.breaklines.back().push_back({x, y, z});
    return 0;
}

int qsAddBrkListEnd_multiple() {
    LibraryState& s = state();
    std::unique_lock lock(s.mutex);
    if (!s.breaklinesOpen) return 0;
    s.breaklinesOpen = false;
    const std::string name = s.breaklineName;
    std::vector<TinBreakline> added = std::move(s.breaklines);
    s.breaklines.clear();
    const auto usable = [](const TinBreakline& line) { return line.size() >= 2; };
    if (s.listOpen && s.listName == name) {
        std::copy_if(std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
                     std::back_inserter(s.pendingBreaklines), usable);
        return 1;
    }
    const TinSettings settings = s.settings;
    lock.unlock();
    const auto held = find(name.c_str());
    std::vector<TinPoint> points = held ? held->points : std::vector<TinPoint>{};
    std::vector<TinBreakline> breaklines = held ? held->breaklines : std::vector<TinBreakline>{};
    std::copy_if(std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
                 std::back_inserter(breaklines), usable);
    return buildAndStore(name, std::move(points), std::move(breaklines), settings) ? 1 : 0;
}

int qsAddPntToSurface(const char* name, double x, double y, double z) {
    const auto held = find(name);
    if (!held) return 0;
    std::vector<TinPoint> points = held->points;
    points.push_back({x, y, z});
    return buildAndStore(name, std::move(points), held->breaklines, currentSettings()) ? 1 : 0;
}

int qsGetZ(const char* name, double x, double y, double* z) {
    LastFound& last = lastFound(name);
    double value;
    if (!last.surface || !z || !last.surface->tin.ElevationAt(x, y, value, last.hint)) return 0;
    *z = value;
    return 1;
}

int qsGetPointsCurrentSurface(int* count, std::vector<double>& x, std::vector<double>& y,
                              std::vector<double>& z, std::vector<int>& faceVertices,
                              std::vector<int>& faceEnds) {
    std::string name;
    {
        std::lock_guard lock(state().mutex);
        name = state().listName;
    }
    const auto held = find(name.c_str());
    if (!held || !count) return 0;
    const auto& points = held->tin.Points();
    x.clear(), y.clear(), z.clear(), faceVertices.clear(), faceEnds.clear();
    for (const auto& p : points)
        x.push_back(p.x), y.push_back(p.y), z.push_back(p.z);
    for (const auto& t : held->tin.Triangles()) {
        faceVertices.insert(faceVertices.end(), {int(t[0]), int(t[1]), int(t[2])});
        faceEnds.push_back(int(faceVertices.size()));
    }
    *count = int(points.size());
    return 1;
}

int qsGetNeighboursCurrentSurface(std::vector<int>& neighbours, std::vector<int>& ends) {
    std::string name;
    {
        std::lock_guard lock(state().mutex);
        name = state().listName;
    }
    const auto held = find(name.c_str());
    if (!held) return 0;
    NeighbourLists(held->tin, neighbours, ends);
    return 1;
}

int qsTinNew(const char* name) {
    const auto held = find(name);
    if (!held || held->tin.IsEmpty()) return 0;
    std::lock_guard lock(state().mutex);
    state().drawName = name;
    return 1;
}

namespace {

std::shared_ptr<const HeldSurface> drawSurface() {
    std::string name;
    {
        std::lock_guard lock(state().mutex);
        name = state().drawName;
    }
    return find(name.c_str());
}

// The colour wheel from blue to red in the drawing's 256-colour indices.
constexpr int kBandColours[] = {150, 130, 110, 90, 70, 50, 30, 10};

} // namespace

int qsGetPoints(int* pointCount, std::vector<double>& points, int* faceListLength,
                std::vector<int>& faceList) {
    const auto held = drawSurface();
    if (!held || !pointCount || !faceListLength) return 0;
    points.clear(), faceList.clear();
    for (const auto& p : held->tin.Points())
        points.insert(points.end(), {p.x, p.y, p.z});
    for (const auto& t : held->tin.Triangles())
        faceList.insert(faceList.end(), {3, int(t[0]), int(t[1]), int(t[2])});
    *pointCount = int(held->tin.Points().size());
    *faceListLength = int(faceList.size());
    return 1;
}

int qsGetFaceColorList(int* count, std::vector<int>& colours) {
    const auto held = drawSurface();
    if (!held || !count) return 0;
    const auto e = held->tin.Extents();
    const double span = e[5] - e[2];
    const auto& p = held->tin.Points();
    constexpr int bands = int(std::size(kBandColours));
    colours.clear();
    for (const auto& t : held->tin.Triangles()) {
        const double mean = (p[t[0]].z + p[t[1]].z + p[t[2]].z) / 3;
        const int band = span > 0 ? std::clamp(int((mean - e[2]) / span * bands), 0, bands - 1) : 0;
        colours.push_back(kBandColours[band]);
    }
    *count = int(colours.size());
    return 1;
}

void qsSetContourSink(ContourSink* sink) {
    std::lock_guard lock(state().mutex);
    state().sink = sink;
}

int qsContourDefineDXF(std::FILE* file, const char* polylineFormat, const char* endFormat,
                       const char* vertexFormat) {
    auto polyline = ValueFormat::Parse(polylineFormat, 1);
    auto end = ValueFormat::Parse(endFormat, 0);
    auto vertex = ValueFormat::Parse(vertexFormat, 3);
    if (!file || !polyline || !end || !vertex) return 0;
    std::lock_guard lock(state().mutex);
    state().dxf = {file, std::move(*polyline), std::move(*end), std::move(*vertex)};
    return 1;
}

int qsContour(const char* name, int, double originX, double originY, double originZ, int mode) {
    const auto held = find(name);
    if (!held || (mode != 0 && mode != 1)) return 0;
    std::vector<ContourLine> lines;
    if (!TraceContours(held->tin, currentSettings(), lines)) return 0;
    ContourSink* sink;
    DxfTarget dxf;
    {
        std::lock_guard lock(state().mutex);
        sink = state().sink;
        dxf = state().dxf;
    }
    if (mode == 0) {
        if (!sink) return 1;
        std::vector<double> xyz;
        for (const auto& line : lines) {
            xyz.clear();
            for (const auto& p : line.points)
                xyz.insert(xyz.end(), {p.x - originX, p.y - originY, p.z - originZ});
            sink->Polyline(line.z, xyz);
        }
        return 1;
    }
    if (!dxf.file) return 0;
    for (const auto& line : lines) {
        if (!dxf.polyline.Write(dxf.file, {line.z})) return 0;
        for (const auto& p : line.points)
            if (!dxf.vertex.Write(dxf.file, {p.x, p.y, p.z})) return 0;
        if (!dxf.end.Write(dxf.file, {})) return 0;
    }
    return 1;
}

int vfGetStats(const char* name, double extents[6], long counts[3], float values[6], char* text, int textSize,
               long* last) {
    const auto held = find(name);
    if (!held || !extents || !counts || !values || !text || textSize <= 0 || !last) return 0;
    const Tin& tin = held->tin;
    const auto e = tin.Extents();
    std::copy(e.begin(), e.end(), extents);
    counts[0] = long(tin.Points().size()), counts[1] = long(tin.Triangles().size());
    counts[2] = long(tin.Breaklines().size());
    double lowest = 90, steepest = 0, above = 0, below = 0;
    const auto& p = tin.Points();
    for (const auto& t : tin.Triangles()) {
        const double slope = slopeDegrees(p[t[0]], p[t[1]], p[t[2]]);
        lowest = std::min(lowest, slope), steepest = std::max(steepest, slope);
        const double plan = std::fabs((p[t[1]].x - p[t[0]].x) * (p[t[2]].y - p[t[0]].y) -
                                      (p[t[2]].x - p[t[0]].x) * (p[t[1]].y - p[t[0]].y)) /
                            2;
        const double mean = (p[t[0]].z + p[t[1]].z + p[t[2]].z) / 3;
        above += plan * (mean - e[2]);
        below += plan * (e[5] - mean);
    }
    if (tin.IsEmpty()) lowest = 0;
    const double v[6] = {lowest, steepest, tin.PlanArea(), tin.SurfaceArea(), above, below};
    for (int k = 0; k < 6; ++k)
        values[k] = float(v[k]);
    const char* kind = held->kind == HeldSurface::GridKind ? "Grid" : "TIN";
    std::snprintf(text, std::size_t(textSize), "%s", kind);
    *last = long(tin.EdgeCount());
    return 1;
}

int vfWriteVFBfile(const char* name, const CString& path, const char* storedName) {
    const auto held = find(name);
    const auto stored = validName(storedName);
    const auto host = DeviceRoot::ToHost(path.str());
    if (!held || !stored || !host) return 0;
    StoredSurface surface{*stored, std::uint8_t(held->kind), held->tin};
    const auto bytes = EncodeSurfaceFile({&surface});
    return pl::sys::ReplaceFile(*host,
                                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
               ? 1
               : 0;
}

int vfReadVfb(const CString& path, std::vector<std::string>& names) {
    names.clear();
    const auto host = DeviceRoot::ToHost(path.str());
    if (!host) return 0;
    std::string bytes;
    if (!pl::sys::ReadFilePrefix(*host, kMaxSurfaceFileBytes, bytes) || bytes.size() > kMaxSurfaceFileBytes)
        return 0;
    std::vector<StoredSurface> surfaces;
    if (!DecodeSurfaceFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), surfaces))
        return 0;
    for (auto& stored : surfaces) {
        auto surface = std::make_shared<HeldSurface>();
        surface->kind = stored.kind == 1 ? HeldSurface::GridKind : HeldSurface::TinKind;
        surface->points = stored.tin.Points();
        surface->breaklines = stored.tin.Breaklines();
        surface->tin = std::move(stored.tin);
        surface->outline = surface->tin.BoundaryLength();
        registry().Store(stored.name, SurfaceRegistry::Source::File, std::move(surface));
        names.push_back(stored.name);
    }
    return 1;
}

int vfVolSurface(const char* baseName, const char* secondName, double elevation, double results[5]) {
    if (!baseName) return 0;
    return volume(baseName, secondName ? secondName : "", elevation, nullptr, results);
}

int vfVolAreaStart(const char* baseName, const char* secondName, double elevation) {
    if (!baseName) return 0;
    std::lock_guard lock(state().mutex);
    state().area = {baseName, secondName ? secondName : "", elevation, {}, true};
    return 1;
}

void vfVolAreaResetVertexList() {
    std::lock_guard lock(state().mutex);
    state().area.corners.clear();
}

void vfVolAreaAddVertex(double northing, double easting, double elevation) {
    std::lock_guard lock(state().mutex);
    state().area.corners.push_back({easting, northing, elevation});
}

int vfVolAreaEnd(double results[5]) {
    AreaVolume area;
    {
        std::lock_guard lock(state().mutex);
        area = state().area;
    }
    if (!area.started) return 0;
    return volume(area.base, area.second, area.elevation, &area.corners, results);
}

#define PL_SURFACE_SETTING(Type, Name, member)                                                               \
    Type vfGet##Name() {                                                                                     \
        std::lock_guard lock(state().mutex);                                                                 \
        return state().settings.member;                                                                      \
    }                                                                                                        \
    void vfSet##Name(Type value) {                                                                           \
        std::lock_guard lock(state().mutex);                                                                 \
        state().settings.member = value;                                                                     \
    }

PL_SURFACE_SETTING(double, ContourInterval, contourInterval)
PL_SURFACE_SETTING(double, MinElev, minElev)
PL_SURFACE_SETTING(double, MaxElev, maxElev)
PL_SURFACE_SETTING(int, FilterElev, filterElev)
PL_SURFACE_SETTING(double, GridSize, gridSize)
PL_SURFACE_SETTING(double, Maxside, maxSide)
PL_SURFACE_SETTING(int, TinOrTgrid, tinOrGrid)
