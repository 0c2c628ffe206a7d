// The geometry calls: each inserts into the open segment and answers the new item's key.
#include "outside/plgraphics/Engine.h"
#include "outside/plgraphics/OptionString.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plg {

namespace {

// Turns callers' points, face lists, text and pixels into items of the open segment, and later
// reads or adjusts those items by key. Insertion goes through New, which checks the points and has
// the engine add the item; the inserting function then fills in what is particular to its type,
// and the caller gets a key, with 0 for failure. Bad input is refused before anything is added, so
// a failed call leaves the segment unchanged. The functions that take a key look the item up again
// and check its type first, since a key may be stale or name something else.
constexpr std::size_t kMaxPoints = std::size_t(1) << 26;
constexpr std::size_t kMaxImageSide = 16384;
constexpr std::size_t kMaxGridPoints = std::size_t(1) << 24;

bool Finite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Every check comes before AddItem, so a refusal never leaves a half-made item behind. The segment
// owns the result; callers use the pointer only to finish the item.
Item* New(ItemType type, std::span<const Point> points) {
    Segment* s = Engine::Get().Open();
    if (!s) {
        Error(kErrorSegment, 5, "no open segment");
        return nullptr;
    }
    if (points.size() > kMaxPoints) {
        Error(kErrorGeometry, 1, "too many points");
        return nullptr;
    }
    for (const Point& p : points)
        if (!Finite(p)) {
            Error(kErrorGeometry, 2, "a point is not a finite number");
            return nullptr;
        }
    // The point count is passed as room so that the points fit in the item's own allocation when
    // they are assigned next.
    Item* item = Engine::Get().AddItem(*s, type, points.size());
    item->points.assign(points);
    return item;
}

Key KeyOf(Item* item) {
    return item ? item->key : 0;
}

// a * b into out, false when it does not fit or passes limit.
bool Multiply(std::size_t a, std::size_t b, std::size_t limit, std::size_t& out) {
    // Dividing first detects a product that would wrap, because unsigned overflow gives a small,
    // plausible number; a of 0 is let through to avoid dividing by it. With the grid limit of
    // 16777216, 4096 * 4096 just passes and 4097 * 4096 is refused.
    if (a != 0 && b > std::numeric_limits<std::size_t>::max() / a) return false;
    out = a * b;
    return out <= limit;
}

Item* Shell(Key key) {
    Item* item = Engine::Get().FindItem(key);
    if (!item || item->type != ItemType::Shell) Error(kErrorKey, 5, "not a shell's key");
    return item && item->type == ItemType::Shell ? item : nullptr;
}

// Face count of a valid face list; -1 (reported) when an entry names a point outside the shell.
int CountFaces(std::span<const int> faces, std::size_t pointCount) {
    int count = 0;
    // Each step jumps from one vertex count to the next. For {3,0,1,2, 4,0,2,3,1} and four points,
    // i goes 0, 4, 9 and the count is 2. An empty list gives 0 faces, which is valid.
    for (std::size_t i = 0; i < faces.size(); ++count) {
        const int n = faces[i];
        // Compares n with the entries left after the count, so the index loop below can't read
        // past the end: {5,0,1,2} has only three left and is refused. Testing n < 3 first keeps a
        // negative n out of the cast.
        if (n < 3 || static_cast<std::size_t>(n) > faces.size() - i - 1) {
            Error(kErrorGeometry, 3, "a face list entry has a bad vertex count");
            return -1;
        }
        for (int k = 1; k <= n; ++k)
            if (faces[i + k] < 0 || static_cast<std::size_t>(faces[i + k]) >= pointCount) {
                Error(kErrorGeometry, 4, "a face names a point outside the shell");
                return -1;
            }
        i += n + 1;
    }
    return count;
}

} // namespace

Key InsertLine(Point a, Point b) {
    const Point p[] = {a, b};
    return KeyOf(New(ItemType::Line, p));
}

Key InsertPolyline(std::span<const Point> points) {
    if (points.size() < 2) {
        Error(kErrorGeometry, 1, "a polyline has two points or more");
        return 0;
    }
    return KeyOf(New(ItemType::Polyline, points));
}

Key InsertInkPoint(Point p) {
    Segment* s = Engine::Get().Open();
    // Ink continues only while the segment's last item is still open, so any item inserted in
    // between starts a new polyline. A point that isn't finite falls through to New, which reports
    // it and adds nothing.
    if (s && !s->items.empty() && s->items.back()->inkOpen && Finite(p)) {
        Item& ink = *s->items.back();
        ink.points.push_back(p);
        // Appending bypasses AddItem, so the version must be raised here; the marker index and
        // draw list are kept for a particular version. Passing the segment to Changed lets ink in
        // a quick-moves segment leave the kept pictures alone.
        ++s->version;
        Engine::Get().Changed(s);
        return ink.key;
    }
    // Ink starts with a single point through New, as InsertPolyline would refuse fewer than two.
    const Point one[] = {p};
    Item* item = New(ItemType::Polyline, one);
    if (item) item->inkOpen = true;
    return KeyOf(item);
}

