#include "outside/plsurface/TinContours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

struct Crossing {
    long level;
    std::uint64_t edges[2]; // the two triangle edges the level crosses, as point index pairs
};

std::uint64_t edgeKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

TinPoint pointOnEdge(const Tin& tin, std::uint64_t key, double z) {
    const TinPoint& a = tin.Points()[key >> 32];
    const TinPoint& b = tin.Points()[key & 0xFFFFFFFFu];
    const double t = (z - a.z) / (b.z - a.z);
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), z};
}

// A vertex on the level counts as above it, so a level crosses an edge only between a vertex
// below and one at or above: each crossing is on exactly two edges of a triangle.
void crossingsOf(const Tin& tin, const TinTriangle& t, long firstLevel, long lastLevel, double interval,
                 std::vector<Crossing>& out) {
    const auto& p = tin.Points();
    const double low = std::min({p[t[0]].z, p[t[1]].z, p[t[2]].z});
    const double high = std::max({p[t[0]].z, p[t[1]].z, p[t[2]].z});
    const long from = std::max(firstLevel, long(std::floor(low / interval)));
    const long to = std::min(lastLevel, long(std::ceil(high / interval)));
    for (long level = from; level <= to; ++level) {
        const double z = double(level) * interval;
        Crossing crossing{level, {0, 0}};
        int found = 0;
        for (int k = 0; k < 3 && found < 2; ++k) {
            const auto a = t[k], b = t[(k + 1) % 3];
            if ((p[a].z < z) != (p[b].z < z)) crossing.edges[found++] = edgeKey(a, b);
        }
        if (found == 2) out.push_back(crossing);
    }
}

// Joins one level's crossings into polylines: open lines from their free ends first, then loops.
void joinLevel(const Tin& tin, double z, const Crossing* first, std::size_t count,
               std::vector<ContourLine>& lines) {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> byEdge;
    byEdge.reserve(count * 2);
    for (std::uint32_t i = 0; i < count; ++i)
        for (auto edge : first[i].edges)
            byEdge.emplace_back(edge, i);
    std::sort(byEdge.begin(), byEdge.end());
    auto otherOn = [&](std::uint64_t edge, std::uint32_t self) -> long {
        auto it = std::lower_bound(byEdge.begin(), byEdge.end(), std::pair{edge, std::uint32_t(0)});
        for (; it != byEdge.end() && it->first == edge; ++it)
            if (it->second != self) return long(it->second);
        return -1;
    };
    std::vector<bool> used(count, false);
    auto walk = [&](std::uint32_t start, std::uint64_t entry) {
        ContourLine line{z, {pointOnEdge(tin, entry, z)}};
        long current = start;
        std::uint64_t in = entry;
        while (current >= 0 && !used[std::size_t(current)]) {
            used[std::size_t(current)] = true;
            const auto& edges = first[current].edges;
            const std::uint64_t out = edges[0] == in ? edges[1] : edges[0];
            line.points.push_back(pointOnEdge(tin, out, z));
            current = otherOn(out, std::uint32_t(current));
            in = out;
        }
        // A level that only touches a vertex gives a line of no length.
        const bool hasLength = std::any_of(line.points.begin(), line.points.end(), [&](const TinPoint& p) {
            return p.x != line.points[0].x || p.y != line.points[0].y;
        });
        if (hasLength) lines.push_back(std::move(line));
    };
    for (std::uint32_t i = 0; i < count; ++i)
        for (auto edge : first[i].edges)
            if (!used[i] && otherOn(edge, i) < 0) walk(i, edge);
    for (std::uint32_t i = 0; i < count; ++i)
        if (!used[i]) walk(i, first[i].edges[0]);
}

} // namespace

bool TraceContours(const Tin& tin, const TinSettings& settings, std::vector<ContourLine>& lines) {
    lines.clear();
    const double interval = settings.contourInterval;
    if (!(interval > 0) || tin.IsEmpty()) return false;
    const auto e = tin.Extents();
    double low = e[2], high = e[5];
    if (settings.filterElev == 1)
        low = std::max(low, settings.minElev), high = std::min(high, settings.maxElev);
    if (low > high) return true;
    const double firstD = std::ceil(low / interval), lastD = std::floor(high / interval);
    if (!std::isfinite(firstD) || !std::isfinite(lastD) || lastD - firstD >= double(kMaxContourLevels))
        return false;
    const long firstLevel = long(firstD), lastLevel = long(lastD);

    std::vector<Crossing> crossings;
    for (const auto& t : tin.Triangles())
        crossingsOf(tin, t, firstLevel, lastLevel, interval, crossings);
    std::stable_sort(crossings.begin(), crossings.end(),
                     [](const Crossing& a, const Crossing& b) { return a.level < b.level; });
    for (std::size_t i = 0; i < crossings.size();) {
        std::size_t j = i;
        while (j < crossings.size() && crossings[j].level == crossings[i].level)
            ++j;
        joinLevel(tin, double(crossings[i].level) * interval, &crossings[i], j - i, lines);
        i = j;
    }
    return true;
}
