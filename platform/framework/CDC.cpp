/*
 * Draws GDI-style lines, shapes, text and bitmaps with cairo on image surfaces. A context keeps
 * its pens, colours, origins and clip in one copyable state; a drawing call turns logical
 * coordinates into target pixels, has Prepare bring the cairo context to a known condition, sets a
 * source and then fills or strokes. It must first be bound to a surface, either an attached one or
 * the small bitmap of a new memory context; until then m_hDC is null and drawing does nothing.
 * Text takes one of two routes meant to place it alike: glyphs straight from the shaper when the
 * text is plain, a Pango layout otherwise. The free functions at the end forward to the same
 * methods and keep a locked set of the contexts they allocated, so that deleting a handle frees
 * just those.
 */
#include "platform/framework/CDC.h"

#include "platform/display/Display.h"
#include "platform/framework/CBitmap.h"
#include "platform/framework/CBrush.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CRgn.h"
#include "platform/framework/FontEngine.h"
#include "platform/framework/GdiObjectData.h"
#include "platform/framework/PlainTextShaper.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TextLayouts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using RegionRef = std::shared_ptr<cairo_region_t>;
using SurfaceRef = std::shared_ptr<cairo_surface_t>;
using FontRef = std::shared_ptr<PangoFontDescription>;

// Takes over the caller's reference: the region is destroyed with its last RegionRef, so the
// caller must not destroy it as well.
RegionRef Own(cairo_region_t* r) {
    return RegionRef(r, cairo_region_destroy);
}
// Unlike Own, this adds a reference, so a brush's surface stays alive while selected even if the
// brush goes first. Null stays null.
SurfaceRef Share(cairo_surface_t* s) {
    return s ? SurfaceRef(cairo_surface_reference(s), cairo_surface_destroy) : SurfaceRef();
}
FontRef CopyFont(const PangoFontDescription* d) {
    return FontRef(pango_font_description_copy(d), pango_font_description_free);
}

// Reversed edges give an empty rectangle rather than a negative size: left 10 and right 4 come out
// with width 0.
cairo_rectangle_int_t ToCairo(const CRect& r) {
    return cairo_rectangle_int_t{r.left, r.top, std::max(r.Width(), 0), std::max(r.Height(), 0)};
}

// Cairo keeps a region as rectangles that do not overlap, so exactly one of them means a plain
// box. A box with a hole takes several and counts as complex.
int KindOf(const cairo_region_t* region) {
    const int n = cairo_region_num_rectangles(region);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Puts swapped edges in order: (10, 10) to (2, 4) becomes left 2, top 4, right 10, bottom 10.
// Callers that accept negative widths and heights depend on this.
CRect Normalized(int l, int t, int r, int b) {
    CRect rc(l, t, r, b);
    rc.NormalizeRect();
    return rc;
}

// A handle the caller can read: the pixels' format and size.
bool IsImage(cairo_surface_t* s) {
    return s && cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE;
}

} // namespace

// What SaveDC stores and RestoreDC brings back, by plain copy. Pen, brush and font are held twice:
// as the handle, to hand back when another object is selected, and as values, which drawing reads.
// The target, its area and the selected bitmap live in DcImpl, so restoring does not touch them.
struct DcState {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    LOGPEN penValue{PS_SOLID, POINT{1, 0}, RGB(0, 0, 0)};
    LOGBRUSH brushValue{BS_SOLID, RGB(255, 255, 255), 0};
    // Null for a brush without a surface; SetBrushSource then uses the brush's colour.
    SurfaceRef brushPattern;
    LOGFONT fontValue{};
    // Either a copy of the context's own or a pointer borrowed from a stock font; SelectFont
    // decides which.
    FontRef fontDescription;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    CPoint viewportOrg;
    CPoint windowOrg;
    // Kept in logical units and converted when a line is drawn, so moving an origin between MoveTo
    // and LineTo moves the start of the line too.
    CPoint position;
    // In pixels of the target; null: the whole area.
    RegionRef clip;
};

// Ties the state to one target surface. target and cr are set and cleared together, and area is
// the part of the target this context covers, in target pixels; its top-left corner is the origin
// of device units.
struct DcImpl {
    cairo_surface_t* target = nullptr;
    CRect area;
    cairo_t* cr = nullptr;
    bool memory = false;
    // The bitmap now selected, which belongs to the caller unless it is the default one. The
    // default is the 1 by 1 bitmap made with a memory context, and DeleteDC frees it.
    HGDIOBJ bitmap = nullptr;
    HGDIOBJ defaultBitmap = nullptr;
    // True while cr may still carry an older clip than state.clip. Code that changes state.clip
    // has to see that this is set, or drawing goes on with the old clip.
    bool clipDirty = true;
    DcState state;
    // Level n, as SaveDC returns it, is at index n - 1.
    std::vector<DcState> saved;

    ~DcImpl() { Unbind(); }

    // Clears both pointers, so the destructor can run this again after DeleteDC without releasing
    // anything twice.
    void Unbind() {
        if (cr) cairo_destroy(cr);
        if (target) cairo_surface_destroy(target);
        cr = nullptr;
        target = nullptr;
    }
    // Takes a reference of its own, so the surface lives as long as the binding. A new cairo
    // context has no clip yet, hence clipDirty; the region in state is not touched here, and
    // SelectObject drops it itself when it changes bitmaps.
    void Bind(cairo_surface_t* surface, const CRect& r) {
        Unbind();
        target = cairo_surface_reference(surface);
        area = r;
        cr = cairo_create(target);
        clipDirty = true;
    }

    // With area.left 100, viewportOrg.x 5 and windowOrg.x 2, logical 10 lands on target pixel 100
    // + 5 + 10 - 2 = 113. The sum is whole; it is a double because cairo takes doubles.
    double X(int x) const { return area.left + state.viewportOrg.x + x - state.windowOrg.x; }
    double Y(int y) const { return area.top + state.viewportOrg.y + y - state.windowOrg.y; }
    CPoint Device(int x, int y) const { return CPoint(int(X(x)), int(Y(y))); }
    // Edges keep the order they are given in, so a caller that must accept swapped edges
    // normalizes first.
    CRect Device(const CRect& r) const {
        CRect d(int(X(r.left)), int(Y(r.top)), int(X(r.right)), int(Y(r.bottom)));
        return d;
    }

    // The clip as a region of target pixels.
    RegionRef ClipRegion() const {
        // This may be the very region that saved states point to, so callers may only read it. To
        // change the clip, start from ClipCopy.
        if (state.clip) return state.clip;
        const cairo_rectangle_int_t r = ToCairo(area);
        return Own(cairo_region_create_rectangle(&r));
    }
    // The same, as a region of the caller's own to change: made once, not made and then copied.
    RegionRef ClipCopy() const {
        // Copying the state for SaveDC copies the pointer, not the region, so a change made in
        // place would also alter what RestoreDC brings back.
        if (state.clip) return Own(cairo_region_copy(state.clip.get()));
        return ClipRegion();
    }
    // Changes the region it is given, so the caller must pass one that nobody else holds, in
    // target pixels. Cutting it to the area keeps drawing inside the context's part of the target.
    // An empty result is stored as an empty region, since null would mean the whole area.
    int SetClip(RegionRef region) {
        const cairo_rectangle_int_t a = ToCairo(area);
        cairo_region_intersect_rectangle(region.get(), &a);
        state.clip = std::move(region);
        clipDirty = true;
        return KindOf(state.clip.get());
    }

