// Selection at a window point or in an area: what lies within the selection proximity, nearest first.
#include "outside/plgraphics/Engine.h"
#include "outside/plgraphics/Traversal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace plg {

// A grid over the markers of one segment in its object x and y. A cell holds its markers' points
// with their item numbers, so that a pick reads them in a row rather than from every item; the
// cells lie one after another in one array, so that building it for a million markers reads each
// item once and makes no allocation per cell.
struct MarkerIndex {
    // The point is a copy, so an index is good only for the segment version it was built from;
    // IndexOf sees to that.
    struct Entry {
        Point point;
        int item;
    };
    // Bounds of the marker points. The z range has no cells of its own, but Markers needs it to
    // work out which x and y can reach the pick.
    float minX = 0, minY = 0, minZ = 0, maxZ = 0;
    float cellX = 1, cellY = 1;
    int columns = 1, rows = 1;
    std::vector<Entry> entries; // cell after cell, each in item order
    std::vector<int> starts;    // where each cell's entries begin, and one past the last
    std::vector<int> markers;   // item numbers of all markers
    std::vector<int> others;    // and of everything else

    explicit MarkerIndex(const Segment& s) {
        float maxX = -std::numeric_limits<float>::max(), maxY = maxX;
        minX = minY = minZ = std::numeric_limits<float>::max();
        maxZ = maxX;
        std::vector<Entry> found;
        found.reserve(s.items.size());
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            if (s.items[i]->type != ItemType::Marker) {
                others.push_back(static_cast<int>(i));
                continue;
            }
            // Relies on a marker having at least one point.
            const Point p = s.items[i]->points[0];
            markers.push_back(static_cast<int>(i));
            found.push_back({p, static_cast<int>(i)});
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        }
        // Leaves starts empty; Query tests for this case before it reads a cell.
        if (markers.empty()) return;
        // Aims at about four markers a cell: 10000 markers give sqrt(2500) = 50 columns and rows.
        // The cap of 1024 keeps starts to about a million numbers.
        const int n = std::max(1, static_cast<int>(std::sqrt(markers.size() / 4.0)));
        columns = rows = std::min(n, 1024);
        // The floor keeps Column and Row from dividing by zero when the markers share one x or y.
        cellX = std::max((maxX - minX) / columns, 1e-6f);
        cellY = std::max((maxY - minY) / rows, 1e-6f);
        // Counted, then placed: each cell keeps its markers in item order.
        std::vector<int> cellOf(found.size());
        // The count of a cell goes one place further on, so that the running sum turns counts into
        // starting positions. Counts 2, 0, 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5: the
        // last cell holds entries 2 to 4.
        starts.assign(static_cast<std::size_t>(columns) * rows + 1, 0);
        for (std::size_t k = 0; k < found.size(); ++k) {
            cellOf[k] = static_cast<int>(Cell(Column(found[k].point.x), Row(found[k].point.y)));
            ++starts[std::size_t(cellOf[k]) + 1];
        }
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        // A copy to advance while placing, because starts itself must keep the beginnings.
        std::vector<int> next(starts.begin(), starts.end() - 1);
        entries.resize(found.size());
        for (std::size_t k = 0; k < found.size(); ++k)
            entries[std::size_t(next[std::size_t(cellOf[k])]++)] = found[k];
    }
    // The largest x comes out at about the number of columns and is clamped into the last one.
    // Positions outside the grid go to the border cells, so a query rectangle may reach beyond the
    // markers.
    int Column(float x) const { return std::clamp(static_cast<int>((x - minX) / cellX), 0, columns - 1); }
    int Row(float y) const { return std::clamp(static_cast<int>((y - minY) / cellY), 0, rows - 1); }
    std::size_t Cell(int c, int r) const { return static_cast<std::size_t>(r) * columns + c; }

    // Hands over whole cells, so f also gets markers near the rectangle but outside it and must
    // test them itself.
    template <typename F> void Query(float x0, float y0, float x1, float y1, F&& f) const {
        if (markers.empty()) return;
        for (int r = Row(y0); r <= Row(y1); ++r)
            for (int c = Column(x0); c <= Column(x1); ++c)
                for (int k = starts[Cell(c, r)]; k < starts[Cell(c, r) + 1]; ++k)
                    f(entries[std::size_t(k)]);
    }
};

