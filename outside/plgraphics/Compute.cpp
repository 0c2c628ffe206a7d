// Conversions between coordinate systems, bounds and small vector sums.
#include "outside/plgraphics/Engine.h"
#include "outside/plgraphics/Traversal.h"

#include <cmath>
#include <limits>

namespace plg {

namespace {

enum class System { Object, World, Window, Pixels, Unknown };

System SystemOf(std::string_view name) {
    const std::string n = Lower(name);
    if (n == "object") return System::Object;
    if (n == "world") return System::World;
    if (n == "local window") return System::Window;
    if (n == "local pixels") return System::Pixels;
    return System::Unknown;
}

// Each coordinate is compared by itself, so the box corners need not be points that were passed
// in.
void Grow(Point p, Point& min, Point& max) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Bound(const Item& item, const Matrix& m, Point& min, Point& max) {
    // These two carry no geometry to bound; the callers follow an include to its target
    // themselves.
    if (item.type == ItemType::Include || item.type == ItemType::Style) return;
    if (item.type == ItemType::Grid) {
        // A grid stores its origin and one neighbour in each direction, so du and dv are single
        // steps. With count1 of 5 the far corner lies 4 steps of du away, and the four corners
        // bound the whole grid.
        const Point du = Sub(item.points[1], item.points[0]);
        const Point dv = Sub(item.points[2], item.points[0]);
        for (const auto& [a, b] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
            Grow(m.Apply(Add(item.points[0], Add(Scale(du, float(a * (item.extra->count1 - 1))),
                                                 Scale(dv, float(b * (item.extra->count2 - 1)))))),
                 min, max);
        return;
    }
    for (const Point& p : item.points)
        Grow(m.Apply(p), min, max);
}

// Bounds of everything under s in the coordinates of the segment where the walk started.
void BoundSegment(const Segment& s, const Matrix& m, Point& min, Point& max, int depth) {
    // Includes can lead back to a segment already being walked; the depth limit is what ends such
    // a loop.
    if (depth > 64) return;
    // With p' = M p the right-hand matrix acts first: the segment's own, then those above it.
    const Matrix net = s.attributes.matrix ? m * *s.attributes.matrix : m;
    for (const auto& item : s.items) {
        Bound(*item, net, min, max);
        if (item->type == ItemType::Include)
            if (const Segment* t = Engine::Get().FindSegment(item->target))
                BoundSegment(*t, net, min, max, depth + 1);
    }
    for (const auto& child : s.children)
        BoundSegment(*child, net, min, max, depth + 1);
}

} // namespace

// Worked out once when the conversion is built, so that Apply can convert many points without
// walking the tree for each.
struct CoordinateConversion::Fixed {
    System from;
    System to;
    View view;
    Matrix matrix;
    Matrix inverse;
    bool invertible = false;
};

CoordinateConversion::CoordinateConversion(Key key, std::string_view from, std::string_view to) {
    const Segment* s = Engine::Get().FindSegment(key);
    const System a = SystemOf(from);
    const System b = SystemOf(to);
    // A bad key or name is reported once here and leaves fixed_ null, which makes each later Apply
    // answer false.
    if (!s || a == System::Unknown || b == System::Unknown) {
        Error(s ? kErrorOption : kErrorKey, 7, "bad coordinate conversion");
        return;
    }
    fixed_ = std::make_unique<Fixed>(Fixed{a, b, NetView(*s), NetState(*s).matrix, {}, false});
    // The inverse is needed only on the way to object coordinates. A matrix without one leaves
    // invertible false, and Apply then refuses.
    if (b == System::Object) fixed_->invertible = fixed_->matrix.Inverse(fixed_->inverse);
}

CoordinateConversion::~CoordinateConversion() = default;

bool CoordinateConversion::Apply(Point in, Point& out) const {
    if (!fixed_) return false;
    const View& view = fixed_->view;
    // Everything goes through world.
    Point world = in;
    if (fixed_->from == System::Object) world = fixed_->matrix.Apply(in);
    if (fixed_->from == System::Window) world = view.FromWindow(in);
    // Pixels take two steps to world, by way of window coordinates.
    if (fixed_->from == System::Pixels) world = view.FromWindow(view.PixelsToWindow(in));
    Point window;
    switch (fixed_->to) {
    case System::World:
        out = world;
        return true;
    case System::Object:
        if (!fixed_->invertible) return false;
        out = fixed_->inverse.Apply(world);
        return true;
    case System::Window:
        // When the view cannot place the point, the answer is false and out keeps its old value.
        if (!view.ToWindow(world, window)) return false;
        out = window;
        return true;
    case System::Pixels:
        if (!view.ToWindow(world, window)) return false;
        out = view.WindowToPixels(window);
        return true;
    case System::Unknown:
        break;
    }
    return false;
}

bool ComputeCoordinates(Key key, std::string_view from, Point in, std::string_view to, Point& out) {
    // Builds a conversion for a single point; for many points, keep one CoordinateConversion and
    // call its Apply.
    return CoordinateConversion(key, from, to).Apply(in, out);
}

bool ComputeBoundingCuboid(Key key, Point& min, Point& max) {
    constexpr float big = std::numeric_limits<float>::max();
    // The box starts inside out, so the first point passed to Grow sets both corners.
    Point lo{big, big, big};
    Point hi{-big, -big, -big};
    Engine& e = Engine::Get();
    if (const Item* item = e.FindItem(key)) {
        Bound(*item, Matrix(), lo, hi);
    } else if (const Segment* s = e.FindSegment(key)) {
        // The segment's own matrix is not part of its own coordinates.
        for (const auto& i : s->items) {
            Bound(*i, Matrix(), lo, hi);
            if (i->type == ItemType::Include)
                if (const Segment* t = e.FindSegment(i->target)) BoundSegment(*t, Matrix(), lo, hi, 1);
        }
        // Children and included segments start from the identity, and BoundSegment then applies
        // their own matrices.
        for (const auto& child : s->children)
            BoundSegment(*child, Matrix(), lo, hi, 1);
    } else {
        Error(kErrorKey, 8, "bounding cuboid of an invalid key");
        return false;
    }
    // Still inside out means that no geometry was found: false without an error, and min and max
    // stay untouched.
    if (lo.x > hi.x) return false;
    min = lo;
    max = hi;
    return true;
}

float ComputeVectorLength(Point v) {
    return std::sqrt(Dot(v, v));
}

Point ComputeNormalizedVector(Point v) {
    const float l = ComputeVectorLength(v);
    // A zero vector comes back as it is instead of being divided by zero.
    return l > 0 ? Scale(v, 1 / l) : v;
}

Point ComputeCrossProduct(Point a, Point b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The result (a, b, c, d) satisfies ax + by + cz + d = 0 on the plane. The unit square at z = 3,
// taken from (0, 0) by way of (1, 0) and (1, 1), gives (0, 0, 1, -3), and with "left" (0, 0, -1,
// 3).
Plane ComputePolygonPlane(std::span<const Point> points, std::string_view handedness) {
    // Newell's normal: robust for any simple polygon.
    Point n;
    Point centre;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point a = points[i];
        // The index wraps round so that the edge from the last point to the first is counted.
        const Point b = points[(i + 1) % points.size()];
        n = Add(n, {(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)});
        centre = Add(centre, a);
    }
    // Fewer than three points, or points in one line, have no normal and give a default Plane.
    if (points.size() < 3 || ComputeVectorLength(n) == 0) return {};
    n = ComputeNormalizedVector(n);
    if (Lower(handedness) == "left") n = Scale(n, -1);
    centre = Scale(centre, 1.f / points.size());
    return {n.x, n.y, n.z, -Dot(n, centre)};
}

} // namespace plg