    // Ready to draw: clip applied, GDI's pixel rules (no antialiasing of shapes), plain copy.
    cairo_t* Prepare() {
        // The flag is true here, where pixels are about to be written, and false in the methods
        // that read a surface's pixels.
        gdi::UseSection(target, true);
        if (clipDirty) {
            // cairo_clip can only narrow what is there, so without the reset a larger clip would
            // have no effect.
            cairo_reset_clip(cr);
            const RegionRef clip = ClipRegion();
            const int n = cairo_region_num_rectangles(clip.get());
            // The rectangles go into one path that is clipped once. Clipping to them one after the
            // other would leave their intersection, which for rectangles that do not overlap is
            // nothing.
            for (int i = 0; i < n; ++i) {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(clip.get(), i, &r);
                cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            }
            // An empty region must hide all drawing: clipping to a rectangle of no size lets no
            // pixel through.
            if (n == 0) cairo_rectangle(cr, 0, 0, 0, 0);
            cairo_clip(cr);
            clipDirty = false;
        }
        // Drops a path left by an earlier call and puts back the settings that drawing code
        // changes, so that code need not restore them. The fill rule and the matrix are not among
        // them: whoever changes those has to undo it.
        cairo_new_path(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_dash(cr, nullptr, 0, 0);
        return cr;
    }

    bool HasPen() const { return state.penValue.lopnStyle != PS_NULL; }
    bool HasBrush() const { return state.brushValue.lbStyle != BS_NULL; }
    // GDI's pen width 0 means one pixel.
    int PenWidth() const { return std::max<int>(state.penValue.lopnWidth.x, 1); }
    // An unbroken line one pixel wide. Its horizontal and vertical runs can be filled as
    // whole-pixel rectangles, which gives exact pixels and control over which end is left out.
    bool SimplePen() const {
        return PenWidth() == 1 &&
               (state.penValue.lopnStyle == PS_SOLID || state.penValue.lopnStyle == PS_INSIDEFRAME);
    }

    // The raster mode of lines and fills.
    void SetMix(COLORREF color) {
        // Prepare sets the operator back, so this must run after it. Difference with white turns a
        // channel d into 255 - d, so drawing the same thing twice restores the pixels. For
        // R2_XORPEN the difference |source - target| equals a bitwise xor where either channel is
        // 0 or 255. Other modes draw the plain colour.
        if (state.rop2 == R2_NOT) {
            cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
            gdi::SetSource(cr, RGB(255, 255, 255));
        } else {
            if (state.rop2 == R2_XORPEN) cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
            gdi::SetSource(cr, color);
        }
    }
    // Must run after Prepare, which clears the dashes and the operator. A pen wider than one pixel
    // gets round ends and joins and is drawn unbroken whatever its style, because the early return
    // leaves the dashes cleared.
    void SetPenSource() {
        SetMix(state.penValue.lopnColor);
        cairo_set_line_width(cr, PenWidth());
        cairo_set_line_cap(cr, PenWidth() > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, PenWidth() > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
        // Runs of drawn and skipped pixels by turns: PS_DASH draws 6 and skips 2.
        static const double dash[] = {6, 2}, dot[] = {1, 2}, dashDot[] = {6, 2, 1, 2},
                            dashDotDot[] = {6, 2, 1, 2, 1, 2};
        if (PenWidth() > 1) return;
        switch (state.penValue.lopnStyle) {
        case PS_DASH:
            cairo_set_dash(cr, dash, 2, 0);
            break;
        case PS_DOT:
            cairo_set_dash(cr, dot, 2, 0);
            break;
        case PS_DASHDOT:
            cairo_set_dash(cr, dashDot, 4, 0);
            break;
        case PS_DASHDOTDOT:
            cairo_set_dash(cr, dashDotDot, 6, 0);
            break;
        default:
            break;
        }
    }
    // Must run after Prepare. Pattern and hatch brushes return before SetMix, so they are drawn
    // with the operator that Prepare set, not with the raster mode.
    void SetBrushSource() {
        const LOGBRUSH& b = state.brushValue;
        if (b.lbStyle == BS_PATTERN && state.brushPattern) {
            cairo_pattern_t* p = cairo_pattern_create_for_surface(state.brushPattern.get());
            cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
            cairo_matrix_t m;
            // A pattern's matrix leads from target to pattern coordinates, so the shift is
            // negative: with area.left 100, target pixel 100 reads column 0 of the tile. Tiles
            // thus start at the area's corner, and moving the viewport origin does not move them.
            cairo_matrix_init_translate(&m, -area.left, -area.top);
            cairo_pattern_set_matrix(p, &m);
            cairo_set_source(cr, p);
            // cairo_set_source took a reference, so this one can go.
            cairo_pattern_destroy(p);
            return;
        }
        if (b.lbStyle == BS_HATCHED) {
            cairo_pattern_t* p = HatchPattern(int(b.lbHatch), b.lbColor);
            cairo_set_source(cr, p);
            cairo_pattern_destroy(p);
            return;
        }
        SetMix(b.lbColor);
    }
    // An 8 by 8 tile of the hatch; its background is the background colour unless transparent. The
    // caller destroys it.
    cairo_pattern_t* HatchPattern(int hatch, COLORREF color) {
        cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        // A new image surface is transparent, so pixels this loop leaves alone let the target show
        // through between the hatch lines.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Row 0 is at the top, so x == y runs down to the right and x == 7 - y runs up to
                // the right. In row 2 they mark columns 2 and 5, and HS_DIAGCROSS marks both.
                const bool on = (hatch == HS_HORIZONTAL && y == 0) || (hatch == HS_VERTICAL && x == 0) ||
                                (hatch == HS_FDIAGONAL && x == y) || (hatch == HS_BDIAGONAL && x == 7 - y) ||
                                (hatch == HS_CROSS && (x == 0 || y == 0)) ||
                                (hatch == HS_DIAGCROSS && (x == y || x == 7 - y));
                if (on)
                    gdi::SetPixelOf(tile, x, y, color);
                else if (state.bkMode == OPAQUE)
                    gdi::SetPixelOf(tile, x, y, state.bkColor);
            }
        }
        cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
        // The pattern holds the tile from here on.
        cairo_surface_destroy(tile);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, -area.left, -area.top);
        cairo_pattern_set_matrix(p, &m);
        return p;
    }

    // Fills whole pixels of a device rectangle with the current source.
    void FillDevice(const CRect& r) {
        // The caller has already run Prepare and set a source. An empty rectangle adds nothing to
        // the path.
        if (r.IsRectEmpty()) return;
        cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
        cairo_fill(cr);
    }
    // Complete in itself, unlike the overload above: it prepares cr, and the colour goes on as it
    // is, whatever the raster mode.
    void FillDevice(const CRect& r, COLORREF color) {
        Prepare();
        gdi::SetSource(cr, color);
        FillDevice(r);
    }

    // One pen segment in device pixels; the end point is not drawn, as GDI draws lines.
    void Segment(CPoint a, CPoint b) {
        // A line from (2, 5) to (6, 5) fills columns 2 to 5; the other way round, from (6, 5) to
        // (2, 5), it fills columns 3 to 6. Either way the start pixel is drawn and the end pixel
        // is not, hence the + 1 in the reversed cases.
        if (a == b) return;
        if (SimplePen() && (a.x == b.x || a.y == b.y)) {
            if (a.y == b.y)
                FillDevice(a.x < b.x ? CRect(a.x, a.y, b.x, a.y + 1) : CRect(b.x + 1, a.y, a.x + 1, a.y + 1));
            else
                FillDevice(a.y < b.y ? CRect(a.x, a.y, a.x + 1, b.y) : CRect(a.x, b.y + 1, a.x + 1, a.y + 1));
            return;
        }
        // Whole cairo coordinates are the edges between pixels; adding 0.5 puts the line on the
        // pixels' centres.
        cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
        cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
        cairo_stroke(cr);
    }
    // With a simple pen each segment leaves out its end, which the next one draws as its start.
    // Straight sides therefore share no corner pixel, which matters when the raster mode inverts:
    // a pixel drawn twice would be back as it was. Other pens need a single path, so that joins
    // and dashes carry on round the corners.
    void StrokePoints(const std::vector<CPoint>& points, bool closed) {
        if (!HasPen() || points.size() < 2) return;
        Prepare();
        SetPenSource();
        if (SimplePen()) {
            for (size_t i = 1; i < points.size(); ++i)
                Segment(points[i - 1], points[i]);
            if (closed) Segment(points.back(), points.front());
            return;
        }
        cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
        for (size_t i = 1; i < points.size(); ++i)
            cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
        if (closed) cairo_close_path(cr);
        cairo_stroke(cr);
    }

    // A closed outline: the brush fills it, then the pen strokes it half a pen inside the box.
    template <typename PathFn> void Shape(const CRect& box, PathFn path) {
        // path is called once for the brush and once for the pen, each time just after Prepare has
        // emptied the current path. It must add its outline and neither fill nor stroke.
        if (box.IsRectEmpty()) return;
        if (HasBrush()) {
            Prepare();
            SetBrushSource();
            // Without a pen GDI fills one pixel less on the right and bottom.
            if (HasPen())
                path(box.left + 0.5, box.top + 0.5, box.right - 0.5, box.bottom - 0.5);
            else
                path(box.left, box.top, box.right - 1, box.bottom - 1);
            cairo_fill(cr);
        }
        if (HasPen()) {
            Prepare();
            SetPenSource();
            // Keeps the stroke inside the box: a pen 3 wide on a box from 0 to 20 runs along 1.5
            // to 18.5, so its outer edges fall on 0 and 20.
            const double half = PenWidth() / 2.0;
            path(box.left + half, box.top + half, box.right - half, box.bottom - half);
            cairo_stroke(cr);
        }
    }

    // The text in the selected font, its underline and strike-out; the caller says the rest.
    TextLayoutSpec Spec(std::string utf8) const {
        TextLayoutSpec spec;
        spec.utf8 = std::move(utf8);
        spec.underline = state.fontValue.lfUnderline;
        spec.strikeOut = state.fontValue.lfStrikeOut;
        return spec;
    }
    // The caller gets a reference and releases it with g_object_unref.
    PangoLayout* Layout(const TextLayoutSpec& spec) const {
        return TextLayouts::Instance().Layout(state.fontDescription.get(), spec);
    }
    // Plain text in a plain font is shaped without a layout; the shaper gives the layout's extents.
    bool ShapePlain(const std::string& utf8, PlainTextShaper::Line& line) const {
        // False sends the caller to a layout. That is so for an underlined or struck-out font, and
        // whenever the shaper turns the text down.
        return !state.fontValue.lfUnderline && !state.fontValue.lfStrikeOut &&
               PlainTextShaper::Instance().Shape(state.fontDescription.get(), utf8, line);
    }
    // One paragraph, as a line of text is measured and drawn.
    PangoLayout* LineLayout(std::string utf8) const {
        TextLayoutSpec spec = Spec(std::move(utf8));
        spec.singleParagraph = true;
        return Layout(spec);
    }
    // x and y are target pixels, so callers convert with X and Y first. The layout stays the
    // caller's to release.
    void ShowLayout(PangoLayout* layout, double x, double y) {
        Prepare();
        gdi::SetSource(cr, state.textColor);
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout);
        cairo_new_path(cr);
    }
    // The line's glyphs with its logical box's top-left corner at x, y and top Pango units below it.
    void ShowLine(const PlainTextShaper::Line& line, double x, double y, int top) {
        Prepare();
        gdi::SetSource(cr, state.textColor);
        // A glyph string is placed by its baseline where a layout is placed by its top, so the
        // baseline is added here. Pango counts 1024 units to a pixel: a baseline of 12288 puts the
        // glyphs 12 pixels below y.
        cairo_move_to(cr, x, y + double(top + line.baseline) / PANGO_SCALE);
        pango_cairo_show_glyph_string(cr, line.font, line.glyphs);
        cairo_new_path(cr);
    }

    // The pen's values are copied, so lines keep their look even if the pen is deleted while
    // selected.
    void SelectPen(HGDIOBJ h, const GdiObjectData& d) {
        state.pen = h;
        state.penValue = d.pen;
    }
    void SelectBrush(HGDIOBJ h, const GdiObjectData& d) {
        state.brush = h;
        state.brushValue = d.brush;
        state.brushPattern = Share(d.surface);
    }
    // For a stock font the shared pointer is built with an empty owner: it holds the address but
    // counts and frees nothing.
    void SelectFont(HGDIOBJ h, const GdiObjectData& d) {
        state.font = h;
        state.fontValue = d.font;
        // A stock font is never freed, so a context shares its description; any other font may be
        // deleted while selected, so the context keeps a copy of its own.
        state.fontDescription = d.stock ? FontRef(FontRef(), d.fontDescription) : CopyFont(d.fontDescription);
    }
};

namespace {

// Guards HeapDcs, the contexts that the plain functions made with new and that DeleteDC must
// therefore delete.
std::mutex heapDcMutex;
std::set<CDC*>& HeapDcs() {
    static std::set<CDC*> dcs;
    return dcs;
}

// Text with '&' prefixes: the shown text and the byte offset in UTF-8 of the marked character (or -1).
struct PrefixedText {
    std::wstring text;
    // Counted in wide characters of text; DrawText turns it into byte offsets of the UTF-8.
    int marked = -1;
};

// "&File && &Edit" becomes "File & Edit" with marked 0: a doubled '&' gives one, and after the
// first mark later ones are removed without being noted. An '&' at the very end has nothing to
// mark and stays as text.
PrefixedText StripPrefixes(const std::wstring& text) {
    PrefixedText out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != L'&' && out.marked < 0) out.marked = int(out.text.size());
        }
        out.text += text[i];
    }
    return out;
}

} // namespace

// Goes to impl_ directly because SelectObject refuses while m_hDC is null. A context thus has a
// pen, a brush and a font before it has a surface, and text can be measured without one.
CDC::CDC() : impl_(std::make_unique<DcImpl>()) {
    impl_->SelectPen(::GetStockObject(BLACK_PEN), *gdi::Get(::GetStockObject(BLACK_PEN)));
    impl_->SelectBrush(::GetStockObject(WHITE_BRUSH), *gdi::Get(::GetStockObject(WHITE_BRUSH)));
    impl_->SelectFont(::GetStockObject(DEFAULT_GUI_FONT), *gdi::Get(::GetStockObject(DEFAULT_GUI_FONT)));
}

// DcImpl's own destructor only lets go of the surface; the default bitmap of a memory context has
// to be freed here.
CDC::~CDC() {
    DeleteDC();
}

// area is in pixels of the surface: its corner becomes the device origin and drawing is clipped to
// it. Colours, pen and font chosen earlier stay in force. As the context is not a memory one,
// SelectObject will refuse bitmaps.
BOOL CDC::AttachSurface(cairo_surface_t* surface, const RECT& area) {
    if (!IsImage(surface)) return FALSE;
    impl_->Bind(surface, CRect(area));
    impl_->memory = false;
    m_hDC = this;
    return TRUE;
}

BOOL CDC::CreateScreenDC() {
    Display& display = Display::Current();
    const SIZE size = display.Size();
    return AttachSurface(display.Surface(), RECT{0, 0, size.cx, size.cy});
}

// The argument is not used, as memory contexts here are all of one kind. An earlier target is
// dropped first. The context starts on a single pixel, so a caller has to select a bitmap of its
// own before larger drawing can show.
BOOL CDC::CreateCompatibleDC(CDC*) {
    DeleteDC();
    CBitmap one;
    one.CreateCompatibleBitmap(nullptr, 1, 1);
    // Detach takes the handle away from the local CBitmap, which would otherwise take the bitmap
    // with it at the end of this function.
    impl_->defaultBitmap = one.Detach();
    impl_->bitmap = impl_->defaultBitmap;
    impl_->Bind(gdi::Get(impl_->defaultBitmap)->surface, CRect(0, 0, 1, 1));
    impl_->memory = true;
    m_hDC = this;
    return TRUE;
}

