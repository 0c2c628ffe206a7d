#include "outside/plsurface/TinNeighbours.h"

#include <algorithm>
#include <utility>

namespace {

using Pair = std::pair<int, int>; // (b, c): the triangle (j, b, c) turns counter-clockwise

bool counterClockwise(const TinPoint& a, const TinPoint& b, const TinPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0;
}

const Pair* pairFrom(const Pair* begin, const Pair* end, int b) {
    const Pair* at = std::find_if(begin, end, [b](const Pair& p) { return p.first == b; });
    return at == end ? nullptr : at;
}

bool leadsInto(const Pair* begin, const Pair* end, int c) {
    return std::any_of(begin, end, [c](const Pair& p) { return p.second == c; });
}

// The fans of one point from its triangles' pairs, chained b -> c: the open fans first (each
// starting where no triangle leads in), then the closed rings, separated by the gap marker.
void appendFans(const Pair* begin, const Pair* end, std::vector<int>& out) {
    const std::size_t count = std::size_t(end - begin);
    std::vector<bool> used(count, false);
    bool first = true;
    auto walk = [&](const Pair* start) {
        if (!first) out.push_back(kNeighbourGap);
        first = false;
        out.push_back(start->first);
        for (const Pair* p = start; p && !used[std::size_t(p - begin)]; p = pairFrom(begin, end, p->second)) {
            used[std::size_t(p - begin)] = true;
            out.push_back(p->second);
        }
    };
    for (const Pair* p = begin; p != end; ++p)
        if (!leadsInto(begin, end, p->first)) walk(p);
    for (const Pair* p = begin; p != end; ++p)
        if (!used[std::size_t(p - begin)]) walk(p);
}

} // namespace

void NeighbourLists(const Tin& tin, std::vector<int>& neighbours, std::vector<int>& ends) {
    const auto& points = tin.Points();
    const auto& triangles = tin.Triangles();
    // Each point's pairs, gathered by counting first.
    std::vector<std::size_t> start(points.size() + 1, 0);
    for (const TinTriangle& t : triangles)
        for (auto v : t)
            ++start[v + 1];
    for (std::size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    std::vector<Pair> pairs(start.back());
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    for (TinTriangle t : triangles) {
        if (!counterClockwise(points[t[0]], points[t[1]], points[t[2]])) std::swap(t[1], t[2]);
        for (int k = 0; k < 3; ++k)
            pairs[fill[t[k]]++] = {int(t[(k + 1) % 3]), int(t[(k + 2) % 3])};
    }
    neighbours.clear();
    ends.clear();
    neighbours.reserve(pairs.size() + points.size());
    ends.reserve(points.size());
    for (std::size_t j = 0; j < points.size(); ++j) {
        appendFans(pairs.data() + start[j], pairs.data() + start[j + 1], neighbours);
        ends.push_back(int(neighbours.size()));
    }
}