namespace {

struct Pick {
    // Pixel y grows downwards, so top is the smaller number. For a point pick the four sides meet
    // in the centre.
    float left, top, right, bottom; // pixels
    bool area;
    Point centre;
};

struct Candidate {
    SelectionHit hit;
    // Place in drawing order, which settles ties in distance.
    long order;
};

float SegmentDistance(Point p, Point a, Point b, float& t) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float l = dx * dx + dy * dy;
    // t is the share of the way from a to b where p is nearest, clamped to the ends. For a (0,0),
    // b (10,0) and p (3,4) it is 30 / 100 = 0.3 and the distance is 4. A side without length gives
    // t = 0, the distance to a.
    t = l > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.f, 1.f) : 0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

bool Inside(const Pick& pick, Point p) {
    return p.x >= pick.left && p.x <= pick.right && p.y >= pick.top && p.y <= pick.bottom;
}

bool Crosses(const Pick& pick, Point a, Point b) {
    if (Inside(pick, a) || Inside(pick, b)) return true;
    // Clip the segment against the rectangle (Liang-Barsky).
    float t0 = 0, t1 = 1;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float p[] = {-dx, dx, -dy, dy};
    const float q[] = {a.x - pick.left, pick.right - a.x, a.y - pick.top, pick.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        // The line runs along this pair of borders, so it is either outside for its whole length
        // or not limited by this one.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const float r = q[i] / p[i];
        // A negative p means the line enters across this border, a positive one that it leaves.
        // With a rectangle from 0 to 10 and a line from (-5,5) to (15,5), t0 becomes 0.25 and t1
        // 0.75; something is left between them, so it crosses.
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    return true;
}

bool InsidePolygon(Point p, const std::vector<Point>& poly) {
    bool in = false;
    // Counts the sides to the right of p; an odd count means inside. Comparing both ends with the
    // same strict test counts a shared corner once and passes over level sides, which would divide
    // by zero.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}

// Nearer first; of two as near, the one drawn later.
bool Before(float distance, long order, const Candidate& c) {
    return distance < c.hit.distance || (distance == c.hit.distance && order > c.order);
}

// Gathers the hits of one selection. Traverse calls Visit for the segments, Visit sends markers
// through the grid and other items through Outline, and both end in Wanted, which counts a hit and
// judges it, and Keep, which stores it. order_ must hold the item's drawing place before either is
// called.
class Selector {
public:
    // keep: how many of the nearest hits are kept (every hit when negative).
    Selector(const Pick& pick, float proximity, long keep)
        : pick_(pick), proximity_(proximity), keep_(keep) {}

    void Visit(const plg::Visit& v);
    // The kept hits, nearest first.
    std::vector<Candidate> Hits();

private:
    // An invisible kind can't be picked even when it is selectable.
    bool Selectable(const State& s, AttributeType t) const { return s.selectable[t] && s.visible[t]; }
    void Markers(const plg::Visit& v, const MarkerIndex& index);
    // The marker at the object point, item number item of the segment.
    void Marker(const plg::Visit& v, Point object, const Segment& s, int item);
    void Outline(const plg::Visit& v, const Item& item, std::span<const Point> object, bool closed,
                 bool filled);
    void Add(const plg::Visit& v, const Item& item, float distance, Point world);
    // Counts a hit at the distance and tells whether it is kept.
    bool Wanted(float distance);
    void Keep(const plg::Visit& v, const Item& item, float distance, Point world);

    Pick pick_;
    // In pixels; Select converts it.
    float proximity_;
    long keep_;
    long order_ = 0;
    long found_ = 0; // hits, kept or not
    // With a limit, a heap whose front is the farthest hit kept.
    std::vector<Candidate> hits_;
};

bool Farther(const Candidate& a, const Candidate& b) {
    // True when a comes before b, which makes the standard heap functions put the last-ranked hit
    // in front, ready to be dropped.
    return Before(a.hit.distance, a.order, b);
}

void Selector::Add(const plg::Visit& v, const Item& item, float distance, Point world) {
    if (Wanted(distance)) Keep(v, item, distance, world);
}

// A hit that the limit would drop at once costs no path.
bool Selector::Wanted(float distance) {
    // Counted even if the limit then drops the hit, because the shell case in Visit watches this
    // number to see whether a face was hit.
    ++found_;
    const bool full = keep_ >= 0 && long(hits_.size()) >= keep_;
    // The test for keep_ > 0 keeps front() from being read on an empty heap.
    return !full || (keep_ > 0 && Before(distance, order_, hits_.front()));
}

// Call it only after Wanted has said yes for the same distance and order_: when full, it drops the
// farthest hit without comparing again.
void Selector::Keep(const plg::Visit& v, const Item& item, float distance, Point world) {
    const bool full = keep_ >= 0 && long(hits_.size()) >= keep_;
    Candidate c;
    c.hit.key = item.key;
    c.hit.path = v.path;
    c.hit.path.push_back(item.key);
    c.hit.world = world;
    c.hit.distance = distance;
    c.order = order_;
    if (keep_ < 0) {
        hits_.push_back(std::move(c));
        return;
    }
    if (full) {
        // Moves the farthest hit to the back, where the new one overwrites it.
        std::pop_heap(hits_.begin(), hits_.end(), Farther);
        hits_.back() = std::move(c);
    } else {
        hits_.push_back(std::move(c));
    }
    std::push_heap(hits_.begin(), hits_.end(), Farther);
}

// Empties the selector, so call it once, after the traversal.
std::vector<Candidate> Selector::Hits() {
    // Every hit has an order of its own, so that this order is the same however they came.
    std::sort(hits_.begin(), hits_.end(),
              [](const Candidate& a, const Candidate& b) { return Before(a.hit.distance, a.order, b); });
    return std::move(hits_);
}

void Selector::Marker(const plg::Visit& v, Point object, const Segment& s, int item) {
    const Point world = v.state.matrix.Apply(object);
    Point p;
    if (!v.view.ToPixels(world, p)) return;
    const float d = std::hypot(p.x - pick_.centre.x, p.y - pick_.centre.y);
    // An area pick takes what lies inside the rectangle; the distance from its centre then serves
    // just for ranking.
    if (pick_.area ? !Inside(pick_, p) : d > proximity_) return;
    // The item itself only for a hit that stays.
    if (Wanted(d)) Keep(v, *s.items[std::size_t(item)], d, world);
}

// Turns the pick rectangle back into object x and y, so that the grid can leave out most far-off
// markers without transforming them.
void Selector::Markers(const plg::Visit& v, const MarkerIndex& index) {
    const Segment& s = v.segment;
    const Matrix& m = v.state.matrix;
    Point p0, px, py, pz;
    // Without perspective the way from object to pixels is affine, so the pixel places of the
    // origin and the three unit points describe it fully.
    const bool affine = !v.view.Perspective() && v.view.ToPixels(m.Apply({0, 0, 0}), p0) &&
                        v.view.ToPixels(m.Apply({1, 0, 0}), px) && v.view.ToPixels(m.Apply({0, 1, 0}), py) &&
                        v.view.ToPixels(m.Apply({0, 0, 1}), pz);
    px = Sub(px, p0), py = Sub(py, p0), pz = Sub(pz, p0);
    const float det = px.x * py.y - py.x * px.y;
    // A determinant near zero means object x and y fall onto one line on the screen, as with a
    // segment seen edge-on, and can't be solved for. Then, as with perspective, each marker is
    // tested.
    if (!affine || std::fabs(det) < 1e-12f) {
        const long base = order_;
        for (int i : index.markers)
            order_ = base + i, Marker(v, s.items[i]->points[0], s, i);
        order_ = base;
        return;
    }
    // The object rectangle whose markers can fall in the pick's pixel rectangle.
    const float r = pick_.area ? 0 : proximity_;
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    // The mapping is linear, so the two z extremes and the four corners bound what lies between
    // them.
    for (float z : {index.minZ, index.maxZ})
        for (float cx : {pick_.left - r, pick_.right + r})
            for (float cy : {pick_.top - r, pick_.bottom + r}) {
                const float bx = cx - p0.x - pz.x * z, by = cy - p0.y - pz.y * z;
                // Solves the two pixel equations for object x and y. With the origin at (100,50),
                // x step (2,0), y step (0,-2) and no z step, det is -4; corner (110,40) gives bx =
                // 10, by = -10 and the object point (5,5).
                const float ox = (bx * py.y - py.x * by) / det, oy = (px.x * by - bx * px.y) / det;
                x0 = std::min(x0, ox), x1 = std::max(x1, ox), y0 = std::min(y0, oy), y1 = std::max(y1, oy);
            }
    // In the grid's order: a hit's order is its own, whenever it is found.
    const long base = order_;
    index.Query(x0, y0, x1, y1, [&](const MarkerIndex::Entry& e) {
        // The grid yields markers cell by cell, so the drawing place is set from the item number,
        // not from the sequence of finds.
        order_ = base + e.item;
        Marker(v, e.point, s, e.item);
    });
    order_ = base;
}

void Selector::Outline(const plg::Visit& v, const Item& item, std::span<const Point> object, bool closed,
                       bool filled) {
    std::vector<Point> pixels, world;
    for (const Point& o : object) {
        Point w = v.state.matrix.Apply(o), p;
        // One point that has no pixel place rules out the whole outline.
        if (!v.view.ToPixels(w, p)) return;
        pixels.push_back(p);
        world.push_back(w);
    }
    if (pixels.empty()) return;
    // A closed outline has a side from the last point back to the first; a single open point has
    // none.
    const std::size_t sides = closed ? pixels.size() : pixels.size() - 1;
    if (pick_.area) {
        bool hit = pixels.size() == 1 && Inside(pick_, pixels[0]);
        for (std::size_t k = 0; k < sides && !hit; ++k)
            hit = Crosses(pick_, pixels[k], pixels[(k + 1) % pixels.size()]);
        if (hit)
            Add(v, item, std::hypot(pixels[0].x - pick_.centre.x, pixels[0].y - pick_.centre.y), world[0]);
        return;
    }
    // Starting from the first point gives items of one point a distance too.
    float best = std::hypot(pixels[0].x - pick_.centre.x, pixels[0].y - pick_.centre.y);
    Point at = world[0];
    for (std::size_t k = 0; k < sides; ++k) {
        const std::size_t n = (k + 1) % pixels.size();
        float t = 0;
        const float d = SegmentDistance(pick_.centre, pixels[k], pixels[n], t);
        // The share t found in pixels is applied between the same two ends in world coordinates.
        // The plg:: is needed because the member Add hides the function for points.
        if (d < best) best = d, at = plg::Add(world[k], Scale(Sub(world[n], world[k]), t));
    }
    // Inside a face the distance is 0, but the world point reported stays the nearest one on the
    // outline.
    if (filled && pixels.size() >= 3 && InsidePolygon(pick_.centre, pixels)) best = 0;
    if (best <= proximity_) Add(v, item, best, at);
}

// Keeps the grid with its segment and rebuilds it when the version has moved on. Code that changes
// items must therefore change the version, or picks would read old points. The const_cast lets
// this cache be filled through a const segment.
const MarkerIndex& IndexOf(const Segment& s) {
    if (s.markerIndexVersion != s.version || !s.markerIndex) {
        auto& segment = const_cast<Segment&>(s);
        segment.markerIndex = std::make_shared<MarkerIndex>(s);
        segment.markerIndexVersion = s.version;
    }
    return *s.markerIndex;
}

void Selector::Visit(const plg::Visit& v) {
    const State& s = v.state;
    const MarkerIndex& index = IndexOf(v.segment);
    const long base = order_;
    // Markers come after the loop, out of drawing order; base + i still gives both kinds their
    // true place.
    for (int i : index.others) {
        const Item* item = v.segment.items[i].get();
        order_ = base + i;
        switch (item->type) {
        case ItemType::Line:
        case ItemType::Polyline:
            if (Selectable(s, kLines)) Outline(v, *item, item->points, false, false);
            break;
        case ItemType::Arc:
            if (Selectable(s, kLines)) Outline(v, *item, item->points, false, false);
            break;
        case ItemType::Circle:
        case ItemType::Polygon:
            // A click in the interior counts just when faces are selectable; with edges alone it
            // must be near the outline.
            if (Selectable(s, kFaces) || Selectable(s, kEdges))
                Outline(v, *item, item->points, true, Selectable(s, kFaces));
            break;
        case ItemType::Text:
        case ItemType::Image: {
            const AttributeType t = item->type == ItemType::Text ? kText : kImages;
            if (Selectable(s, t)) Outline(v, *item, item->points, false, false);
            break;
        }
        case ItemType::Shell: {
            if (!Selectable(s, kFaces) && !Selectable(s, kEdges)) break;
            const std::vector<int>& faces = item->extra->faces;
            // The list holds a corner count followed by that many point numbers: in 3, 0, 1, 2, 4,
            // 2, 3, 4, 5 the faces begin at 0 and 4, and the next step, to 9, ends the loop.
            for (std::size_t i = 0, n = faces.size(); i < n; i += faces[i] + 1) {
                std::vector<Point> face;
                for (int k = 1; k <= faces[i]; ++k)
                    face.push_back(item->points[faces[i + k]]);
                const long before = found_;
                Outline(v, *item, face, true, Selectable(s, kFaces));
                // One hit stands for the whole shell. The first face hit decides its distance,
                // even if a later one is nearer.
                if (found_ > before) break;
            }
            break;
        }
        case ItemType::Grid:
            if (Selectable(s, kFaces) || Selectable(s, kEdges)) {
                // Points 1 and 2 are one step away from point 0 along the two directions, so a
                // count of 5 reaches 4 steps out. The four outer corners stand for the whole grid.
                const Point du = Sub(item->points[1], item->points[0]);
                const Point dv = Sub(item->points[2], item->points[0]);
                const Point o = item->points[0];
                const float n1 = float(item->extra->count1 - 1), n2 = float(item->extra->count2 - 1);
                const std::vector<Point> corners = {o, plg::Add(o, Scale(du, n1)),
                                                    plg::Add(plg::Add(o, Scale(du, n1)), Scale(dv, n2)),
                                                    plg::Add(o, Scale(dv, n2))};
                Outline(v, *item, corners, true, Selectable(s, kFaces));
            }
            break;
        default:
            break;
        }
    }
    order_ = base;
    if (!index.markers.empty() && Selectable(s, kMarkers)) Markers(v, index);
    // Steps past the segment's full item count, so the next visited segment gets places of its
    // own, later than these.
    order_ = base + static_cast<long>(v.segment.items.size());
}

int Select(Key key, const Pick& given) {
    Engine& e = Engine::Get();
    // Cleared before the window is checked, so a failed call leaves no hits of an earlier one.
    e.selection.clear();
    const Segment* window = e.FindSegment(key);
    if (!window) {
        Error(kErrorKey, 9, "selection in an invalid window");
        return 0;
    }
    const auto [w, h] = WindowSize(*window);
    const State state = NetState(*window);
    // Pixels per unit of proximity: window width over physical width, or 96 / 2.54, about 37.8,
    // when no physical size is set. A proximity of 0.5 is then about 18.9 pixels.
    const float perUnit = state.physicalSize ? w / state.physicalSize->first : 96 / 2.54f;
    // The limit counts hits beyond the nearest: 0 keeps one, 2 keeps three, and a negative limit
    // keeps them all.
    Selector selector(given, state.proximity * perUnit,
                      state.relatedLimit < 0 ? -1 : long(state.relatedLimit) + 1);
    Traverse(*window, w, h, [&](const Visit& v) { selector.Visit(v); });
    for (Candidate& c : selector.Hits())
        e.selection.push_back(std::move(c.hit));
    return static_cast<int>(e.selection.size());
}

Pick PixelPick(Key key, float left, float right, float bottom, float top, bool area) {
    const Segment* window = Engine::Get().FindSegment(key);
    // An invalid window gets a stand-by size here; Select reports the error.
    const auto [w, h] = window ? WindowSize(*window) : std::pair{640, 480};
    const View view(Camera(), true, w, h);
    // The corners may come in either order. Window y grows upwards, so the larger y becomes the
    // pixel top.
    const Point a = view.WindowToPixels({std::min(left, right), std::max(bottom, top), 0});
    const Point b = view.WindowToPixels({std::max(left, right), std::min(bottom, top), 0});
    return {a.x, a.y, b.x, b.y, area, {(a.x + b.x) / 2, (a.y + b.y) / 2, 0}};
}

} // namespace

int ComputeSelection(Key window, std::string_view action, float x, float y) {
    // A rectangle without extent puts the pick's centre on the point itself.
    return Select(window, PixelPick(window, x, x, y, y, false));
}

int ComputeSelectionByArea(Key window, std::string_view action, float left, float right, float bottom,
                           float top) {
    return Select(window, PixelPick(window, left, right, bottom, top, true));
}

const std::vector<SelectionHit>& ShowSelection() {
    // Refers to the engine's own list, which the next selection overwrites; copy it to keep it.
    return Engine::Get().selection;
}

} // namespace plg