// A second call finds m_hDC null and returns FALSE. A bitmap the caller selected is only
// forgotten, not deleted. Pen, brush, font, colours and origins stay in the state, but the clip
// and the saved levels belong to the old target and go.
BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    impl_->Unbind();
    if (impl_->defaultBitmap) ::DeleteObject(impl_->defaultBitmap);
    impl_->defaultBitmap = nullptr;
    impl_->bitmap = nullptr;
    impl_->memory = false;
    impl_->saved.clear();
    impl_->state.clip.reset();
    m_hDC = nullptr;
    return TRUE;
}

// Lends the cairo context for direct drawing; the caller must not destroy it. Its coordinates are
// target pixels, so neither the area's corner nor the origins are applied. A transform the caller
// sets must be undone, because Prepare does not reset the matrix.
cairo_t* CDC::GetCairo() {
    if (!impl_->cr) return nullptr;
    cairo_t* cr = impl_->Prepare();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    // The caller may change the clip.
    impl_->clipDirty = true;
    return cr;
}

CRect CDC::GetDeviceArea() const {
    return impl_->area;
}

// Hands back the object selected before, so the caller can restore it. Null means an unknown
// handle, an unbound context, an icon, or a bitmap offered to a context that is not a memory one;
// a region also gives null, although it is put to use as the clip.
HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
    GdiObjectData* data = gdi::Get(object);
    if (!data || !m_hDC) return nullptr;
    HGDIOBJ old = nullptr;
    switch (data->kind) {
    case GdiKind::Pen:
        old = impl_->state.pen;
        impl_->SelectPen(object, *data);
        break;
    case GdiKind::Brush:
        old = impl_->state.brush;
        impl_->SelectBrush(object, *data);
        break;
    case GdiKind::Font:
        old = impl_->state.font;
        impl_->SelectFont(object, *data);
        break;
    case GdiKind::Bitmap: {
        // Only a memory context takes a bitmap; the clip starts over with the new pixels.
        if (!impl_->memory) return nullptr;
        old = impl_->bitmap;
        impl_->bitmap = object;
        const int w = cairo_image_surface_get_width(data->surface),
                  h = cairo_image_surface_get_height(data->surface);
        // The context draws straight on the bitmap's own surface, so nothing has to be copied back
        // when another bitmap is selected. The area becomes the whole bitmap.
        impl_->Bind(data->surface, CRect(0, 0, w, h));
        impl_->state.clip.reset();
        break;
    }
    case GdiKind::Region:
        SelectClipRgn(CRgn::FromHandle(object));
        return nullptr;
    case GdiKind::Icon:
        return nullptr;
    }
    return old;
}

// The typed overloads go through the handle version and wrap the handle it returns. A null
// argument leaves the selection alone, except for a region, where it removes the clip.
CGdiObject* CDC::SelectObject(CGdiObject* object) {
    return object ? CGdiObject::FromHandle(SelectObject(object->GetSafeHandle())) : nullptr;
}
CPen* CDC::SelectObject(CPen* pen) {
    return pen ? CPen::FromHandle(SelectObject(pen->GetSafeHandle())) : nullptr;
}
CBrush* CDC::SelectObject(CBrush* brush) {
    return brush ? CBrush::FromHandle(SelectObject(brush->GetSafeHandle())) : nullptr;
}
CFont* CDC::SelectObject(CFont* font) {
    return font ? CFont::FromHandle(SelectObject(font->GetSafeHandle())) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return bitmap ? CBitmap::FromHandle(SelectObject(bitmap->GetSafeHandle())) : nullptr;
}
int CDC::SelectObject(CRgn* region) {
    return SelectClipRgn(region);
}
CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(SelectObject(::GetStockObject(index)));
}

CPen* CDC::GetCurrentPen() const {
    return CPen::FromHandle(impl_->state.pen);
}
CBrush* CDC::GetCurrentBrush() const {
    return CBrush::FromHandle(impl_->state.brush);
}
CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(impl_->state.font);
}
CBitmap* CDC::GetCurrentBitmap() const {
    return CBitmap::FromHandle(impl_->bitmap);
}

// This setter and those that follow work on an unbound context too: the values lie in the state
// and apply to whatever surface is bound later.
COLORREF CDC::SetTextColor(COLORREF color) {
    return std::exchange(impl_->state.textColor, color);
}
COLORREF CDC::GetTextColor() const {
    return impl_->state.textColor;
}
COLORREF CDC::SetBkColor(COLORREF color) {
    return std::exchange(impl_->state.bkColor, color);
}
COLORREF CDC::GetBkColor() const {
    return impl_->state.bkColor;
}
// Another mode is refused with 0 and changes nothing. OPAQUE fills the background behind text and
// between hatch lines.
int CDC::SetBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(impl_->state.bkMode, mode);
}
int CDC::GetBkMode() const {
    return impl_->state.bkMode;
}
UINT CDC::SetTextAlign(UINT align) {
    return std::exchange(impl_->state.textAlign, align);
}
UINT CDC::GetTextAlign() const {
    return impl_->state.textAlign;
}
int CDC::SetROP2(int mode) {
    return std::exchange(impl_->state.rop2, mode);
}
int CDC::GetROP2() const {
    return impl_->state.rop2;
}

// Applies from the next drawing call. The clip is held in target pixels, so it does not move with
// the origin.
CPoint CDC::SetViewportOrg(int x, int y) {
    return std::exchange(impl_->state.viewportOrg, CPoint(x, y));
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    const CPoint old = impl_->state.viewportOrg;
    impl_->state.viewportOrg.Offset(dx, dy);
    return old;
}
CPoint CDC::GetViewportOrg() const {
    return impl_->state.viewportOrg;
}
CPoint CDC::SetWindowOrg(int x, int y) {
    return std::exchange(impl_->state.windowOrg, CPoint(x, y));
}
CPoint CDC::GetWindowOrg() const {
    return impl_->state.windowOrg;
}

// Device units count from the area's corner, so unlike X and Y this does not add area.left or
// area.top. With viewport 5 and window 2, logical 10 becomes 13. A null array is left alone.
void CDC::LPtoDP(POINT* points, int count) const {
    const CSize shift = impl_->state.viewportOrg - impl_->state.windowOrg;
    for (int i = 0; points && i < count; ++i) {
        points[i].x += shift.cx;
        points[i].y += shift.cy;
    }
}
// A RECT is four values laid out like two POINTs, top-left and bottom-right, so it is converted as
// an array of two.
void CDC::LPtoDP(RECT* rect) const {
    if (rect) LPtoDP(reinterpret_cast<POINT*>(rect), 2);
}
// The exact reverse of LPtoDP: it takes off the same shift.
void CDC::DPtoLP(POINT* points, int count) const {
    const CSize shift = impl_->state.viewportOrg - impl_->state.windowOrg;
    for (int i = 0; points && i < count; ++i) {
        points[i].x -= shift.cx;
        points[i].y -= shift.cy;
    }
}
void CDC::DPtoLP(RECT* rect) const {
    if (rect) DPtoLP(reinterpret_cast<POINT*>(rect), 2);
}

// Can only narrow the clip. The rectangle is logical and may have swapped edges. The work is done
// on a copy, and SetClip takes that over and reports its kind, NULLREGION when nothing is left.
int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    if (!m_hDC) return RGN_ERROR;
    RegionRef region = impl_->ClipCopy();
    const cairo_rectangle_int_t r = ToCairo(impl_->Device(Normalized(left, top, right, bottom)));
    cairo_region_intersect_rectangle(region.get(), &r);
    return impl_->SetClip(std::move(region));
}
int CDC::IntersectClipRect(const RECT* rect) {
    return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : RGN_ERROR;
}
// Cutting a box out of the middle of the clip leaves several rectangles, so the result is then
// COMPLEXREGION.
int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
    if (!m_hDC) return RGN_ERROR;
    RegionRef region = impl_->ClipCopy();
    const cairo_rectangle_int_t r = ToCairo(impl_->Device(Normalized(left, top, right, bottom)));
    cairo_region_subtract_rectangle(region.get(), &r);
    return impl_->SetClip(std::move(region));
}
int CDC::ExcludeClipRect(const RECT* rect) {
    return rect ? ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom) : RGN_ERROR;
}
// Replaces the clip instead of narrowing it; null brings back the whole area. The region is
// copied, so the caller may change or delete it afterwards.
int CDC::SelectClipRgn(CRgn* region) {
    if (!m_hDC) return RGN_ERROR;
    if (!region) {
        impl_->state.clip.reset();
        impl_->clipDirty = true;
        return SIMPLEREGION;
    }
    GdiObjectData* data = gdi::Get(region->GetSafeHandle(), GdiKind::Region);
    if (!data) return RGN_ERROR;
    // A clip region is in device units of the context.
    RegionRef copy = Own(cairo_region_copy(data->region));
    // Moves the copy from device units to target pixels. The viewport and window origins play no
    // part here.
    cairo_region_translate(copy.get(), impl_->area.left, impl_->area.top);
    return impl_->SetClip(std::move(copy));
}
int CDC::GetClipBox(RECT* rect) const {
    if (!rect || !m_hDC) return RGN_ERROR;
    const RegionRef clip = impl_->ClipRegion();
    cairo_rectangle_int_t box;
    cairo_region_get_extents(clip.get(), &box);
    // Undoes what X and Y add: with area.left 100, viewport 5 and window 2, a clip that starts at
    // target pixel 113 is reported as starting at logical 113 - 103 = 10.
    const CSize shift = impl_->state.viewportOrg - impl_->state.windowOrg;
    *rect = CRect(box.x, box.y, box.x + box.width, box.y + box.height) -
            CPoint(impl_->area.left + shift.cx, impl_->area.top + shift.cy);
    return KindOf(clip.get());
}
BOOL CDC::PtVisible(int x, int y) const {
    return m_hDC &&
           cairo_region_contains_point(impl_->ClipRegion().get(), int(impl_->X(x)), int(impl_->Y(y)));
}
BOOL CDC::RectVisible(const RECT* rect) const {
    if (!rect || !m_hDC) return FALSE;
    const cairo_rectangle_int_t r = ToCairo(impl_->Device(CRect(*rect)));
    // A rectangle that is only partly inside the clip counts as visible too.
    return cairo_region_contains_rectangle(impl_->ClipRegion().get(), &r) != CAIRO_REGION_OVERLAP_OUT;
}

// Clip, brush pattern and font description are shared with the copy by pointer, so saving copies
// no region or font. That holds because this code replaces these objects and never alters them.
int CDC::SaveDC() {
    impl_->saved.push_back(impl_->state);
    return int(impl_->saved.size());
}
// A negative argument counts back from the latest. With three levels saved, -1 means 3 - 1 + 1 =
// level 3, while 1 goes back to the first and discards all three. 0 or a level that does not exist
// gives FALSE and changes nothing.
BOOL CDC::RestoreDC(int savedDC) {
    const int count = int(impl_->saved.size());
    const int level = savedDC < 0 ? count + savedDC + 1 : savedDC;
    if (level < 1 || level > count) return FALSE;
    impl_->state = impl_->saved[size_t(level - 1)];
    impl_->saved.resize(size_t(level - 1));
    // cr still carries the clip in force before the restore.
    impl_->clipDirty = true;
    return TRUE;
}

