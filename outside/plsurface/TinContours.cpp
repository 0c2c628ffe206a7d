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
void crossingsOf(const std::vector<double>& z, const TinTriangle& t, long firstLevel, long lastLevel,
                 double interval, std::vector<Crossing>& out) {
    const double low = std::min({z[t[0]], z[t[1]], z[t[2]]});
    const double high = std::max({z[t[0]], z[t[1]], z[t[2]]});
    // Only levels above the lowest corner and up to the highest can cross.
    const long from = std::max(firstLevel, long(std::floor(low / interval)) + 1);
    const long to = std::min(lastLevel, long(std::floor(high / interval)));
    for (long level = from; level <= to; ++level) {
        const double at = double(level) * interval;
        Crossing crossing{level, {0, 0}};
        int found = 0;
        for (int k = 0; k < 3 && found < 2; ++k) {
            const auto a = t[k], b = t[(k + 1) % 3];
            if ((z[a] < at) != (z[b] < at)) crossing.edges[found++] = edgeKey(a, b);
        }
        if (found == 2) out.push_back(crossing);
    }
}

// The table that pairs a level's crossings on the same edge, reused from level to level: an
// open-addressed table of edges, each holding the node that waits for its partner.
class EdgePairs {
public:
    // partner[node] is the node of the other crossing on the same edge, or -1. Nodes are taken in
    // rising order and a node pairs with the one waiting on its edge, so an edge that more than two
    // crossings name (a surface whose triangles overlap) pairs them two by two in that order.
    void Pair(const Crossing* first, std::size_t count, std::vector<long>& partner) {
        std::size_t size = 16;
        while (size < count * 4)
            size *= 2;
        slots_.assign(size, Slot{kNoEdge, kNoNode});
        partner.assign(count * 2, -1);
        const std::size_t mask = size - 1;
        for (std::uint32_t node = 0; node < count * 2; ++node) {
            const std::uint64_t edge = first[node / 2].edges[node % 2];
            std::size_t i = std::size_t((edge * 0x9E3779B97F4A7C15ull) >> 40) & mask;
            while (slots_[i].edge != kNoEdge && slots_[i].edge != edge)
                i = (i + 1) & mask;
            Slot& slot = slots_[i];
            slot.edge = edge;
            if (slot.waiting == kNoNode) {
                slot.waiting = node;
                continue;
            }
            partner[node] = long(slot.waiting);
            partner[slot.waiting] = long(node);
            slot.waiting = kNoNode;
        }
    }

private:
    // No edge joins a point to itself, and a level crosses no such edge.
    static constexpr std::uint64_t kNoEdge = ~std::uint64_t(0);
    static constexpr std::uint32_t kNoNode = ~std::uint32_t(0);
    struct Slot {
        std::uint64_t edge;
        std::uint32_t waiting;
    };
    std::vector<Slot> slots_;
};

// Joins one level's crossings into polylines: open lines from their free ends first, then loops.
// A crossing's side k is node 2 * crossing + k; each node is linked once to the node of the
// neighbouring triangle's crossing on the same edge (none at the surface's edge).
void joinLevel(const Tin& tin, double z, const Crossing* first, std::size_t count, EdgePairs& pairs,
               std::vector<long>& partner, std::vector<ContourLine>& lines) {
    pairs.Pair(first, count, partner);
    std::vector<bool> used(count, false);
    auto walk = [&](std::uint32_t entry) {
        ContourLine line{z, {pointOnEdge(tin, first[entry / 2].edges[entry % 2], z)}};
        for (long node = long(entry); node >= 0 && !used[std::size_t(node / 2)];) {
            const std::size_t crossing = std::size_t(node / 2);
            used[crossing] = true;
            const long out = long(2 * crossing) + 1 - node % 2;
            line.points.push_back(pointOnEdge(tin, first[crossing].edges[out % 2], z));
            node = partner[std::size_t(out)];
        }
        // A level that only touches a vertex gives a line of no length.
        const bool hasLength = std::any_of(line.points.begin(), line.points.end(), [&](const TinPoint& p) {
            return p.x != line.points[0].x || p.y != line.points[0].y;
        });
        if (hasLength) lines.push_back(std::move(line));
    };
    for (std::uint32_t node = 0; node < count * 2; ++node)
        if (!used[node / 2] && partner[node] < 0) walk(node);
    for (std::uint32_t i = 0; i < count; ++i)
        if (!used[i]) walk(2 * i);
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

    // The elevations alone, a third of the points' room: the pass reads three of them at scattered
    // places for every triangle, and most triangles cross no level.
    std::vector<double> z(tin.Points().size());
    std::transform(tin.Points().begin(), tin.Points().end(), z.begin(),
                   [](const TinPoint& p) { return p.z; });
    std::vector<Crossing> found;
    for (const auto& t : tin.Triangles())
        crossingsOf(z, t, firstLevel, lastLevel, interval, found);
    // Grouped by level in the order found, by counting.
    std::vector<std::size_t> start(std::size_t(lastLevel - firstLevel) + 2, 0);
    for (const Crossing& c : found)
        ++start[std::size_t(c.level - firstLevel) + 1];
    for (std::size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    std::vector<Crossing> crossings(found.size());
    for (const Crossing& c : found)
        crossings[start[std::size_t(c.level - firstLevel)]++] = c;
    EdgePairs pairs;
    std::vector<long> partner;
    for (std::size_t i = 0; i < crossings.size();) {
        std::size_t j = i;
        while (j < crossings.size() && crossings[j].level == crossings[i].level)
            ++j;
        joinLevel(tin, double(crossings[i].level) * interval, &crossings[i], j - i, pairs, partner, lines);
        i = j;
    }
    return true;
}
