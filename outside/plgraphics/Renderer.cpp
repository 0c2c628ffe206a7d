#include "outside/plgraphics/Renderer.h"

#include "outside/plgraphics/TextBoxes.h"
#include "outside/plgraphics/TextOutline.h"

#include "outside/plgraphics/MarkerSymbol.h"
#include "outside/plgraphics/Raster.h"
#include "outside/plgraphics/Traversal.h"
#include "outside/plgraphics/ZBuffer.h"
#include "platform/system/FontConfiguration.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace plg {

namespace {

constexpr float kMarkerPixels = 12;        // marker size 1
constexpr float kCullMargin = 2000;        // pixels beyond the window where text is still laid out
constexpr double kOutlineMarginPixels = 3; // pixels a text keeps clear of the outline it is drawn inside
constexpr std::size_t kStrokeBatch = 64;   // line segments stroked at once

void SetSource(cairo_t* cr, Rgb c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

std::uint32_t Packed(Rgb c) {
    return PackRgb(c.r, c.g, c.b);
}

// What the raster draws as well as Cairo would: one pixel wide, solid.
bool ThinSolid(const State& s) {
    return s.lineWeight <= 1 && s.linePattern == LinePattern::Solid;
}

// Thin lines on pixel centres stay one pixel wide.
float Snap(float v) {
    return std::floor(v) + 0.5f;
}

void SetLine(cairo_t* cr, const State& s) {
    const double w = std::max(1.f, s.lineWeight);
    cairo_set_line_width(cr, w);
    if (s.linePattern == LinePattern::Dashed) {
        const double dashes[] = {6 * w, 4 * w};
        cairo_set_dash(cr, dashes, 2, 0);
    } else if (s.linePattern == LinePattern::Dotted) {
        const double dots[] = {w, 2 * w};
        cairo_set_dash(cr, dots, 2, 0);
    } else {
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    // Thin lines sit on pixel centres already; without smoothing Cairo draws them several times faster.
    cairo_set_antialias(cr, w <= 1 ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
}

// Circle or arc through three points, sampled in their plane; false when the points are in a line.
bool SampleCircle(const Point p[3], bool whole, std::vector<Point>& out) {
    const Point a = Sub(p[1], p[0]);
    const Point b = Sub(p[2], p[0]);
    const Point n = ComputeCrossProduct(a, b);
    const float nn = Dot(n, n);
    if (nn < 1e-20f) return false;
    // Centre of the circumcircle.
    const Point t =
        Add(Scale(ComputeCrossProduct(n, a), Dot(b, b)), Scale(ComputeCrossProduct(b, n), Dot(a, a)));
    const Point centre = Add(p[0], Scale(t, 0.5f / nn));
    const Point u = Sub(p[0], centre);
    const float r = ComputeVectorLength(u);
    const Point e1 = Scale(u, 1 / r);
    const Point e2 = ComputeNormalizedVector(ComputeCrossProduct(n, e1));
    auto angle = [&](Point q) {
        const Point d = Sub(q, centre);
        float x = std::atan2(Dot(d, e2), Dot(d, e1));
        return x < 0 ? x + 2 * std::numbers::pi_v<float> : x;
    };
    const float sweep = whole ? 2 * std::numbers::pi_v<float> : angle(p[2]);
    const int steps = std::max(8, static_cast<int>(64 * sweep / (2 * std::numbers::pi_v<float>)));
    for (int i = 0; i <= steps; ++i) {
        const float q = sweep * i / steps;
        out.push_back(Add(centre, Add(Scale(e1, r * std::cos(q)), Scale(e2, r * std::sin(q)))));
    }
    return true;
}

} // namespace

struct TextShape {
    std::string fontKey;
    int width = 0;
    int height = 0;
    int baseline = 0;
    PangoFont* font = nullptr;
    PangoGlyphString* glyphs = nullptr;
    // The glyphs from the left end of the baseline, when the font has them all.
    std::vector<cairo_glyph_t> placed;
    bool placeable = false;
    // The pixels from the left end that the text's characters span but its blanks at either end
    // (all of its width when not known).
    int inkLeft = 0;
    int inkRight = -1;
    ~TextShape() {
        if (glyphs) pango_glyph_string_free(glyphs);
        if (font) g_object_unref(font);
    }
};

namespace {

// The bits of a 10-bit value spread to every third bit.
std::uint32_t Spread(std::uint32_t v) {
    v = (v | v << 16) & 0x030000FF;
    v = (v | v << 8) & 0x0300F00F;
    v = (v | v << 4) & 0x030C30C3;
    return (v | v << 2) & 0x09249249;
}

bool IsFinite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Sorts the items along a Z-order curve through the box of their places, 10 bits an axis; items in one
// cell keep their order, and a place not finite counts as the box's corner.
template <class T, class Place> void SortByPlace(std::span<T> items, Place place) {
    constexpr float kCells = 1023;
    Point min{INFINITY, INFINITY, INFINITY};
    Point max{-INFINITY, -INFINITY, -INFINITY};
    for (const T& item : items) {
        const Point p = place(item);
        if (!IsFinite(p)) continue;
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    const auto cell = [](float v, float from, float to) -> std::uint32_t {
        const float q = to > from ? (v - from) * (kCells / (to - from)) : 0;
        return q >= 0 && q <= kCells ? static_cast<std::uint32_t>(q) : 0;
    };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> order(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Point p = place(items[i]);
        const std::uint32_t key = IsFinite(p) ? Spread(cell(p.x, min.x, max.x)) |
                                                    Spread(cell(p.y, min.y, max.y)) << 1 |
                                                    Spread(cell(p.z, min.z, max.z)) << 2
                                              : 0;
        order[i] = {key, static_cast<std::uint32_t>(i)};
    }
    std::sort(order.begin(), order.end());
    // Item i takes the place of item order[i].second: each cycle of the permutation moves around
    // in place, its places marked done, so the sort needs no copy of the items.
    constexpr std::uint32_t kDone = ~std::uint32_t(0);
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start].second == kDone) continue;
        T first = std::move(items[start]);
        std::size_t at = start;
        for (std::size_t from = order[at].second; from != start; from = order[at].second) {
            items[at] = std::move(items[from]);
            order[at].second = kDone;
            at = from;
        }
        items[at] = std::move(first);
        order[at].second = kDone;
    }
}

bool IsLine(ItemType type) {
    return type == ItemType::Line || type == ItemType::Polyline;
}

} // namespace

// A segment's items as a frame draws them, for the segment's version: its markers as one run of points
// and its other drawn items in order with the bounds of their points, so a frame walks no item it has
// nothing to do with and drops lines that lie wholly outside the window. A frame that needs the
// markers in their items' order takes them from the items.
struct DrawList {
    struct Entry {
        const Item* item;
        // The item's type, read here so that a pass skipping hidden texts does not reach each item.
        ItemType type;
        Point min;
        Point max;
    };
    std::vector<Entry> others;
    // The others with each run of lines in them, and the markers, along a Z-order curve: the
    // raster paints the same pixels in one colour in any order, and taken near to near they find the
    // window's rows in cache. othersByPlace is empty when the segment has no run of lines.
    std::vector<Entry> othersByPlace;
    std::vector<Point> markersByPlace;
    bool faces = false;