CPoint CDC::MoveTo(int x, int y) {
    return std::exchange(impl_->state.position, CPoint(x, y));
}
// The last pixel is left out, so the next LineTo can begin on it without drawing it twice. The
// position moves even under a null pen, when StrokePoints draws nothing.
BOOL CDC::LineTo(int x, int y) {
    if (!m_hDC) return FALSE;
    const CPoint from = impl_->state.position;
    impl_->StrokePoints({impl_->Device(from.x, from.y), impl_->Device(x, y)}, false);
    impl_->state.position = CPoint(x, y);
    return TRUE;
}
CPoint CDC::GetCurrentPosition() const {
    return impl_->state.position;
}
// Neither uses nor moves the current position, unlike LineTo.
BOOL CDC::Polyline(const POINT* points, int count) {
    if (!m_hDC || !points || count < 2) return FALSE;
    std::vector<CPoint> device;
    device.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        device.push_back(impl_->Device(points[i].x, points[i].y));
    impl_->StrokePoints(device, false);
    return TRUE;
}
BOOL CDC::Polygon(const POINT* points, int count) {
    if (!m_hDC || !points || count < 2) return FALSE;
    std::vector<CPoint> device;
    device.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        device.push_back(impl_->Device(points[i].x, points[i].y));
    if (impl_->HasBrush()) {
        cairo_t* cr = impl_->Prepare();
        impl_->SetBrushSource();
        // Even-odd leaves parts that the outline encloses twice unfilled, such as the middle of a
        // five-pointed star drawn in one line.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_move_to(cr, device[0].x + 0.5, device[0].y + 0.5);
        for (size_t i = 1; i < device.size(); ++i)
            cairo_line_to(cr, device[i].x + 0.5, device[i].y + 0.5);
        cairo_close_path(cr);
        cairo_fill(cr);
        // Prepare does not set the fill rule, so it is put back here for the shapes drawn later.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    impl_->StrokePoints(device, true);
    return TRUE;
}

// On a box from 0 to 10 a simple pen draws columns 0 and 9 and the brush fills 1 to 8. An empty
// box counts as success with nothing to draw.
BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    if (!m_hDC) return FALSE;
    const CRect box = impl_->Device(Normalized(left, top, right, bottom));
    if (box.IsRectEmpty()) return TRUE;
    const bool pen = impl_->HasPen();
    if (impl_->HasBrush()) {
        impl_->Prepare();
        impl_->SetBrushSource();
        // Without a pen GDI fills one pixel less on the right and bottom.
        impl_->FillDevice(pen ? CRect(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1)
                              : CRect(box.left, box.top, box.right - 1, box.bottom - 1));
    }
    if (!pen) return TRUE;
    if (impl_->SimplePen()) {
        impl_->Prepare();
        impl_->SetPenSource();
        // Top and bottom take the full width and the sides just the rows between them, so no
        // corner pixel is filled twice. In an inverting raster mode a second fill would undo the
        // first.
        impl_->FillDevice(CRect(box.left, box.top, box.right, box.top + 1));
        impl_->FillDevice(CRect(box.left, box.bottom - 1, box.right, box.bottom));
        impl_->FillDevice(CRect(box.left, box.top + 1, box.left + 1, box.bottom - 1));
        impl_->FillDevice(CRect(box.right - 1, box.top + 1, box.right, box.bottom - 1));
        return TRUE;
    }
    cairo_t* cr = impl_->Prepare();
    impl_->SetPenSource();
    const double half = impl_->PenWidth() / 2.0;
    // SetPenSource gives wide pens round joins; a rectangle needs square corners, so this has to
    // come after it.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_rectangle(cr, box.left + half, box.top + half, box.Width() - 2 * half, box.Height() - 2 * half);
    cairo_stroke(cr);
    return TRUE;
}
BOOL CDC::Rectangle(const RECT* rect) {
    return rect && Rectangle(rect->left, rect->top, rect->right, rect->bottom);
}

namespace {

// Adds a unit circle stretched to the box. The matrix is restored before the caller strokes, so
// the pen keeps the same width all round instead of being stretched too. An empty box adds
// nothing.
void EllipsePath(cairo_t* cr, double l, double t, double r, double b) {
    if (r <= l || b <= t) return;
    cairo_save(cr);
    cairo_translate(cr, (l + r) / 2, (t + b) / 2);
    cairo_scale(cr, (r - l) / 2, (b - t) / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// The radii are held to half the box, so a box 20 wide given rx 15 uses 10 and the corners meet
// without crossing. A radius of zero or less gives a plain rectangle.
void RoundRectPath(cairo_t* cr, double l, double t, double r, double b, double rx, double ry) {
    rx = std::min(rx, (r - l) / 2);
    ry = std::min(ry, (b - t) / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, l, t, r - l, b - t);
        return;
    }
    // Adds the quarter that begins at angle a0. Angles grow clockwise on the screen because y
    // points down, so -pi/2 is straight up. The corners follow clockwise from the top right, and
    // cairo_arc joins each to the one before with a straight side.
    const auto corner = [&](double cx, double cy, double a0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
        cairo_restore(cr);
    };
    // Keeps the first arc from being joined to a point left over in the path.
    cairo_new_sub_path(cr);
    corner(r - rx, t + ry, -M_PI / 2);
    corner(r - rx, b - ry, 0);
    corner(l + rx, b - ry, M_PI / 2);
    corner(l + rx, t + ry, M_PI);
    cairo_close_path(cr);
}

} // namespace

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    if (!m_hDC) return FALSE;
    // Shape prepares this same cr before it calls the function, so it can be captured beforehand.
    cairo_t* cr = impl_->cr;
    impl_->Shape(impl_->Device(Normalized(left, top, right, bottom)),
                 [cr](double l, double t, double r, double b) { EllipsePath(cr, l, t, r, b); });
    return TRUE;
}
BOOL CDC::Ellipse(const RECT* rect) {
    return rect && Ellipse(rect->left, rect->top, rect->right, rect->bottom);
}
BOOL CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    if (!m_hDC) return FALSE;
    cairo_t* cr = impl_->cr;
    // The arguments are the full width and height of the corner's ellipse, so the radii are half
    // of them.
    const double rx = ellipseWidth / 2.0, ry = ellipseHeight / 2.0;
    impl_->Shape(
        impl_->Device(Normalized(left, top, right, bottom)),
        [cr, rx, ry](double l, double t, double r, double b) { RoundRectPath(cr, l, t, r, b, rx, ry); });
    return TRUE;
}
BOOL CDC::RoundRect(const RECT* rect, POINT ellipse) {
    return rect && RoundRect(rect->left, rect->top, rect->right, rect->bottom, ellipse.x, ellipse.y);
}

namespace {

// The angles of two radials of an ellipse's box, for an arc drawn counter-clockwise on the screen.
std::pair<double, double> Radials(const CRect& box, double xs, double ys, double xe, double ye) {
    // The offsets are divided by the half-axes because ArcPath draws a unit circle under a scale.
    // For a box 40 by 20 and a point 20 right and 10 below the centre, this gives 45 degrees,
    // where the raw offsets would give about 27. The points need not lie on the ellipse; only
    // their direction counts.
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    // At least half a pixel, so a box without width or height does not divide by zero.
    const double rx = std::max(box.Width() / 2.0, 0.5), ry = std::max(box.Height() / 2.0, 0.5);
    return {std::atan2((ys - cy) / ry, (xs - cx) / rx), std::atan2((ye - cy) / ry, (xe - cx) / rx)};
}

// With y pointing down cairo's angles grow clockwise, so the negative arc is the counter-clockwise
// one GDI draws. a0 and a1 come from Radials.
void ArcPath(cairo_t* cr, double l, double t, double r, double b, double a0, double a1, bool pie) {
    cairo_save(cr);
    cairo_translate(cr, (l + r) / 2, (t + b) / 2);
    // A scale of zero cannot be inverted and would put the cairo context into an error state that
    // lasts, so the half-axes are kept above it.
    cairo_scale(cr, std::max((r - l) / 2, 0.01), std::max((b - t) / 2, 0.01));
    // Starting from the centre makes cairo join it to the start of the arc; closing the path then
    // draws the second radius.
    if (pie) cairo_move_to(cr, 0, 0);
    // Equal radials draw the whole ellipse.
    cairo_arc_negative(cr, 0, 0, 1, a0, a1 == a0 ? a0 - 2 * M_PI : a1);
    if (pie) cairo_close_path(cr);
    cairo_restore(cr);
}

} // namespace

// With a null pen there is nothing to draw, which is success for a bound context and failure for
// an unbound one.
BOOL CDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    if (!m_hDC || !impl_->HasPen()) return m_hDC != nullptr;
    const CRect box = impl_->Device(Normalized(left, top, right, bottom));
    const auto [a0, a1] = Radials(box, impl_->X(xStart), impl_->Y(yStart), impl_->X(xEnd), impl_->Y(yEnd));
    cairo_t* cr = impl_->Prepare();
    impl_->SetPenSource();
    const double half = impl_->PenWidth() / 2.0;
    cairo_new_path(cr);
    ArcPath(cr, box.left + half, box.top + half, box.right - half, box.bottom - half, a0, a1, false);
    cairo_stroke(cr);
    return TRUE;
}
BOOL CDC::Arc(const RECT* rect, POINT start, POINT end) {
    return rect && Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}
BOOL CDC::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    if (!m_hDC) return FALSE;
    const CRect box = impl_->Device(Normalized(left, top, right, bottom));
    const auto [a0, a1] = Radials(box, impl_->X(xStart), impl_->Y(yStart), impl_->X(xEnd), impl_->Y(yEnd));
    cairo_t* cr = impl_->cr;
    // The two angles are captured with initialisers because C++17 does not allow names from a
    // structured binding to be captured directly.
    impl_->Shape(box, [cr, a0 = a0, a1 = a1](double l, double t, double r, double b) {
        ArcPath(cr, l, t, r, b, a0, a1, true);
    });
    return TRUE;
}
BOOL CDC::Pie(const RECT* rect, POINT start, POINT end) {
    return rect && Pie(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

void CDC::FillRect(const RECT* rect, CBrush* brush) {
    GdiObjectData* data = brush ? gdi::Get(brush->GetSafeHandle(), GdiKind::Brush) : nullptr;
    if (!m_hDC || !rect || !data || data->brush.lbStyle == BS_NULL) return;
    // The brush is put into the state just long enough for SetBrushSource to use it, then the
    // whole state goes back. R2_COPYPEN keeps the caller's raster mode out of the fill. Unlike
    // Rectangle, this covers the full width and height and does not reorder swapped edges.
    const DcState keep = impl_->state;
    impl_->SelectBrush(brush->GetSafeHandle(), *data);
    impl_->state.rop2 = R2_COPYPEN;
    impl_->Prepare();
    impl_->SetBrushSource();
    impl_->FillDevice(impl_->Device(CRect(*rect)));
    impl_->state = keep;
}
void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
    if (!m_hDC || !rect) return;
    // As on the handheld, the colour becomes the background colour too.
    impl_->state.bkColor = color;
    impl_->FillDevice(impl_->Device(CRect(*rect)), color);
}
// A negative size reaches left or up: x 20 with cx -1 fills column 19. Draw3dRect uses this for
// its right and bottom sides.
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    const CRect r = Normalized(x, y, x + cx, y + cy);
    FillSolidRect(&r, color);
}
// The frame is one pixel thick and lies inside the rectangle. The corners are filled twice, which
// does no harm because FillRect sets R2_COPYPEN.
void CDC::FrameRect(const RECT* rect, CBrush* brush) {
    if (!rect) return;
    const CRect r(*rect);
    if (r.IsRectEmpty()) return;
    const CRect sides[] = {
        CRect(r.left, r.top, r.right, r.top + 1), CRect(r.left, r.bottom - 1, r.right, r.bottom),
        CRect(r.left, r.top, r.left + 1, r.bottom), CRect(r.right - 1, r.top, r.right, r.bottom)};
    for (const CRect& side : sides)
        FillRect(&side, brush);
}
// Difference with white makes each channel 255 minus itself, so a second call brings the pixels
// back.
void CDC::InvertRect(const RECT* rect) {
    if (!m_hDC || !rect) return;
    cairo_t* cr = impl_->Prepare();
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    gdi::SetSource(cr, RGB(255, 255, 255));
    impl_->FillDevice(impl_->Device(CRect(*rect)));
}
void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft,
                   bottomRight);
}
// For x 0 and cx 10 the top line covers columns 0 to 8 and the right side is column 9 over the
// full height. The top-right and bottom-left corners thus take the bottomRight colour. The
// background colour is left at bottomRight, as FillSolidRect sets it.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