void RestartInk() {
    Segment* s = Engine::Get().Open();
    if (s && !s->items.empty()) s->items.back()->inkOpen = false;
}

Key InsertMarker(Point p) {
    const Point one[] = {p};
    return KeyOf(New(ItemType::Marker, one));
}

Key InsertText(Point p, std::string_view text) {
    if (text.size() > 65536) {
        Error(kErrorGeometry, 1, "text too long");
        return 0;
    }
    const Point one[] = {p};
    Item* item = New(ItemType::Text, one);
    if (item) item->text = std::string(text);
    return KeyOf(item);
}

void SetTextWithin(Key key, std::span<const Point> outline) {
    Item* item = Engine::Get().FindItem(key);
    if (!item || item->type != ItemType::Text) {
        Error(kErrorKey, 5, "not a text's key");
        return;
    }
    if (outline.size() < 3 || outline.size() > kMaxPoints) {
        Error(kErrorGeometry, 1, "an outline has three points or more");
        return;
    }
    if (!std::all_of(outline.begin(), outline.end(), Finite)) {
        Error(kErrorGeometry, 2, "a point is not a finite number");
        return;
    }
    // A text normally carries no extra data, so it is made at the first outline; a later call
    // replaces the outline in place.
    if (!item->extra) item->extra = std::make_unique<ItemExtra>();
    item->extra->within.assign(outline.begin(), outline.end());
    Engine::Get().Changed();
}

Key InsertPolygon(std::span<const Point> points) {
    if (points.size() < 3) {
        Error(kErrorGeometry, 1, "a polygon has three points or more");
        return 0;
    }
    return KeyOf(New(ItemType::Polygon, points));
}

Key InsertCircle(Point a, Point b, Point c) {
    const Point p[] = {a, b, c};
    return KeyOf(New(ItemType::Circle, p));
}

Key InsertCircularArc(Point a, Point b, Point c) {
    const Point p[] = {a, b, c};
    return KeyOf(New(ItemType::Arc, p));
}

Key InsertShell(std::span<const Point> points, std::span<const int> faces) {
    // The faces are checked before the shell is made, so a bad list inserts nothing.
    const int count = CountFaces(faces, points.size());
    if (count < 0) return 0;
    Item* item = New(ItemType::Shell, points);
    if (!item) return 0;
    item->extra->faces.assign(faces.begin(), faces.end());
    // One entry per face; this size is also the range SetFaceColorByIndex accepts.
    item->extra->faceColors.assign(count, -1);
    return item->key;
}

void SetFaceColorByIndex(Key key, int face, int index) {
    Item* shell = Shell(key);
    if (!shell) return;
    std::vector<int>& colors = shell->extra->faceColors;
    if (face < 0 || face >= static_cast<int>(colors.size()) || index < 0 || index > 255) {
        Error(kErrorGeometry, 5, "face or colour index out of range");
        return;
    }
    colors[face] = index;
    Engine::Get().Changed();
}

void SetEdgeColorByIndex(Key key, int a, int b, int index) {
    Item* shell = Shell(key);
    if (!shell) return;
    const int n = static_cast<int>(shell->points.size());
    if (a < 0 || b < 0 || a >= n || b >= n || index < 0 || index > 255) {
        Error(kErrorGeometry, 5, "edge or colour index out of range");
        return;
    }
    // The smaller index goes first so that an edge has one entry whichever way it is named: (7, 2)
    // and (2, 7) both set {2, 7}.
    shell->extra->edgeColors[{std::min(a, b), std::max(a, b)}] = index;
    Engine::Get().Changed();
}

void SetVertexParameters(Key key, int first, int count, std::span<const float> parameters) {
    Item* shell = Shell(key);
    if (!shell) return;
    std::size_t needed = 0;
    const std::size_t points = shell->points.size();
    // The range must lie within the shell's points and bring exactly three values per vertex. For
    // 10 points, first 8 and count 2 need 6 values, while count 3 is refused. Testing first
    // against the point count beforehand keeps points - first from wrapping.
    if (first < 0 || count < 0 || static_cast<std::size_t>(first) > points ||
        static_cast<std::size_t>(count) > points - first || !Multiply(count, 3, parameters.size(), needed) ||
        needed != parameters.size()) {
        Error(kErrorGeometry, 6, "vertex parameters do not fit the shell");
        return;
    }
    std::vector<float>& stored = shell->extra->vertexParameters;
    // Always sized for the whole shell, so several calls can fill different ranges; vertices not
    // yet given stay 0.
    stored.resize(points * 3, 0.f);
    std::copy(parameters.begin(), parameters.end(), stored.begin() + first * 3);
    Engine::Get().Changed();
}