    explicit DrawList(const Segment& s) {
        markersByPlace.reserve(
            static_cast<std::size_t>(std::count_if(s.items.begin(), s.items.end(), [](const auto& item) {
                return item->type == ItemType::Marker;
            })));
        for (const auto& item : s.items) {
            switch (item->type) {
            case ItemType::Marker:
                markersByPlace.push_back(item->points[0]);
                break;
            case ItemType::Shell:
            case ItemType::Polygon:
            case ItemType::Grid:
                faces = true;
                break;
            case ItemType::Include:
            case ItemType::Style:
                break;
            default:
                others.push_back(Bounded(*item));
            }
        }
        SortByPlace(std::span(markersByPlace), [](Point p) { return p; });
        SortLineRuns();
    }

    void SortLineRuns() {
        const auto centre = [](const Entry& e) { return Scale(Add(e.min, e.max), 0.5f); };
        const auto line = [](const Entry& e) { return IsLine(e.type); };
        for (auto run = others.begin(); run != others.end();) {
            run = std::find_if(run, others.end(), line);
            const auto end = std::find_if_not(run, others.end(), line);
            if (end - run > 1) {
                if (othersByPlace.empty()) othersByPlace = others;
                SortByPlace(std::span(othersByPlace).subspan(run - others.begin(), end - run), centre);
            }
            run = end;
        }
    }

    static Entry Bounded(const Item& item) {
        Entry e{&item, item.type, {}, {}};
        if (item.points.empty()) return e;
        e.min = e.max = item.points[0];
        for (const Point& p : item.points) {
            e.min = {std::min(e.min.x, p.x), std::min(e.min.y, p.y), std::min(e.min.z, p.z)};
            e.max = {std::max(e.max.x, p.x), std::max(e.max.y, p.y), std::max(e.max.z, p.z)};
        }
        return e;
    }
};

namespace {

const DrawList& DrawListOf(const Segment& s) {
    if (s.drawListVersion != s.version || !s.drawList) {
        auto& segment = const_cast<Segment&>(s);
        segment.drawList = std::make_shared<DrawList>(s);
        segment.drawListVersion = s.version;
    }
    return *s.drawList;
}

// One face to paint: its corners are count entries from first in the list's flat arrays.
struct Face {
    std::uint32_t first;
    std::uint32_t count;
    const State* state;
    Rgb fill;
    const NamedImage* texture = nullptr;
};

struct FaceList {
    std::vector<Face> faces;
    std::vector<Point> pixels;   // device points
    std::vector<Point> uv;       // texture coordinates, one per device point when textured
    std::vector<int> edgeColors; // per side, -1 for the state's edge colour
    Point Corner(const Face& f, std::size_t k) const { return pixels[f.first + k]; }
};

class Painter : public DrawServices {
public:
    Painter(cairo_t* cr, const PixelBuffer& buffer)
        : cairo_(cr), raster_(buffer), width_(buffer.width), height_(buffer.height) {
        pl::sys::FontConfiguration::Use();
        layout_ = pango_cairo_create_layout(cr);
    }
    ~Painter() override {
        g_object_unref(layout_);
        if (font_) pango_font_description_free(font_);
    }

    void Faces(const Visit& v, FaceList& faces, std::vector<std::unique_ptr<State>>& states);
    void Rest(const Visit& v);
    void PaintFaces(const FaceList& faces, const PixelBuffer& buffer);
    void Finish() { Cairo(); }
    std::vector<DrawnText> TakeDrawnTexts() { return std::move(drawnTexts_); }