// Draws one ring for each edge bit that is set, outer ones first. Each ring shrinks r, so the next
// is drawn inside it, and BF_MIDDLE fills what remains.
BOOL CDC::DrawEdge(RECT* rect, UINT edge, UINT flags) {
    if (!m_hDC || !rect) return FALSE;
    CRect r(*rect);
    // FillSolidRect changes the background colour, so it is kept here and put back once the fills
    // are done.
    const COLORREF savedBk = impl_->state.bkColor;
    const auto border = [&](COLORREF tl, COLORREF br) {
        if (flags & (BF_FLAT | BF_MONO)) tl = br = GetSysColor(COLOR_BTNSHADOW);
        if (flags & BF_TOP) FillSolidRect(r.left, r.top, r.Width(), 1, tl);
        if (flags & BF_LEFT) FillSolidRect(r.left, r.top, 1, r.Height(), tl);
        // Drawn after the top and left, so these sides take the corners they share with them.
        if (flags & BF_BOTTOM) FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, br);
        if (flags & BF_RIGHT) FillSolidRect(r.right - 1, r.top, 1, r.Height(), br);
        // Only a side that was drawn moves inwards: with BF_LEFT alone the next ring starts one
        // pixel further right and keeps the other three edges.
        r.DeflateRect(flags & BF_LEFT ? 1 : 0, flags & BF_TOP ? 1 : 0, flags & BF_RIGHT ? 1 : 0,
                      flags & BF_BOTTOM ? 1 : 0);
    };
    if (edge & BDR_RAISEDOUTER) border(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    if (edge & BDR_SUNKENOUTER) border(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    if (edge & BDR_RAISEDINNER) border(GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    if (edge & BDR_SUNKENINNER) border(GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    if (flags & BF_MIDDLE) FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    impl_->state.bkColor = savedBk;
    constexpr UINT BF_ADJUST = 0x2000;
    // Gives the caller the space left inside the rings; without the flag the rectangle stays as it
    // was passed.
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}

// The low byte of state picks the kind of control or the arrow's direction; the higher bits read
// here say pushed, checked or inactive. A button that is neither a push nor a radio button is
// drawn as a check box. Other types return FALSE with nothing drawn.
BOOL CDC::DrawFrameControl(RECT* rect, UINT type, UINT state) {
    if (!m_hDC || !rect) return FALSE;
    CRect r(*rect);
    const COLORREF savedBk = impl_->state.bkColor;
    const bool inactive = state & DFCS_INACTIVE;
    const COLORREF mark = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    const auto arrow = [&](UINT direction) {
        const CPoint c = r.CenterPoint();
        // A quarter of the shorter side, but at least 2, so a small button still shows an arrow.
        // In a 16 by 16 box s is 4, which makes the arrow 8 wide and 4 high.
        const int s = std::max(std::min(r.Width(), r.Height()) / 4, 2);
        POINT p[3];
        switch (direction) {
        case DFCS_SCROLLUP:
            p[0] = {c.x - s, c.y + s / 2}, p[1] = {c.x + s, c.y + s / 2}, p[2] = {c.x, c.y - s / 2};
            break;
        case DFCS_SCROLLLEFT:
            p[0] = {c.x + s / 2, c.y - s}, p[1] = {c.x + s / 2, c.y + s}, p[2] = {c.x - s / 2, c.y};
            break;
        case DFCS_SCROLLRIGHT:
            p[0] = {c.x - s / 2, c.y - s}, p[1] = {c.x - s / 2, c.y + s}, p[2] = {c.x + s / 2, c.y};
            break;
        // Down, and also a direction not listed above.
        default:
            p[0] = {c.x - s, c.y - s / 2}, p[1] = {c.x + s, c.y - s / 2}, p[2] = {c.x, c.y + s / 2};
            break;
        }
        cairo_t* cr = impl_->Prepare();
        gdi::SetSource(cr, mark);
        // The corners were worked out in logical units; this is where logical (0, 0) lies in the
        // target, and adding it moves them there.
        const CPoint origin = impl_->Device(0, 0);
        cairo_move_to(cr, origin.x + p[0].x, origin.y + p[0].y);
        cairo_line_to(cr, origin.x + p[1].x, origin.y + p[1].y);
        cairo_line_to(cr, origin.x + p[2].x, origin.y + p[2].y);
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    if (type == DFC_BUTTON && (state & 0xFF) == DFCS_BUTTONPUSH) {
        DrawEdge(&r, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    } else if (type == DFC_BUTTON && (state & 0xFF) == DFCS_BUTTONRADIO) {
        // A radio button is round, so a choice of one reads apart from a check box.
        cairo_t* cr = impl_->Prepare();
        // Has to follow Prepare, which switches smoothing off; the next Prepare switches it off
        // again for the square shapes.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        const CRect d = impl_->Device(r);
        const double inset = 0.5;
        EllipsePath(cr, d.left + inset, d.top + inset, d.right - inset, d.bottom - inset);
        gdi::SetSource(cr, GetSysColor(inactive ? COLOR_BTNFACE : COLOR_WINDOW));
        // Keeps the path, so the ring below is stroked along the same ellipse.
        cairo_fill_preserve(cr);
        gdi::SetSource(cr, GetSysColor(COLOR_BTNSHADOW));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (state & DFCS_CHECKED) {
            gdi::SetSource(cr, mark);
            // The dot is half as wide and high as the button: in a 16 pixel box it starts 4 pixels
            // in from each side.
            EllipsePath(cr, d.left + d.Width() / 4.0, d.top + d.Height() / 4.0, d.right - d.Width() / 4.0,
                        d.bottom - d.Height() / 4.0);
            cairo_fill(cr);
        }
    } else if (type == DFC_BUTTON) {
        // Check boxes: a sunken white box with a tick.
        FillSolidRect(&r, GetSysColor(inactive ? COLOR_BTNFACE : COLOR_WINDOW));
        CRect box = r;
        // Without the adjust flag box comes back unchanged, so the tick below is laid out in
        // fractions of the full box, not of the space inside the edge.
        DrawEdge(&box, EDGE_SUNKEN, BF_RECT);
        if (state & DFCS_CHECKED) {
            cairo_t* cr = impl_->Prepare();
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
            gdi::SetSource(cr, mark);
            const CRect d = impl_->Device(box);
            // Grows with the box, 2 pixels for a box 14 wide, and stays at 1.5 or more in a small
            // one.
            cairo_set_line_width(cr, std::max(d.Width() / 7.0, 1.5));
            cairo_move_to(cr, d.left + d.Width() * 0.2, d.top + d.Height() * 0.5);
            cairo_line_to(cr, d.left + d.Width() * 0.42, d.top + d.Height() * 0.75);
            cairo_line_to(cr, d.left + d.Width() * 0.8, d.top + d.Height() * 0.25);
            cairo_stroke(cr);
        }
    } else if (type == DFC_SCROLL) {
        DrawEdge(&r, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
        const UINT direction = state & 0xFF;
        // A combo box button shows the same arrow as scrolling down.
        arrow(direction == DFCS_SCROLLCOMBOBOX ? DFCS_SCROLLDOWN : direction);
    } else {
        impl_->state.bkColor = savedBk;
        return FALSE;
    }
    impl_->state.bkColor = savedBk;
    return TRUE;
}

void CDC::DrawFocusRect(const RECT* rect) {
    if (!m_hDC || !rect) return;
    const CRect d = impl_->Device(CRect(*rect));
    if (d.IsRectEmpty()) return;
    cairo_t* cr = impl_->Prepare();
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    gdi::SetSource(cr, RGB(255, 255, 255));
    // Every other pixel of the outline, inverted, so a second call takes it away.
    for (int x = d.left; x < d.right; x += 2) {
        cairo_rectangle(cr, x, d.top, 1, 1);
        // In a box one pixel high the bottom row is the top row, already dotted; the check on the
        // width further down does the same for the sides.
        if (d.Height() > 1) cairo_rectangle(cr, x, d.bottom - 1, 1, 1);
    }
    // Starts two rows down, to keep step with the dot in the top corner, and stops short of the
    // bottom row, which has its own dots.
    for (int y = d.top + 2; y < d.bottom - 1; y += 2) {
        cairo_rectangle(cr, d.left, y, 1, 1);
        if (d.Width() > 1) cairo_rectangle(cr, d.right - 1, y, 1, 1);
    }
    cairo_fill(cr);
}

// The region's rectangles are taken as logical ones and filled one at a time. With a null brush
// FillRect draws nothing, and the result is still TRUE.
BOOL CDC::FillRgn(CRgn* region, CBrush* brush) {
    if (!region) return FALSE;
    for (int i = 0; i < region->GetRectCount(); ++i) {
        const CRect r = region->GetRect(i);
        FillRect(&r, brush);
    }
    return TRUE;
}

// The box may have a negative width or height. Raster codes not listed return FALSE before
// anything is drawn.
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    if (!m_hDC) return FALSE;
    const CRect d = impl_->Device(Normalized(x, y, x + width, y + height));
    cairo_t* cr = impl_->Prepare();
    switch (rop) {
    case BLACKNESS:
        gdi::SetSource(cr, RGB(0, 0, 0));
        break;
    case WHITENESS:
        gdi::SetSource(cr, RGB(255, 255, 255));
        break;
    case DSTINVERT:
        cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
        gdi::SetSource(cr, RGB(255, 255, 255));
        break;
    case PATINVERT:
        // The operator is set afterwards because SetBrushSource may leave a different one for a
        // plain brush, and none at all for a pattern or hatch.
        impl_->SetBrushSource();
        cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
        break;
    case PATCOPY:
        // A null brush has nothing to copy, which counts as success.
        if (!impl_->HasBrush()) return TRUE;
        impl_->SetBrushSource();
        break;
    default:
        return FALSE;
    }
    impl_->FillDevice(d);
    return TRUE;
}

// Clipped like other fills. The result is the colour asked for, even where the clip kept the pixel
// from changing.
COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    if (!m_hDC) return CLR_INVALID;
    const CPoint d = impl_->Device(x, y);
    impl_->FillDevice(CRect(d.x, d.y, d.x + 1, d.y + 1), color);
    return color;
}
COLORREF CDC::GetPixel(int x, int y) const {
    if (!m_hDC) return CLR_INVALID;
    const CPoint d = impl_->Device(x, y);
    // The pixel is read from the surface itself, so the clip has no say; only a point outside the
    // area is refused.
    if (!impl_->area.PtInRect(d)) return CLR_INVALID;
    gdi::UseSection(impl_->target, false);
    return gdi::PixelOf(impl_->target, d.x, d.y);
}

namespace {

// A negative count means the text runs up to its terminating null. A null text gives an empty
// string.
std::string Utf8Of(LPCTSTR text, int count) {
    if (!text) return {};
    if (count < 0) count = int(std::wcslen(text));
    return ToUtf8(text, count);
}

// Takes the logical extents, not the ink: blanks at the ends and the full height of the line
// count.
CSize PixelSize(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    return CSize(logical.width, logical.height);
}

// Where Pango puts a line of the width in a layout of the width (Pango units): a centred line is
// rounded to a pixel when both widths are whole pixels.
int LineOffset(PangoAlignment alignment, int layoutWidth, int lineWidth) {
    if (alignment == PANGO_ALIGN_RIGHT) return layoutWidth - lineWidth;
    if (alignment != PANGO_ALIGN_CENTER) return 0;
    // Widths of 10240 and 7168 units, 10 and 7 pixels, leave an offset of 1536 units or 1.5
    // pixels, which is rounded to 2048. The mask in the next line is zero only if both widths are
    // multiples of PANGO_SCALE; with a fraction in either, 1536 would stand.
    const int offset = (layoutWidth - lineWidth) / 2;
    return ((layoutWidth | lineWidth) & (PANGO_SCALE - 1)) == 0 ? PANGO_UNITS_ROUND(offset) : offset;
}

// The lines of a text of plain lines, each shaped on its own and placed as the text's layout
// places them: stacked from the top, and aligned in the layout's width or, without one, among
// themselves. A caption of a few short lines is then measured in every size a button tries
// without laying it out in each.
struct PlainBlock {
    struct Row {
        std::size_t start = 0, length = 0;    // bytes of the text
        int advance = 0, offset = 0, top = 0; // Pango units
    };
    // The rows sit in the block itself, without a heap allocation. A text with more of them makes
    // Add fail and goes to a layout.
    static constexpr std::size_t kMostRows = 8;
    std::array<Row, kMostRows> rows;
    std::size_t count = 0;
    int height = 0;           // Pango units: the rows' so far
    PangoRectangle logical{}; // Pango units, as the layout's logical extents

    // False when there is no room for another row.
    bool Add(std::size_t start, std::size_t length, int advance, int rowHeight) {
        if (count == kMostRows) return false;
        // The height so far becomes the row's top. Its offset stays 0 until ShapeBlock has seen
        // the widths of all the rows.
        rows[count++] = Row{start, length, advance, 0, height};
        height += rowHeight;
        return true;
    }
};

bool ShapeRow(const DcImpl& dc, const std::string& utf8, std::size_t start, std::size_t length,
              PlainTextShaper::Line& line) {
    // A row as long as the text is the whole text, so no copy has to be cut out.
    if (length == utf8.size()) return dc.ShapePlain(utf8, line);
    return dc.ShapePlain(utf8.substr(start, length), line);
}

// Whether Pango breaks the line only after its blanks: words of letters, digits, '.', '<' and '>'
// with one blank between each two.
bool BreaksOnlyAtBlanks(std::string_view line) {
    // "Zoom in" passes; "a  b" and "a-b" do not. Because the first character is not a blank,
    // line[i - 1] below is only read from index 1 on. The cast is needed as isalnum is undefined
    // for negative values.
    if (line.empty() || line.front() == ' ' || line.back() == ' ') return false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' ? line[i - 1] == ' '
                     : !std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '<' && c != '>')
            return false;
    }
    return true;
}

// A paragraph too wide for the layout broken after blanks as Pango breaks it: as many words on each
// line as fit, the blank that ends a line taking no room. False where that is not sure: a line
// within a pixel of the width, as Pango measures the words of a line it breaks a little otherwise
// than the line alone, and a word too wide on its own, which it breaks inside.
bool WrapParagraph(const DcImpl& dc, const TextLayoutSpec& spec, std::size_t start, std::size_t end,
                   PlainBlock& block) {
    if (!BreaksOnlyAtBlanks(std::string_view(spec.utf8).substr(start, end - start))) return false;
    // One pixel: the band on either side of the width in which the result is not trusted and the
    // caller falls back to a layout.
    constexpr int kDoubt = PANGO_SCALE;
    PlainTextShaper::Line line;
    for (std::size_t from = start;;) {
        // The rest on one line: the whole paragraph is measured as Pango measures it.
        if (!ShapeRow(dc, spec.utf8, from, end - from, line)) return false;
        // Only the first round measures the paragraph as a whole, so only that result is taken as
        // exact.
        const int doubt = from == start ? 0 : kDoubt;
        if (line.advance <= spec.width - doubt)
            return block.Add(from, end - from, line.advance, line.logicalHeight);
        // For a width of 100 pixels, a remainder of 98 was accepted above, one of 100 is in doubt
        // and gives up here, and one of 103 is broken further.
        if (line.advance <= spec.width + doubt) return false;
        // cut is the start of the next row, just past the last blank that fitted. If "one two"
        // fits but "one two three" does not, cut moves past "one " and then past "two ", the row
        // "one two " is added, and the next round begins at "three".
        std::size_t cut = from;
        int cutWidth = 0, cutHeight = 0;
        // When no blank is left, find returns npos, which is not below end, so the loop stops
        // there as well.
        for (std::size_t blank = spec.utf8.find(' ', from); blank < end;
             blank = spec.utf8.find(' ', blank + 1)) {
            if (!ShapeRow(dc, spec.utf8, from, blank + 1 - from, line)) return false;
            // The row was shaped with its closing blank; the last glyph is that blank, and its
            // width is taken off because it takes no room at a line's end.
            const int width = line.advance - line.glyphs->glyphs[line.glyphs->num_glyphs - 1].geometry.width;
            if (width > spec.width + kDoubt) break;
            if (width > spec.width - kDoubt) return false;
            cut = blank + 1;
            cutWidth = width;
            cutHeight = line.logicalHeight;
        }
        // If cut has not moved, not even the first word fitted, and such a word would have to be
        // broken inside.
        if (cut == from || !block.Add(from, cut - from, cutWidth, cutHeight)) return false;
        from = cut;
    }
}

// Whether the layout of the spec is its plain lines themselves: nothing marked, and no width, one
// that every line fits in, or one that lines of whole words are broken to, with nothing to cut. A
// line as wide as the layout fits it: Pango breaks and cuts only a line wider than its width. An
// empty line is as high as the font's first font, from ascent to descent.
bool ShapeBlock(const DcImpl& dc, const TextLayoutSpec& spec, PlainBlock& block) {
    // False at any point means that the caller must use a layout, and the block's contents then
    // count for nothing. On success the rows hold their place and block.logical holds the extents.
    const PangoFontDescription* font = dc.state.fontDescription.get();
    if (!font || spec.markedStart >= 0 || spec.underline || spec.strikeOut) return false;
    const bool cut = spec.ellipsize != PANGO_ELLIPSIZE_NONE;
    // Lines cut at a height may cut the one line when it is taller than the box; several lines are
    // cut to fewer.
    if (cut && (spec.height > 0 || spec.utf8.find('\n') != std::string::npos)) return false;
    block.count = 0;
    block.height = 0;
    PlainTextShaper::Line line;
    for (std::size_t start = 0;;) {
        // On the last line find returns npos, which min brings down to the end of the text.
        const std::size_t end = std::min(spec.utf8.find('\n', start), spec.utf8.size());
        if (end == start) {
            const FontHeights h = FontEngine::Instance().Heights(font);
            if (!block.Add(start, 0, 0, h.ascent + h.descent)) return false;
        } else if (!ShapeRow(dc, spec.utf8, start, end - start, line)) {
            return false;
        } else if (spec.width < 0 || line.advance <= spec.width) {
            if (!block.Add(start, end - start, line.advance, line.logicalHeight)) return false;
        } else if (cut || !WrapParagraph(dc, spec, start, end, block)) {
            return false;
        }
        // Tested after the row is added, so a text that ends in a newline goes round once more and
        // gets an empty last row: "ab" with a newline makes two rows.
        if (end == spec.utf8.size()) break;
        start = end + 1;
    }
    // Without a width of its own the layout is as wide as its widest row, and shorter rows are
    // aligned within that.
    int widest = 0;
    for (std::size_t i = 0; i < block.count; ++i)
        widest = std::max(widest, block.rows[i].advance);
    // The box takes in each line's; an empty line adds only its height.
    const int layoutWidth = spec.width >= 0 ? spec.width : widest;
    block.logical = PangoRectangle{0, 0, 0, block.height};
    for (std::size_t i = 0; i < block.count; ++i) {
        PlainBlock::Row& row = block.rows[i];
        row.offset = LineOffset(spec.alignment, layoutWidth, row.advance);
        PangoRectangle& box = block.logical;
        // Nothing with a width has come yet, so the row's own span is taken over instead of being
        // joined to an empty box at 0. Centred in 100 pixels, rows 40 and 60 wide get offsets 30
        // and 20; the box starts as 30 to 70 and grows to 20 to 80.
        if (box.width == 0) {
            box.x = row.offset;
            box.width = row.advance;
        } else {
            const int right = std::max(box.x + box.width, row.offset + row.advance);
            box.x = std::min(box.x, row.offset);
            box.width = right - box.x;
        }
    }
    return true;
}

// The block's lines with its logical box's top-left corner at logical x, y. Each line is shaped
// again: the shaper's glyphs last only until its next line.
void ShowBlock(DcImpl& dc, const std::string& utf8, const PlainBlock& block, int x, int y) {
    for (std::size_t i = 0; i < block.count; ++i) {
        const PlainBlock::Row& row = block.rows[i];
        PlainTextShaper::Line line;
        // An empty row has nothing to draw; its height is already part of the top of the rows
        // below it.
        if (row.length == 0 || !ShapeRow(dc, utf8, row.start, row.length, line)) continue;
        dc.ShowLine(line, dc.X(x) + double(row.offset) / PANGO_SCALE, dc.Y(y), row.top);
    }
}

} // namespace

BOOL CDC::TextOut(int x, int y, const CString& text) {
    return TextOut(x, y, text.GetString(), text.GetLength());
}

// A negative count becomes 0 before the cast, which would otherwise turn it into a huge unsigned
// number.
BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) {
    return ExtTextOut(x, y, 0, nullptr, text, UINT(std::max(count, 0)));
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text, const int* widths) {
    return ExtTextOut(x, y, options, rect, text.GetString(), UINT(text.GetLength()), widths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCTSTR text, UINT count, const int*) {
    if (!m_hDC) return FALSE;
    DcState& s = impl_->state;
    // Fills the whole rectangle whatever the background mode, and does so before the text so that
    // the text ends up on top.
    if (rect && (options & ETO_OPAQUE)) impl_->FillDevice(impl_->Device(CRect(*rect)), s.bkColor);
    const bool clipped = rect && (options & ETO_CLIPPED);
    if (clipped) {
        SaveDC();
        IntersectClipRect(rect);
    }
    const bool updateCp = s.textAlign & TA_UPDATECP;
    if (updateCp) {
        x = s.position.x;
        y = s.position.y;
    }
    const std::string utf8 = Utf8Of(text, int(count));
    // Plain text is drawn from its glyphs, anything else from a layout; the two place it alike.
    PlainTextShaper::Line plain;
    const bool shaped = impl_->ShapePlain(utf8, plain);
    PangoLayout* layout = shaped ? nullptr : impl_->LineLayout(utf8);
    const CSize size = shaped ? CSize(plain.width, plain.height) : PixelSize(layout);
    const int baselineUnits = shaped ? plain.baseline : pango_layout_get_baseline(layout);
    const int baseline = baselineUnits / PANGO_SCALE;
    // TA_CENTER and TA_BASELINE work as masks: the bits of TA_RIGHT lie within the first and those
    // of TA_BOTTOM within the second, so comparing the masked value tells each pair apart.
    const UINT horizontal = s.textAlign & TA_CENTER, vertical = s.textAlign & TA_BASELINE;
    // Offsets from the reference point to the text's top-left corner. For text 50 by 16 with its
    // baseline at 13, TA_RIGHT gives dx -50, TA_BOTTOM dy -16 and TA_BASELINE dy -13.
    const int dx = horizontal == TA_CENTER ? -size.cx / 2 : horizontal == TA_RIGHT ? -size.cx : 0;
    const int dy = vertical == TA_BASELINE ? -baseline : vertical == TA_BOTTOM ? -size.cy : 0;
    cairo_t* cr = impl_->Prepare();
    cairo_save(cr);
    // The origin moves to the reference point before the rotation, and dx and dy apply after it.
    // Text and background therefore turn together about that point, whatever the alignment.
    cairo_translate(cr, impl_->X(x), impl_->Y(y));
    // Escapement turns the text counter-clockwise, in tenths of a degree.
    if (s.fontValue.lfEscapement) cairo_rotate(cr, -s.fontValue.lfEscapement * M_PI / 1800.0);
    if (s.bkMode == OPAQUE && count > 0) {
        gdi::SetSource(cr, s.bkColor);
        cairo_rectangle(cr, dx, dy, size.cx, size.cy);
        cairo_fill(cr);
    }
    gdi::SetSource(cr, s.textColor);
    if (shaped) {
        // Uses the baseline in Pango units, not the value rounded to pixels above, so the glyphs
        // sit where the layout would put them.
        cairo_move_to(cr, dx, dy + double(baselineUnits) / PANGO_SCALE);
        pango_cairo_show_glyph_string(cr, plain.font, plain.glyphs);
    } else {
        cairo_move_to(cr, dx, dy);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
    if (updateCp) s.position.x += horizontal == TA_RIGHT ? -size.cx : size.cx;
    if (clipped) RestoreDC(-1);
    return TRUE;
}

int CDC::DrawText(const CString& text, RECT* rect, UINT format) {
    return DrawText(text.GetString(), text.GetLength(), rect, format);
}

// Cleans the text, turns the format flags into a layout spec, measures, and then either reports
// the size in rect for DT_CALCRECT or places and draws the text. The result is a height in pixels,
// 0 for empty text or missing arguments.
int CDC::DrawText(LPCTSTR text, int count, RECT* rect, UINT format) {
    if (!m_hDC || !rect || !text) return 0;
    if (count < 0) count = int(std::wcslen(text));
    std::wstring shown(text, size_t(count));
    int marked = -1;
    if (!(format & DT_NOPREFIX)) {
        PrefixedText stripped = StripPrefixes(shown);
        shown = std::move(stripped.text);
        marked = (format & DT_HIDEPREFIX) ? -1 : stripped.marked;
    }
    const bool single = format & DT_SINGLELINE;
    // A single line shows each carriage return and line feed as a blank. Otherwise the line below
    // drops carriage returns, so that line feeds alone divide the lines.
    if (single)
        std::replace_if(
            shown.begin(), shown.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
    shown.erase(std::remove(shown.begin(), shown.end(), L'\r'), shown.end());
    const CRect box(*rect);
    if (shown.empty()) {
        if (format & DT_CALCRECT) rect->right = rect->left, rect->bottom = rect->top;
        return 0;
    }

    TextLayoutSpec spec = impl_->Spec(ToUtf8(shown.data(), int(shown.size())));
    if (marked >= 0) {
        // Pango marks by byte, so the text is converted up to the marked character and again
        // including it. With one two-byte letter ahead of it, index 1 becomes bytes 2 to 3.
        spec.markedStart = int(ToUtf8(shown.data(), marked).size());
        spec.markedEnd = int(ToUtf8(shown.data(), marked + 1).size());
    }
    const bool wrap = (format & DT_WORDBREAK) && !single;
    const bool ellipsis = format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
    // A width is given only where lines may be broken or cut. Otherwise alignment in the box is
    // done by hand further down.
    if ((wrap || ellipsis) && box.Width() > 0) spec.width = box.Width() * PANGO_SCALE;
    if (wrap) spec.wrap = PANGO_WRAP_WORD_CHAR;
    // Measuring leaves the text uncut, so DT_CALCRECT reports the room the whole text needs.
    if (ellipsis && !(format & DT_CALCRECT)) {
        spec.ellipsize = (format & DT_PATH_ELLIPSIS) ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END;
        // Several lines are cut at the last line that fits in the box.
        spec.height = wrap ? std::max(box.Height(), 1) * PANGO_SCALE : 0;
    }
    // If both flags are set the value equals neither of them, and the text is aligned left.
    const UINT horizontal = format & (DT_CENTER | DT_RIGHT);
    spec.alignment = horizontal == DT_CENTER  ? PANGO_ALIGN_CENTER
                     : horizontal == DT_RIGHT ? PANGO_ALIGN_RIGHT
                                              : PANGO_ALIGN_LEFT;
    // Plain lines that each stay one line are measured and drawn from their glyphs, as their layout
    // would be.
    PlainBlock block;
    const bool shaped = ShapeBlock(*impl_, spec, block);
    PangoLayout* layout = shaped ? nullptr : impl_->Layout(spec);
    PangoRectangle logical = block.logical;
    // Given as the first argument, the box is rounded outwards to whole pixels, so it does not
    // come out smaller than the text.
    if (shaped)
        pango_extents_to_pixels(&logical, nullptr);
    else
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
    // The right edge counted from the layout's left, so it takes in any space that alignment put
    // in front of the text.
    const int textWidth = logical.x + logical.width, textHeight = logical.height;

    if (format & DT_CALCRECT) {
        // One line keeps its own width; wrapped text keeps the box's unless a word is wider.
        const int width = wrap ? std::max(box.Width(), textWidth) : textWidth;
        rect->right = rect->left + width;
        rect->bottom = rect->top + textHeight;
        if (layout) g_object_unref(layout);
        return textHeight;
    }

    // Without a layout width Pango aligns lines among themselves; the block is placed here.
    int x = box.left;
    if (spec.width < 0) {
        if (horizontal == DT_CENTER) x += (box.Width() - logical.width) / 2;
        if (horizontal == DT_RIGHT) x += box.Width() - logical.width;
        // The block's box may not start at 0 within its layout; taking logical.x off makes the
        // box, not the layout, start at x.
        x -= logical.x;
    }
    int y = box.top;
    if (single && (format & DT_VCENTER)) y += (box.Height() - textHeight) / 2;
    if (single && (format & DT_BOTTOM)) y += box.Height() - textHeight;

    // The clip is narrowed to the box for this text alone; the matching RestoreDC below must run
    // under the same condition.
    if (!(format & DT_NOCLIP)) {
        SaveDC();
        IntersectClipRect(&box);
    }
    if (impl_->state.bkMode == OPAQUE) {
        // Only the text's own block gets the background, not the rest of the box.
        const CRect back(x + logical.x, y, x + textWidth, y + textHeight);
        impl_->FillDevice(impl_->Device(back), impl_->state.bkColor);
    }
    if (shaped)
        ShowBlock(*impl_, spec.utf8, block, x, y);
    else
        impl_->ShowLayout(layout, impl_->X(x), impl_->Y(y));
    if (!(format & DT_NOCLIP)) RestoreDC(-1);
    if (layout) g_object_unref(layout);
    // For a line centred or set at the bottom, the result runs from the top of the box to the
    // bottom of the text: 16 pixels of text centred in a box of 40 start at 12 and give 28.
    return (single && (format & (DT_VCENTER | DT_BOTTOM))) ? y - box.top + textHeight : textHeight;
}

CSize CDC::GetTextExtent(const CString& text) const {
    return GetTextExtent(text.GetString(), text.GetLength());
}

// The map measures every label it may draw, most of them never drawn: plain text is measured
// from its glyphs.
CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
    std::string utf8 = Utf8Of(text, count);
    // An empty line's layout is as high as its font's first font, from ascent to descent; laying
    // it out would have Pango measure that font on a sample text of its own.
    if (utf8.empty()) {
        const FontHeights h = FontEngine::Instance().Heights(impl_->state.fontDescription.get());
        return CSize(0, PANGO_PIXELS_CEIL(h.ascent + h.descent));
    }
    PlainTextShaper::Line plain;
    if (impl_->ShapePlain(utf8, plain)) return CSize(plain.width, plain.height);
    PangoLayout* layout = impl_->LineLayout(std::move(utf8));
    const CSize size = PixelSize(layout);
    g_object_unref(layout);
    return size;
}

// Lays the text out once as a whole and reads positions from it, so spacing between neighbours
// counts, which adding up single characters would miss. partialWidths must have room for count
// values, as it is filled past the point where the text stops fitting. fit, partialWidths and size
// may each be null.
BOOL CDC::GetTextExtentExPoint(LPCTSTR text, int count, int maxExtent, int* fit, int* partialWidths,
                               SIZE* size) const {
    if (!text) return FALSE;
    if (count < 0) count = int(std::wcslen(text));
    std::string utf8;
    std::vector<int> ends;
    // ends[i] is the byte just past character i: a one-byte, a two-byte and a one-byte character
    // give 1, 3 and 4.
    for (int i = 0; i < count; ++i) {
        utf8 += ToUtf8(text + i, 1);
        ends.push_back(int(utf8.size()));
    }
    PangoLayout* layout = impl_->LineLayout(utf8);
    int fitting = 0;
    for (int i = 0; i < count; ++i) {
        // The right edge of character i is the left edge of the next one (or the line's end).
        int x = 0;
        if (i + 1 < count) {
            PangoRectangle pos;
            pango_layout_index_to_pos(layout, ends[size_t(i)], &pos);
            x = PANGO_PIXELS(pos.x);
        } else {
            x = PixelSize(layout).cx;
        }
        if (partialWidths) partialWidths[i] = x;
        // The last character whose right edge is within maxExtent sets the count; it stays 0 if
        // none is.
        if (x <= maxExtent) fitting = i + 1;
    }
    if (fit) *fit = fitting;
    if (size) *size = PixelSize(layout);
    g_object_unref(layout);
    return TRUE;
}

namespace {

// A font's em in whole pixels, and its cell as GDI gives it: ascent, descent and the leading
// above the em.
int EmOf(const PangoFontDescription* font) {
    // Pango stores the size times PANGO_SCALE: 12800 stands for 12.5 and rounds to 13.
    return int(std::lround(pango_font_description_get_size(font) / double(PANGO_SCALE)));
}

struct TextCell {
    int ascent, descent, height, internalLeading;
};

// Ascent and descent are rounded first and then added, so the height is exactly their sum. With
// 13, 4 and an em of 14 the height is 17 and the leading 3; a cell lower than its em has leading
// 0.
TextCell CellOf(const PangoFontDescription* font, int ascent, int descent) {
    TextCell cell{PANGO_PIXELS(ascent), PANGO_PIXELS(descent), 0, 0};
    cell.height = cell.ascent + cell.descent;
    cell.internalLeading = std::max(cell.height - EmOf(font), 0);
    return cell;
}

} // namespace

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const {
    if (!metrics) return FALSE;
    const DcState& s = impl_->state;
    const FontMetrics m = FontEngine::Instance().Metrics(s.fontDescription.get());
    const TextCell cell = CellOf(s.fontDescription.get(), m.ascent, m.descent);
    TEXTMETRIC tm;
    tm.tmAscent = cell.ascent;
    tm.tmDescent = cell.descent;
    tm.tmHeight = cell.height;
    tm.tmInternalLeading = cell.internalLeading;
    tm.tmAveCharWidth = PANGO_PIXELS(m.approximateCharWidth);
    // The width of a capital W stands for the widest character, but never less than the average.
    tm.tmMaxCharWidth = std::max<LONG>(GetTextExtent(L"W", 1).cx, tm.tmAveCharWidth);
    // Weight 0 in a LOGFONT leaves the choice open, so it is reported as normal.
    tm.tmWeight = s.fontValue.lfWeight ? s.fontValue.lfWeight : FW_NORMAL;
    tm.tmItalic = s.fontValue.lfItalic;
    tm.tmUnderlined = s.fontValue.lfUnderline;
    tm.tmStruckOut = s.fontValue.lfStrikeOut;
    tm.tmCharSet = s.fontValue.lfCharSet;
    // If i and W are equally wide, the font is taken to be of fixed pitch.
    const bool fixed = GetTextExtent(L"i", 1).cx == GetTextExtent(L"W", 1).cx;
    // The low bit set means variable pitch, as the handheld reports it; 6: a vector TrueType face.
    tm.tmPitchAndFamily = BYTE((s.fontValue.lfPitchAndFamily & 0xF0) | (fixed ? 0 : 1) | 6);
    *metrics = tm;
    return TRUE;
}

// Works out to the smaller of the em and the cell's height, since the leading is what the cell has
// beyond its em. It asks for the font's heights alone, not for its full metrics.
int CDC::GetTextCharHeight() const {
    const PangoFontDescription* font = impl_->state.fontDescription.get();
    const FontHeights h = FontEngine::Instance().Heights(font);
    const TextCell cell = CellOf(font, h.ascent, h.descent);
    return cell.height - cell.internalLeading;
}

// The em alone settles most of the question without asking the font engine: the heights are looked
// up only if the em is not already under the limit.
BOOL CDC::IsTextCharHeightUnder(int pixels) const {
    // The height less its leading above the em is never more than the em.
    return EmOf(impl_->state.fontDescription.get()) < pixels || GetTextCharHeight() < pixels;
}

int CDC::GetTextFace(int count, LPTSTR faceName) const {
    // The conditional yields a temporary string, and binding it to a const reference keeps it
    // alive to the end of the function.
    const std::wstring& face = gdi::Get(impl_->state.font) ? gdi::Get(impl_->state.font)->resolvedFace : L"";
    // Without a buffer the result is the size needed, including the terminating null. With one, it
    // is the number of characters copied, without the null: a name of 6 letters with count 4
    // copies 3.
    if (!faceName || count <= 0) return int(face.size()) + 1;
    const int n = std::min(int(face.size()), count - 1);
    std::copy_n(face.data(), n, faceName);
    faceName[n] = L'\0';
    return n;
}

namespace {

// A copy of part of a surface, for blits within one surface.
cairo_surface_t* CopyPart(cairo_surface_t* source, int x, int y, int w, int h) {
    // At least 1 by 1, so the copy has a pixel even for an empty part. The caller destroys the
    // surface.
    cairo_surface_t* part =
        cairo_image_surface_create(cairo_image_surface_get_format(source), std::max(w, 1), std::max(h, 1));
    cairo_t* cr = cairo_create(part);
    // Replaces the new pixels, alpha included, instead of blending onto them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The source is shifted back so that its pixel (x, y) falls on (0, 0) of the copy.
    cairo_set_source_surface(cr, source, -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
    return part;
}

// For SRCAND, multiplying by white keeps the target and by black makes it black; for SRCPAINT,
// taking the lighter value keeps the target under black and makes it white under white. Other
// codes give false and leave op unset.
bool OperatorOf(DWORD rop, cairo_operator_t& op) {
    switch (rop) {
    case SRCCOPY:
        op = CAIRO_OPERATOR_SOURCE;
        return true;
    // Exact for black and white, as the masks of the handheld's blits are.
    case SRCAND:
        op = CAIRO_OPERATOR_MULTIPLY;
        return true;
    case SRCPAINT:
        op = CAIRO_OPERATOR_LIGHTEN;
        return true;
    case SRCINVERT:
        op = CAIRO_OPERATOR_DIFFERENCE;
        return true;
    default:
        return false;
    }
}

} // namespace

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                     int widthSource, int heightSource, DWORD rop) {
    if (!m_hDC) return FALSE;
    // These codes need no source, so they are dealt with before source is checked and may come
    // with a null one.
    if (rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT || rop == PATCOPY || rop == PATINVERT)
        return PatBlt(x, y, width, height, rop);
    cairo_operator_t op;
    if (!source || !source->m_hDC || !OperatorOf(rop, op)) return FALSE;
    if (width == 0 || height == 0 || widthSource == 0 || heightSource == 0) return TRUE;
    // The source's own area and origins apply to its coordinates, not those of this context.
    double sx = source->impl_->X(xSource), sy = source->impl_->Y(ySource);
    cairo_surface_t* from = source->impl_->target;
    gdi::UseSection(from, false);
    cairo_surface_t* temporary = nullptr;
    // Comparing surfaces, not contexts, also catches two contexts on one surface. Drawing from a
    // copy keeps pixels just written from being read again as source, as in a scroll by a few
    // pixels.
    if (from == impl_->target) {
        const CRect part = Normalized(int(sx), int(sy), int(sx) + widthSource, int(sy) + heightSource);
        temporary = CopyPart(from, part.left, part.top, part.Width(), part.Height());
        from = temporary;
        // Makes the start count from the copy's corner. For xSource 20 and widthSource -10 the
        // part covers 10 to 20, so sx becomes 10, its right edge, and still reads leftwards.
        sx -= part.left;
        sy -= part.top;
    }
    const double dx = impl_->X(x), dy = impl_->Y(y);
    // Source pixels for each target pixel. If just one of the two sizes is negative the scale is
    // too, and the picture is mirrored.
    const double scaleX = double(widthSource) / width, scaleY = double(heightSource) / height;
    cairo_t* cr = impl_->Prepare();
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(from);
    cairo_matrix_t m;
    // Leads from a target pixel X to the source at sx + (X - dx) * scaleX. Ten source pixels from
    // 0 spread over 20 at dx 100 have scale 0.5, so the pixel centred on 105.5 reads 2.75, which
    // is source pixel 2.
    cairo_matrix_init(&m, scaleX, 0, 0, scaleY, sx - dx * scaleX, sy - dy * scaleY);
    cairo_pattern_set_matrix(pattern, &m);
    // As the handheld's default stretch mode: each pixel takes the colour of one source pixel.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    // A sample that falls just past the surface's edge takes the edge pixel instead of
    // transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    cairo_set_operator(cr, op);
    impl_->FillDevice(Normalized(int(dx), int(dy), int(dx) + width, int(dy) + height));
    cairo_pattern_destroy(pattern);
    if (temporary) cairo_surface_destroy(temporary);
    return TRUE;
}

// With equal sizes the scale is 1 and pixels are copied one to one.
BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop) {
    return StretchBlt(x, y, width, height, source, xSource, ySource, width, height, rop);
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource,
                         int widthSource, int heightSource, COLORREF transparent) {
    if (!m_hDC || !source || !source->m_hDC || widthSource <= 0 || heightSource <= 0) return FALSE;
    const CPoint s = source->impl_->Device(xSource, ySource);
    // A new ARGB surface is fully transparent. Pixels of the key colour are simply not written, so
    // the target shows through there when the surface is blended on. As this is a full copy,
    // source and target may share a surface.
    cairo_surface_t* keyed = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthSource, heightSource);
    gdi::UseSection(source->impl_->target, false);
    const gdi::PixelReader pixels(source->impl_->target);
    for (int j = 0; j < heightSource; ++j) {
        for (int i = 0; i < widthSource; ++i) {
            const COLORREF c = pixels.At(s.x + i, s.y + j);
            if (c != CLR_INVALID && c != transparent) gdi::SetPixelOf(keyed, i, j, c);
        }
    }
    // Drawn without smoothing, so scaling does not blend the picture's edges with the transparent
    // pixels.
    DrawSurface(keyed, Normalized(x, y, x + width, y + height), false);
    cairo_surface_destroy(keyed);
    return TRUE;
}

// Stretches the whole surface over a logical rectangle and blends it by its alpha. The surface
// stays the caller's. A rectangle with swapped edges is empty here and draws nothing, so callers
// normalize first where that can occur.
void CDC::DrawSurface(cairo_surface_t* surface, const RECT& destination, bool smooth) {
    if (!m_hDC || !IsImage(surface)) return;
    const CRect d = impl_->Device(CRect(destination));
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    if (d.IsRectEmpty() || w <= 0 || h <= 0) return;
    cairo_t* cr = impl_->Prepare();
    cairo_save(cr);
    cairo_translate(cr, d.left, d.top);
    cairo_scale(cr, double(d.Width()) / w, double(d.Height()) / h);
    cairo_set_source_surface(cr, surface, 0, 0);
    const bool same = d.Width() == w && d.Height() == h;
    // The filter belongs to the pattern that cairo_set_source_surface has just made, so it must be
    // set after that call. At the same size nothing is smoothed and pixels are copied exactly.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             smooth && !same ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // In the surface's own pixels: the scale above stretches this to the destination.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    return DrawIconEx(x, y, icon, 0, 0);
}

BOOL CDC::DrawIconEx(int x, int y, HICON icon, int width, int height) {
    GdiObjectData* data = gdi::Get(icon, GdiKind::Icon);
    if (!m_hDC || !data) return FALSE;
    // A width or height of zero or less means the icon's own; DrawIcon passes 0 for both.
    if (width <= 0) width = cairo_image_surface_get_width(data->surface);
    if (height <= 0) height = cairo_image_surface_get_height(data->surface);
    DrawSurface(data->surface, RECT{x, y, x + width, y + height});
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
    // The answers come from the display, not from the target, so an unbound context can give them
    // too.
    Display& display = Display::Current();
    const SIZE size = display.Size();
    const int dpi = display.Dpi();
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return dpi;
    case HORZRES:
        return size.cx;
    case VERTRES:
        return size.cy;
    case HORZSIZE:
        // An inch is 25.4 millimetres: 960 pixels at 96 dpi make 254.
        return int(std::lround(size.cx * 25.4 / dpi));
    case VERTSIZE:
        return int(std::lround(size.cy * 25.4 / dpi));
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        // GDI's answer for a device with more than 8 bits to a pixel.
        return -1;
    default:
        return 0;
    }
}