Key InsertGrid(std::string_view type, Point origin, Point ref1, Point ref2, int count1, int count2) {
    std::size_t total = 0;
    if (Lower(Trim(type)) != "quadrilateral") {
        Error(kErrorOption, 2, "unknown grid type");
        return 0;
    }
    if (count1 < 2 || count2 < 2 || !Multiply(count1, count2, kMaxGridPoints, total)) {
        Error(kErrorGeometry, 7, "grid counts out of range");
        return 0;
    }
    // Only the three defining points are stored, with the counts beside them; the product above
    // serves just to limit the grid's size.
    const Point p[] = {origin, ref1, ref2};
    Item* item = New(ItemType::Grid, p);
    if (!item) return 0;
    item->extra->count1 = count1;
    item->extra->count2 = count2;
    return item->key;
}

Key InsertImage(Point p, std::string_view format, int width, int height, std::span<const std::uint8_t> data) {
    // Bytes that are no whole number of pixels make no pixels, which the size check refuses.
    std::vector<std::uint32_t> pixels(data.size() % 3 ? 0 : data.size() / 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | (std::uint32_t(data[3 * i]) << 16) | (std::uint32_t(data[3 * i + 1]) << 8) |
                    data[3 * i + 2];
    return InsertImage(p, format, width, height, std::move(pixels));
}

Key InsertImage(Point p, std::string_view format, int width, int height,
                std::vector<std::uint32_t>&& pixels) {
    std::vector<Option> options;
    std::string error;
    if (!OptionString::Parse(format, options, error) || options.empty() || options[0].name != "rgb") {
        Error(kErrorOption, 2, "image format is \"rgb\" or \"rgb,name=...\"");
        return 0;
    }
    std::string name;
    for (std::size_t i = 1; i < options.size(); ++i)
        if (options[i].name == "name") name = Trim(options[i].value);
    std::size_t count = 0;
    // The sign is tested before the casts, and the product must equal the number of pixels handed
    // over: 4 by 3 needs exactly 12.
    if (width <= 0 || height <= 0 || static_cast<std::size_t>(width) > kMaxImageSide ||
        static_cast<std::size_t>(height) > kMaxImageSide ||
        !Multiply(width, height, kMaxImageSide * kMaxImageSide, count) || count != pixels.size()) {
        Error(kErrorGeometry, 8, "image size does not match its data");
        return 0;
    }
    const Point one[] = {p};
    Item* item = New(ItemType::Image, one);
    if (!item) return 0;
    ItemExtra& image = *item->extra;
    image.width = width;
    image.height = height;
    // The pixels are taken only once nothing can be refused any more, so after an error the caller
    // still has them.
    image.pixels = std::move(pixels);
    item->text = name;
    // The table points at the pixels inside the item and doesn't own them, so the entry must not
    // outlive the item. A later image of the same name takes over the entry.
    if (!name.empty()) Engine::Get().images[name] = {width, height, &image.pixels};
    return item->key;
}

int ShowPolylineCount(Key key) {
    Item* item = Engine::Get().FindItem(key);
    if (!item || (item->type != ItemType::Polyline && item->type != ItemType::Line)) {
        Error(kErrorKey, 5, "not a polyline's key");
        return 0;
    }
    // A line counts as a polyline of 2 points, and ink just begun answers 1.
    return static_cast<int>(item->points.size());
}

std::vector<Point> ShowPolyline(Key key) {
    Item* item = Engine::Get().FindItem(key);
    if (!item || (item->type != ItemType::Polyline && item->type != ItemType::Line)) {
        Error(kErrorKey, 5, "not a polyline's key");
        return {};
    }
    return {item->points.begin(), item->points.end()};
}

bool ShowCircularArc(Key key, Point& a, Point& b, Point& c) {
    Item* item = Engine::Get().FindItem(key);
    if (!item || item->type != ItemType::Arc) {
        Error(kErrorKey, 5, "not an arc's key");
        return false;
    }
    // Indexing needs no size check because InsertCircularArc stores exactly three points; on
    // failure the outputs are left untouched.
    a = item->points[0];
    b = item->points[1];
    c = item->points[2];
    return true;
}

bool ShowCircle(Key key, Point& a, Point& b, Point& c) {
    Item* item = Engine::Get().FindItem(key);
    if (!item || item->type != ItemType::Circle) {
        Error(kErrorKey, 5, "not a circle's key");
        return false;
    }
    a = item->points[0];
    b = item->points[1];
    c = item->points[2];
    return true;
}

bool ShowText(Key key, Point& at, std::string& text) {
    Item* item = Engine::Get().FindItem(key);
    // A wrong key is answered with false alone, without an error report, unlike in the circle and
    // arc queries.
    if (!item || item->type != ItemType::Text || item->points.empty()) return false;
    at = item->points[0];
    text = item->text;
    return true;
}

Key ShowIncludeTarget(Key key) {
    Item* item = Engine::Get().FindItem(key);
    return item && item->type == ItemType::Include ? item->target : 0;
}

} // namespace plg