    // Driver services for the drawing callbacks.
    void DrawMarker(DevicePoint p) override {
        if (rasterMarkers_) {
            Direct().Marker(symbol_, {p.x, p.y, p.z}, MarkerRadius(), markerRgb_);
            return;
        }
        Marker(p.x, p.y);
    }
    void DrawPolyline(std::span<const DevicePoint> points) override {
        if (points.empty()) return;
        cairo_t* cr = Cairo();
        cairo_move_to(cr, points[0].x, points[0].y);
        for (const auto& p : points.subspan(1))
            cairo_line_to(cr, p.x, p.y);
        cairo_stroke(cr);
    }
    void DrawPolygon(std::span<const DevicePoint> points) override {
        if (points.size() < 3) return;
        cairo_t* cr = Cairo();
        cairo_move_to(cr, points[0].x, points[0].y);
        for (const auto& p : points.subspan(1))
            cairo_line_to(cr, p.x, p.y);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    float MarkerSizePixels() const override { return markerPixels_; }
    int MarkerRadius() const { return static_cast<int>(markerPixels_ / 2); }
    int MarkerDepth() const override { return markerDepth_; }

private:
    // The visit's points go through one affine map when its camera allows.
    void Begin(const Visit& v) { affine_ = v.view.ToDeviceMap(v.state.matrix, map_); }
    bool Project(const Visit& v, Point object, Point& pixels) const {
        if (affine_) {
            pixels = map_.Apply(object);
            return true;
        }
        return v.view.ToPixels(v.state.matrix.Apply(object), pixels);
    }
    // Cairo and the raster take turns on the same pixels: each hands them over finished.
    cairo_t* Cairo() {
        if (direct_) cairo_surface_mark_dirty(cairo_get_target(cairo_));
        direct_ = false;
        return cairo_;
    }
    Raster& Direct() {
        if (!direct_) cairo_surface_flush(cairo_get_target(cairo_));
        direct_ = true;
        return raster_;
    }
    bool Inside(Point p, float margin) const {
        return p.x >= -margin && p.y >= -margin && p.x <= width_ + margin && p.y <= height_ + margin;
    }
    void Marker(float x, float y);
    void Markers(const Visit& v, const DrawList& list);
    // margin: pixels the drawing reaches beyond its points (half a thick line).
    bool OutsideWindow(const DrawList::Entry& e, float margin) const;
    bool Lines(const Visit& v, const Item& item);
    void Text(const Visit& v, const Item& item);
    const TextShape& Shape(const Item& item, const std::string& family, float pixels);
    static void Place(TextShape& shape, const std::string& text);
    // Where the text stands, pixels, or false when it would be drawn over a text placed before it,
    // be cut by the window's edge or not lie inside the outline the text is given.
    bool Claim(const Visit& v, const Item& item, const TextShape& shape, Point p, double dx, double dy,
               float pixels);
    // Whether the placed text lies inside the outline on the window, clear of its edges.
    bool FitsWithin(const Visit& v, std::span<const Point> outline, const DrawnText& placed);
    static bool IsPlain(std::string_view text);
    bool ShapePlain(const std::string& text, TextShape& shape);
    void FlushText();
    void Image(const Visit& v, const Item& item);
    void Curve(const Visit& v, const Item& item);
    void AddFace(const Visit& v, const Item& item, std::span<const int> indices, int face, const State* state,
                 FaceList& faces);

    cairo_t* cairo_;
    Raster raster_;
    bool direct_ = false;
    bool affine_ = false;
    DeviceMap map_;
    std::vector<DevicePoint> devicePoints_;
    std::vector<Point> pixels_;
    struct PlainFont {
        std::string key;
        PangoAnalysis analysis{};
        int height = 0;
        int baseline = 0;
        ~PlainFont() { Forget(); }
        void Learn(const std::string& fontKey, const PangoAnalysis& from, const TextShape& shape);
        void Forget();
    };
    PlainFont plain_;
    std::vector<cairo_glyph_t> textBatch_;
    std::vector<DrawnText> drawnTexts_;
    TextBoxes taken_;
    cairo_scaled_font_t* batchFont_ = nullptr;
    Rgb batchColor_;
    int width_;
    int height_;
    PangoLayout* layout_ = nullptr;
    PangoFontDescription* font_ = nullptr;
    std::string fontKey_;
    std::string symbol_;
    MarkerSymbol marker_ = MarkerSymbol::Of("()");
    bool rasterMarkers_ = true;
    float markerPixels_ = kMarkerPixels;
    std::uint32_t markerRgb_ = 0;
    int markerDepth_ = 0;
};

// The stake triangle, and markers too large for the raster: their stroked parts, then their filled ones.
void Painter::Marker(float x, float y) {
    cairo_t* cr = Cairo();
    for (const bool filled : {false, true}) {
        marker_.Path(cr, Snap(x), Snap(y), markerPixels_ / 2, filled);
        if (filled)
            cairo_fill(cr);
        else
            cairo_stroke(cr);
    }
}

void Painter::Markers(const Visit& v, const DrawList& list) {
    const State& s = v.state;
    symbol_ = s.markerSymbol;
    marker_ = MarkerSymbol::Of(symbol_);
    markerPixels_ = s.markerSize * kMarkerPixels;
    rasterMarkers_ = Raster::DrawsMarker(symbol_, MarkerRadius());
    const Rgb color = s.ColorOf(kMarkers);
    if (!rasterMarkers_) {
        cairo_t* cr = Cairo();
        SetSource(cr, color);
        cairo_set_line_width(cr, 1);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    }
    markerRgb_ = Packed(color);
    // Markers of one shape and colour paint the union of their shapes, so a centre pixel drawn once
    // need not be drawn again; the engine's stamps mark the centres this segment has drawn. Worth it
    // only where markers crowd the window.
    const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
    const bool unite = !s.markerCallback && rasterMarkers_ && list.markersByPlace.size() > pixels / 2;
    std::vector<std::uint32_t>& stamps = Engine::Get().markerStamps;
    std::uint32_t& stamp = Engine::Get().markerStamp;
    if (unite) {
        if (stamps.size() != pixels || ++stamp == 0) {
            stamps.assign(pixels, 0);
            stamp = 1;
        }
    }
    // A callback or Cairo's smoothing may depend on the order the markers come in.
    const bool anyOrder = rasterMarkers_ && !s.markerCallback;
    const auto paint = [&](const Point& object) {
        Point p;
        if (!Project(v, object, p) || !Inside(p, markerPixels_)) return;
        if (unite && p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_) {
            std::uint32_t& seen =
                stamps[static_cast<std::size_t>(p.y) * width_ + static_cast<std::size_t>(p.x)];
            if (seen == stamp) return;
            seen = stamp;
        }
        if (s.markerCallback) {
            markerDepth_ = p.z > 0 ? 1 : 0;
            (*s.markerCallback)(*this, {p.x, p.y, p.z});
        } else {
            DrawMarker({p.x, p.y, p.z});
        }
    };
    if (anyOrder) {
        for (const Point& object : list.markersByPlace)
            paint(object);
        return;
    }
    for (const auto& item : v.segment.items)
        if (item->type == ItemType::Marker) paint(item->points[0]);
}

// Thin solid lines go to the raster at once; anything else is added to Cairo's path, true then.
bool Painter::Lines(const Visit& v, const Item& item) {
    pixels_.clear();
    for (const Point& o : item.points) {
        Point p;
        if (Project(v, o, p)) pixels_.push_back(p);
    }
    if (pixels_.size() < 2) return false;
    const State& s = v.state;
    if (s.polylineCallback) {
        devicePoints_.clear();
        for (const Point& p : pixels_)
            devicePoints_.push_back({p.x, p.y, p.z});
        cairo_t* cr = Cairo();
        SetSource(cr, s.ColorOf(kLines));
        SetLine(cr, s);
        (*s.polylineCallback)(*this, devicePoints_);
        return false;
    }
    if (ThinSolid(s)) {
        Direct().Polyline(pixels_, Packed(s.ColorOf(kLines)));
        return false;
    }
    cairo_t* cr = Cairo();
    cairo_move_to(cr, Snap(pixels_[0].x), Snap(pixels_[0].y));
    for (std::size_t i = 1; i < pixels_.size(); ++i)
        cairo_line_to(cr, Snap(pixels_[i].x), Snap(pixels_[i].y));
    return true;
}

void Painter::Curve(const Visit& v, const Item& item) {
    std::vector<Point> samples;
    const bool whole = item.type == ItemType::Circle;
    if (!SampleCircle(item.points.data(), whole, samples)) {
        if (whole) return;
        samples.assign(item.points.begin(), item.points.end());
    }
    std::vector<Point> pixels;
    for (const Point& o : samples) {
        Point p;
        if (Project(v, o, p)) pixels.push_back(p);
    }
    if (pixels.size() < 2) return;
    cairo_t* cr = Cairo();
    cairo_move_to(cr, pixels[0].x, pixels[0].y);
    for (const Point& p : pixels)
        cairo_line_to(cr, p.x, p.y);
    if (whole && v.state.visible[kFaces]) {
        cairo_close_path(cr);
        SetSource(cr, v.state.ColorOf(kFaces));
        cairo_fill_preserve(cr);
    }
    if (v.state.visible[whole ? kEdges : kLines]) {
        SetSource(cr, v.state.ColorOf(whole ? kEdges : kLines));
        SetLine(cr, v.state);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

void Painter::Text(const Visit& v, const Item& item) {
    const State& s = v.state;
    const Point world = s.matrix.Apply(item.points[0]);
    Point p;
    if (!v.view.ToPixels(world, p) || !Inside(p, kCullMargin)) return;
    float pixels = s.fontSize;
    if (s.fontUnit == FontUnit::Points) pixels = s.fontSize * 96 / 72;
    if (s.fontUnit == FontUnit::ObjectRelative) {
        Point top;
        if (!v.view.ToPixels(s.matrix.Apply(Add(item.points[0], {0, s.fontSize, 0})), top)) return;
        pixels = std::hypot(top.x - p.x, top.y - p.y);
    }
    if (pixels < 1 || pixels > 4096) return;
    std::string family = Lower(s.fontName);
    if (family == "tahoma" || family == "arial") family = "DejaVu Sans";
    const TextShape& shape = Shape(item, family, pixels);
    const int w = shape.width;
    const int h = shape.height;
    const int baseline = shape.baseline;
    char horizontal = '*';
    char vertical = '*';
    for (std::size_t i = 0; i < s.alignment.size(); ++i) {
        const char c = s.alignment[i];
        if (c == '<' || c == '>' || (c == '*' && i == 0)) horizontal = c;
        if (c == '^' || c == 'v' || c == '.' || (c == '*' && i > 0)) vertical = c;
    }
    const double dx = horizontal == '<' ? 0 : horizontal == '>' ? -w : -w / 2.0;
    const double dy = vertical == '^' ? 0 : vertical == 'v' ? -h : vertical == '.' ? -baseline : -h / 2.0;
    if (!Claim(v, item, shape, p, dx, dy, pixels)) return;
    // Texts along the screen in one font and colour are drawn together, in one call.
    const bool turned = s.followPath || s.fontTransforms;
    if (!turned && shape.placeable) {
        cairo_scaled_font_t* font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(shape.font));
        if (font != batchFont_) FlushText();
        batchFont_ = font;
        batchColor_ = s.ColorOf(kText);
        for (cairo_glyph_t g : shape.placed) {
            g.x += p.x + dx;
            g.y += p.y + dy + baseline;
            textBatch_.push_back(g);
        }
        return;
    }
    FlushText();
    cairo_t* cr = Cairo();
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    if (turned) {
        Point end;
        if (v.view.ToPixels(s.matrix.Apply(Add(item.points[0], s.textPath)), end))
            cairo_rotate(cr, std::atan2(end.y - p.y, end.x - p.x));
    }
    SetSource(cr, s.ColorOf(kText));
    if (shape.glyphs) {
        cairo_move_to(cr, dx, dy + baseline);
        pango_cairo_show_glyph_string(cr, shape.font, shape.glyphs);
    } else {
        cairo_move_to(cr, dx, dy);
        pango_cairo_show_layout(cr, layout_);
    }
    cairo_restore(cr);
}

bool Painter::Claim(const Visit& v, const Item& item, const TextShape& shape, Point p, double dx, double dy,
                    float pixels) {
    const double left = dx + shape.inkLeft;
    const double right = dx + (shape.inkRight < 0 ? shape.width : shape.inkRight);
    double angle = 0;
    Point end;
    if ((v.state.followPath || v.state.fontTransforms) &&
        v.view.ToPixels(v.state.matrix.Apply(Add(item.points[0], v.state.textPath)), end))
        angle = std::atan2(end.y - p.y, end.x - p.x);
    // The box of the turned text's corners, in the window's pixels.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const double cx : {left, right})
        for (const double cy : {dy, dy + shape.height}) {
            const double x = p.x + cx * std::cos(angle) - cy * std::sin(angle);
            const double y = p.y + cx * std::sin(angle) + cy * std::cos(angle);
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    DrawnText placed{item.text,
                     int(std::floor(x0)),
                     int(std::floor(y0)),
                     int(std::ceil(x1 - x0)),
                     int(std::ceil(y1 - y0)),
                     static_cast<int>(std::lround(pixels))};
    // A text the window's edge would cut is left out, as one that would cover another is.
    if (placed.x < 0 || placed.y < 0 || placed.x + placed.width > width_ ||
        placed.y + placed.height > height_)
        return false;
    if (item.extra && !item.extra->within.empty() && !FitsWithin(v, item.extra->within, placed)) return false;
    if (!taken_.Claim({placed.x, placed.y, placed.width, placed.height})) return false;
    drawnTexts_.push_back(std::move(placed));
    return true;
}

bool Painter::FitsWithin(const Visit& v, std::span<const Point> outline, const DrawnText& placed) {
    std::vector<OutlinePoint> onWindow;
    onWindow.reserve(outline.size());
    for (const Point& o : outline) {
        Point p;
        if (!v.view.ToPixels(v.state.matrix.Apply(o), p)) return false;
        onWindow.push_back({p.x, p.y});
    }
    return TextOutline::Holds(onWindow, {placed.x, placed.y, placed.width, placed.height},
                              kOutlineMarginPixels);
}

void Painter::Place(TextShape& shape, const std::string& text) {
    int x = 0;
    shape.placeable = true;
    const bool byCharacter = shape.glyphs->num_glyphs == static_cast<int>(text.size());
    int inkLeft = -1;
    for (int i = 0; i < shape.glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& g = shape.glyphs->glyphs[i];
        if (byCharacter && text[std::size_t(i)] != ' ') {
            if (inkLeft < 0) inkLeft = x;
            shape.inkRight = PANGO_PIXELS_CEIL(x + g.geometry.width);
        }
        shape.inkLeft = inkLeft < 0 ? 0 : PANGO_PIXELS_FLOOR(inkLeft);
        // A missing glyph is drawn as its box by Pango only.
        if (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
            shape.placed.clear();
            shape.placeable = false;
            return;
        }
        if (g.glyph != PANGO_GLYPH_EMPTY)
            shape.placed.push_back({g.glyph, double(x + g.geometry.x_offset) / PANGO_SCALE,
                                    double(g.geometry.y_offset) / PANGO_SCALE});
        x += g.geometry.width;
    }
}

// Printable ASCII: one run in one font, whatever the characters.
bool Painter::IsPlain(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// Most labels are short ASCII names: once the layout has shown what font and line a font key gives
// them, the next ones are shaped straight with that font.
bool Painter::ShapePlain(const std::string& text, TextShape& shape) {
    if (!plain_.analysis.font || plain_.key != shape.fontKey || !IsPlain(text)) return false;
    PangoGlyphString* glyphs = pango_glyph_string_new();
    // Rounded to whole pixels, as the layout's context does.
    const int length = static_cast<int>(text.size());
    pango_shape_with_flags(text.c_str(), length, text.c_str(), length, &plain_.analysis, glyphs,
                           PANGO_SHAPE_ROUND_POSITIONS);
    shape.glyphs = glyphs;
    Place(shape, text);
    if (!shape.placeable) {
        // A character the font lacks: the layout finds another font for it.
        pango_glyph_string_free(glyphs);
        shape.glyphs = nullptr;
        return false;
    }
    shape.font = PANGO_FONT(g_object_ref(plain_.analysis.font));
    shape.width = PANGO_PIXELS_CEIL(pango_glyph_string_get_width(glyphs));
    shape.height = plain_.height;
    shape.baseline = plain_.baseline;
    return true;
}

void Painter::PlainFont::Learn(const std::string& fontKey, const PangoAnalysis& from,
                               const TextShape& shape) {
    Forget();
    key = fontKey;
    analysis = from;
    analysis.font = PANGO_FONT(g_object_ref(from.font));
    analysis.extra_attrs = nullptr;
    height = shape.height;
    baseline = shape.baseline;
}

void Painter::PlainFont::Forget() {
    if (analysis.font) g_object_unref(analysis.font);
    analysis = PangoAnalysis{};
    key.clear();
}

void Painter::FlushText() {
    if (textBatch_.empty()) return;
    cairo_t* cr = Cairo();
    cairo_save(cr);
    cairo_set_scaled_font(cr, batchFont_);
    SetSource(cr, batchColor_);
    cairo_show_glyphs(cr, textBatch_.data(), static_cast<int>(textBatch_.size()));
    cairo_restore(cr);
    textBatch_.clear();
}

const TextShape& Painter::Shape(const Item& item, const std::string& family, float pixels) {
    const std::string key = family + "/" + std::to_string(static_cast<int>(pixels * 16));
    if (key != fontKey_) {
        if (font_) pango_font_description_free(font_);
        font_ = pango_font_description_from_string(family.c_str());
        pango_font_description_set_absolute_size(font_, pixels * PANGO_SCALE);
        pango_layout_set_font_description(layout_, font_);
        fontKey_ = key;
    }
    const TextShape* cached = item.textShape.get();
    if (cached && cached->fontKey == key && cached->glyphs) return *cached;
    auto shape = std::make_shared<TextShape>();
    shape->fontKey = key;
    if (ShapePlain(item.text, *shape)) {
        const_cast<Item&>(item).textShape = shape;
        return *shape;
    }
    pango_layout_set_text(layout_, item.text.c_str(), static_cast<int>(item.text.size()));
    pango_layout_get_pixel_size(layout_, &shape->width, &shape->height);
    shape->baseline = pango_layout_get_baseline(layout_) / PANGO_SCALE;
    // One line in one font (a label) keeps its glyphs; anything else is laid out at every draw.
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, 0);
    if (pango_layout_get_line_count(layout_) == 1 && line && line->runs && !line->runs->next) {
        const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
        shape->font = PANGO_FONT(g_object_ref(run->item->analysis.font));
        shape->glyphs = pango_glyph_string_copy(run->glyphs);
        Place(*shape, item.text);
        if (IsPlain(item.text) && shape->placeable) plain_.Learn(key, run->item->analysis, *shape);
    }
    const_cast<Item&>(item).textShape = shape;
    return *shape;
}

// Images are opaque, so they are copied into the window's pixels.
void Painter::Image(const Visit& v, const Item& item) {
    Point p;
    const ItemExtra& image = *item.extra;
    if (!Project(v, item.points[0], p) || !Inside(p, float(std::max(image.width, image.height)))) return;
    Direct().Image(static_cast<int>(std::lround(p.x - image.width / 2.0)),
                   static_cast<int>(std::lround(p.y - image.height / 2.0)), image.width, image.height,
                   image.pixels.data());
}

// Only a camera that keeps lines straight gives the bounds' pixels; under any other all is drawn.
bool Painter::OutsideWindow(const DrawList::Entry& e, float margin) const {
    if (!affine_) return false;
    const Point centre = Scale(Add(e.min, e.max), 0.5f);
    const Point half = Scale(Sub(e.max, e.min), 0.5f);
    const double size[2] = {double(width_), double(height_)};
    for (int r = 0; r < 2; ++r) {
        const double* m = map_.m[r];
        const double c = m[0] * centre.x + m[1] * centre.y + m[2] * centre.z + m[3];
        const double reach =
            std::fabs(m[0]) * half.x + std::fabs(m[1]) * half.y + std::fabs(m[2]) * half.z + margin;
        if (c + reach < 0 || c - reach > size[r]) return true;
    }
    return false;
}

void Painter::Rest(const Visit& v) {
    const State& s = v.state;
    const DrawList& list = DrawListOf(v.segment);
    Begin(v);
    std::size_t pendingLines = 0; // segments in Cairo's path not yet stroked
    auto strokeLines = [&] {
        if (!pendingLines) return;
        cairo_t* cr = Cairo();
        SetSource(cr, s.ColorOf(kLines));
        SetLine(cr, s);
        cairo_stroke(cr);
        pendingLines = 0;
    };
    // Lines through Cairo or a callback may depend on the order they come in.
    const bool linesInAnyOrder = ThinSolid(s) && !s.polylineCallback && !list.othersByPlace.empty();
    for (const DrawList::Entry& entry : linesInAnyOrder ? list.othersByPlace : list.others) {
        const Item* item = entry.item;
        if (entry.type != ItemType::Text) FlushText();
        switch (entry.type) {
        case ItemType::Line:
        case ItemType::Polyline:
            if (!s.visible[kLines] || OutsideWindow(entry, 1 + s.lineWeight / 2)) break;
            if (Lines(v, *item)) pendingLines += item->points.size() - 1;
            // Cairo strokes a long path with many crossings slowly; short batches keep it linear.
            if (pendingLines >= kStrokeBatch) strokeLines();
            break;
        case ItemType::Circle:
        case ItemType::Arc:
            strokeLines();
            Curve(v, *item);
            break;
        case ItemType::Text:
            strokeLines();
            if (s.visible[kText]) Text(v, *item);
            break;
        case ItemType::Image:
            strokeLines();
            if (s.visible[kImages]) Image(v, *item);
            break;
        default:
            break;
        }
    }
    strokeLines();
    FlushText();
    if (!list.markersByPlace.empty() && s.visible[kMarkers]) Markers(v, list);
}

void Painter::AddFace(const Visit& v, const Item& item, std::span<const int> indices, int face,
                      const State* state, FaceList& faces) {
    Face f;
    f.state = state;
    f.first = static_cast<std::uint32_t>(faces.pixels.size());
    f.count = static_cast<std::uint32_t>(indices.size());
    // Polygons and grid cells have no extra data: no texture, no face or edge colours.
    static const ItemExtra kNone;
    const ItemExtra& extra = item.extra ? *item.extra : kNone;
    const bool textured = !extra.vertexParameters.empty();
    for (int i : indices) {
        const Point world = state->matrix.Apply(item.points[i]);
        Point p;
        if (!v.view.ToPixels(world, p)) {
            faces.pixels.resize(f.first);
            if (textured) faces.uv.resize(f.first);
            return;
        }
        faces.pixels.push_back(p);
        if (textured)
            faces.uv.push_back({extra.vertexParameters[3 * i], extra.vertexParameters[3 * i + 1], 0});
    }
    if (!textured) faces.uv.resize(faces.pixels.size());
    for (std::size_t k = 0; k < indices.size(); ++k) {
        const int a = indices[k];
        const int b = indices[(k + 1) % indices.size()];
        const auto it = extra.edgeColors.empty() ? extra.edgeColors.end()
                                                 : extra.edgeColors.find({std::min(a, b), std::max(a, b)});
        faces.edgeColors.push_back(it == extra.edgeColors.end() || state->colorLock ? -1 : it->second);
    }
    const int index =
        face >= 0 && face < static_cast<int>(extra.faceColors.size()) ? extra.faceColors[face] : -1;
    f.fill = index >= 0 && !state->colorLock ? state->IndexColor(index) : state->ColorOf(kFaces);
    const ColorSpec& spec = state->color[kFaces];
    if (!spec.texture.empty() && textured) {
        const Engine& e = Engine::Get();
        const auto t = e.textures.find(spec.texture);
        const auto image = t == e.textures.end() ? e.images.end() : e.images.find(t->second.source);
        if (image != e.images.end()) f.texture = &image->second;
    }
    faces.faces.push_back(f);
}

void Painter::Faces(const Visit& v, FaceList& faces, std::vector<std::unique_ptr<State>>& states) {
    if (!v.state.visible[kFaces] && !v.state.visible[kEdges]) return;
    if (!DrawListOf(v.segment).faces) return;
    const State* state = nullptr;
    for (const auto& item : v.segment.items) {
        if (item->type != ItemType::Shell && item->type != ItemType::Polygon && item->type != ItemType::Grid)
            continue;
        if (!state) {
            states.push_back(std::make_unique<State>(v.state));
            state = states.back().get();
        }
        if (item->type == ItemType::Polygon) {
            std::vector<int> all(item->points.size());
            for (std::size_t i = 0; i < all.size(); ++i)
                all[i] = static_cast<int>(i);
            AddFace(v, *item, all, -1, state, faces);
        } else if (item->type == ItemType::Shell) {
            const std::vector<int>& list = item->extra->faces;
            int face = 0;
            for (std::size_t i = 0; i < list.size(); i += list[i] + 1, ++face)
                AddFace(v, *item, std::span(list).subspan(i + 1, list[i]), face, state, faces);
        } else {
            const Point o = item->points[0];
            const Point du = Sub(item->points[1], o);
            const Point dv = Sub(item->points[2], o);
            Item quad;
            for (int j = 0; j + 1 < item->extra->count2; ++j)
                for (int i = 0; i + 1 < item->extra->count1; ++i) {
                    quad.points.clear();
                    for (const auto& [a, b] : {std::pair{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}})
                        quad.points.push_back(Add(o, Add(Scale(du, float(a)), Scale(dv, float(b)))));
                    const int corners[] = {0, 1, 2, 3};
                    AddFace(v, quad, corners, -1, state, faces);
                }
        }
    }
}

void Painter::PaintFaces(const FaceList& list, const PixelBuffer& buffer) {
    if (list.faces.empty()) return;
    Direct();
    ZBuffer zbuffer(buffer);
    for (const Face& f : list.faces) {
        const State& s = *f.state;
        if (s.visible[kFaces]) {
            const std::uint32_t fill = PackRgb(f.fill.r, f.fill.g, f.fill.b);
            const ZBuffer::Texel texel =
                f.texture ? ZBuffer::Texel{f.texture->width, f.texture->height, f.texture->pixels->data()}
                          : ZBuffer::Texel{};
            for (std::size_t k = 1; k + 1 < f.count; ++k) {
                const Point corners[] = {list.Corner(f, 0), list.Corner(f, k), list.Corner(f, k + 1)};
                const Point uv[] = {list.uv[f.first], list.uv[f.first + k], list.uv[f.first + k + 1]};
                if (f.texture)
                    zbuffer.Triangle(corners, uv, texel);
                else
                    zbuffer.Triangle(corners, fill);
            }
        }
        if (!s.visible[kEdges]) continue;
        const int width = std::max(1, static_cast<int>(std::lround(s.lineWeight)));
        const Point plane[] = {list.Corner(f, 0), list.Corner(f, 1), list.Corner(f, 2)};
        const float bias = ZBuffer::EdgeBias(plane);
        for (std::size_t k = 0; k < f.count; ++k) {
            const int index = list.edgeColors[f.first + k];
            const Rgb c = index >= 0 ? s.IndexColor(index) : s.ColorOf(kEdges);
            zbuffer.Line(list.Corner(f, k), list.Corner(f, (k + 1) % f.count), PackRgb(c.r, c.g, c.b), width,
                         bias);
        }
    }
}

} // namespace

namespace {

// What drawing one layer of a window found out about the other.
struct LayerFacts {
    bool quickMoves = false; // the window holds quick-moves segments
    bool keepable = true;    // the scene draws no segment whose changes count as quick moves
};

// Draws the window's segments of one layer: the scene, that is everything but the quick-moves
// segments, or the quick-moves segments over it. Each layer has its own depth buffer and its own
// texts, so that the quick moves come out the same over a kept scene as over one drawn afresh.
std::vector<DrawnText> DrawLayer(cairo_t* cr, const Segment& window, const PixelBuffer& buffer, bool quick,
                                 LayerFacts& facts) {
    auto inLayer = [&](const Visit& v) {
        facts.quickMoves = facts.quickMoves || v.state.quickMoves;
        if (v.state.quickMoves != quick) return false;
        // A quick-moves segment's part that the scene includes: its changes would leave the kept scene.
        if (!quick && Engine::InQuickMoves(v.segment)) facts.keepable = false;
        return true;
    };
    Painter painter(cr, buffer);
    FaceList faces;
    std::vector<std::unique_ptr<State>> states;
    Traverse(window, buffer.width, buffer.height, [&](const Visit& v) {
        if (inLayer(v)) painter.Faces(v, faces, states);
    });
    painter.PaintFaces(faces, buffer);
    Traverse(window, buffer.width, buffer.height, [&](const Visit& v) {
        if (inLayer(v)) painter.Rest(v);
    });
    painter.Finish();
    return painter.TakeDrawnTexts();
}

std::uint32_t* KeptPixels(const KeptPicture& kept) {
    return static_cast<std::uint32_t*>(kept.pixels.data());
}

void Keep(const PixelBuffer& buffer, std::vector<DrawnText> texts, KeptPicture& kept) {
    // Every pixel is copied over: a new picture is not cleared first, which would write its pages twice.
    if (!kept.pixels.data() || kept.width != buffer.width || kept.height != buffer.height)
        kept.pixels = pl::sys::PrefaultedBlock(static_cast<std::size_t>(buffer.width) * buffer.height *
                                               sizeof(std::uint32_t));
    kept.sceneChanges = Engine::Get().SceneChanges();
    kept.width = buffer.width;
    kept.height = buffer.height;
    for (int y = 0; y < buffer.height; ++y)
        std::memcpy(KeptPixels(kept) + static_cast<std::size_t>(y) * buffer.width,
                    buffer.data + y * buffer.stride, static_cast<std::size_t>(buffer.width) * 4);
    kept.texts = std::move(texts);
}

bool Restore(const KeptPicture& kept, const PixelBuffer& buffer) {
    if (kept.sceneChanges != Engine::Get().SceneChanges() || kept.width != buffer.width ||
        kept.height != buffer.height)
        return false;
    for (int y = 0; y < buffer.height; ++y)
        std::memcpy(buffer.data + y * buffer.stride,
                    KeptPixels(kept) + static_cast<std::size_t>(y) * buffer.width,
                    static_cast<std::size_t>(buffer.width) * 4);
    return true;
}

} // namespace

std::vector<DrawnText> Renderer::Render(const Segment& window, const PixelBuffer& buffer, KeptPicture& kept) {
    if (!buffer.data || buffer.width <= 0 || buffer.height <= 0 || buffer.stride < buffer.width * 4)
        return {};
    const bool restored = Restore(kept, buffer);
    std::vector<DrawnText> texts = restored ? kept.texts : std::vector<DrawnText>{};
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        buffer.data, CAIRO_FORMAT_RGB24, buffer.width, buffer.height, buffer.stride);
    cairo_t* cr = cairo_create(surface);
    LayerFacts facts;
    if (!restored) {
        SetSource(cr, NetState(window).ColorOf(kWindows));
        cairo_paint(cr);
        texts = DrawLayer(cr, window, buffer, false, facts);
        cairo_surface_flush(surface);
        if (facts.quickMoves && facts.keepable)
            Keep(buffer, texts, kept);
        else
            kept = KeptPicture();
    }
    if (restored || facts.quickMoves) {
        std::vector<DrawnText> over = DrawLayer(cr, window, buffer, true, facts);
        texts.insert(texts.end(), over.begin(), over.end());
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return texts;
}

} // namespace plg