HDC CreateCompatibleDC(HDC dc) {
    auto* created = new CDC;
    created->CreateCompatibleDC(dc);
    // The context is made before the lock is taken, so the lock covers only the change to the set.
    // The caller gives it back through DeleteDC.
    std::lock_guard lock(heapDcMutex);
    HeapDcs().insert(created);
    return created;
}

BOOL DeleteDC(HDC dc) {
    if (!dc) return FALSE;
    {
        // Looking the context up and taking it out is a single step under the lock, so two threads
        // cannot both go on to delete it. The delete runs with the lock held, which works because
        // the destructor calls the member DeleteDC, and that takes no lock.
        std::lock_guard lock(heapDcMutex);
        // Only contexts made by the plain functions are freed; others just lose their target.
        if (HeapDcs().erase(dc)) {
            delete dc;
            return TRUE;
        }
    }
    return dc->DeleteDC();
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    return dc ? dc->SelectObject(object) : nullptr;
}

int GetDeviceCaps(HDC dc, int index) {
    // Without a context a temporary unbound one will do, as the answers do not depend on a target.
    return dc ? dc->GetDeviceCaps(index) : CDC().GetDeviceCaps(index);
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop) {
    return dc && dc->BitBlt(x, y, width, height, source, xSource, ySource, rop);
}

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int widthSource, int heightSource, DWORD rop) {
    return dc &&
           dc->StretchBlt(x, y, width, height, source, xSource, ySource, widthSource, heightSource, rop);
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT) {
    return dc && dc->DrawIconEx(x, y, icon, width, height);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    CBrush* b = CBrush::FromHandle(brush);
    if (!dc || !b) return 0;
    dc->FillRect(rect, b);
    return 1;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    return dc ? dc->GetPixel(x, y) : CLR_INVALID;
}

int DrawText(HDC dc, LPCTSTR text, int count, RECT* rect, UINT format) {
    return dc ? dc->DrawText(text, count, rect, format) : 0;
}

// Allocates a new context on each call, so each result needs its own ReleaseScreenDC. All of them
// draw on the display's surface.
HDC GetScreenDC() {
    auto* created = new CDC;
    created->CreateScreenDC();
    std::lock_guard lock(heapDcMutex);
    HeapDcs().insert(created);
    return created;
}

int ReleaseScreenDC(HDC dc) {
    return DeleteDC(dc);
}
