// Points of the map model: bitmap marker points with their labels, image markers, stored survey points
// in their feature-code styles and sketch markers.
#include "program/drawing/NDCModel.h"
#include "shared-library/computation/AngleConstants.h"

#include "platform/display/Display.h"
#include "platform/framework/ResourceImage.h"
#include "program/drawing/NDCModelWorkArea.h"
#include "program/drawing/NDCRegistry.h"
#include "program/drawing/NDCText.h"

#include "platform/resources/ResourceLibrary.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CachedLoadStr.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FeatureKeys.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace {

// Style name under which faded points share one segment per collection. It is no feature code, so
// GetFeatureSegments leaves it out.
constexpr const char* kFadeStake = "QVC_FadeStake";
constexpr UINT kTextNoCode = 22087;

double orZero(double v) {
    return v == NDCModel::kUndefined ? 0.0 : v;
}

std::string narrow(const CString& text) {
    return text.utf8();
}

// Names the marker layer. Kinds 7 and 8 with the label on the left get a layer of their own: kind
// 7 gives "7" or "7L", while kind 5 stays "5" on either side.
std::string kindName(int kind, int labelLeft) {
    std::string name = std::to_string(kind);
    if ((kind == 7 || kind == 8) && labelLeft == 1) name += "L";
    return name;
}

// Every point drawn asks for it.
CachedLoadStr& noCodeText() {
    // One instance per thread, built at the first call and then reused, so drawing many points
    // does not build it anew each time.
    thread_local CachedLoadStr text(kTextNoCode, L"NoCode");
    return text;
}

// The marker kinds 0 to 13; other kinds share the last slot.
int slotOf(int kind) {
    // Keeps the index into kinds_ within 0 to 13: -3 gives 0 and 20 gives 13.
    return kind < 0 ? 0 : kind > 13 ? 13 : kind;
}

} // namespace

// Returns tightly packed rows of three bytes per pixel, red first and without alpha. The size is
// set to 0 at the start and filled in at the end, so a bitmap that is not found or not decoded
// gives an empty vector and a size of 0 by 0.
std::vector<std::uint8_t> NDCModel::LoadBitmapImage(int imageId, int& width, int& height) const {
    width = height = 0;
    const auto path = ResourceLibrary::Instance().BitmapPath(unsigned(imageId));
    if (!path) return {};
    cairo_surface_t* surface = ResourceImage::Decode(*path);
    if (!surface) return {};
    // Cairo requires a flush before the pixel memory is read directly, so that pending drawing has
    // reached it.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    // Rows may be padded, so each row is located by the stride and not by the width.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const std::uint8_t foreground = std::uint8_t(ForegroundIndex());
    const std::uint8_t replacement = scheme_ == 2 ? 255 : 0;
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        for (int x = 0; x < w; ++x) {
            // Each pixel is one 32-bit value with red in bits 16 to 23, green in 8 to 15 and blue
            // in 0 to 7. 0xFF102030 gives 16, 32, 48.
            std::uint8_t rgb[3] = {std::uint8_t(row[x] >> 16), std::uint8_t(row[x] >> 8),
                                   std::uint8_t(row[x])};
            // Only a grey whose three channels all equal the foreground value is exchanged, for
            // white in scheme 2 and for black otherwise. A pixel that matches in one or two
            // channels keeps its colour.
            if (rgb[0] == foreground && rgb[1] == foreground && rgb[2] == foreground)
                rgb[0] = rgb[1] = rgb[2] = replacement;
            // In an image 10 wide, the pixel at x = 3, y = 2 starts at byte (2 * 10 + 3) * 3 = 69.
            std::copy(rgb, rgb + 3, pixels.begin() + (std::ptrdiff_t(y) * w + x) * 3);
        }
    }
    // The pixel memory belongs to the surface, which is why the pixels are copied out before it is
    // released.
    cairo_surface_destroy(surface);
    width = w;
    height = h;
    return pixels;
}

// The order matters: the undefined elevation is cleared first, the shift runs in doubles, and
// rounding to float comes last. Near 500000 neighbouring floats are about 0.03 apart, too coarse
// for map coordinates.
plg::Point NDCModel::localPoint(const Pnt& p, int shift) {
    double e = p.east, n = p.north, z = orZero(p.elev);
    if (shift == 1) ToLocal(e, n, z);
    return {float(e), float(n), float(z)};
}

NDCModel::Key NDCModel::InsertImage(const Pnt& point, const std::vector<std::uint8_t>& pixels, int width,
                                    int height, int shift) {
    if (pixels.empty() || width <= 0 || height <= 0) return 0;
    return plg::InsertImage(localPoint(point, shift), "rgb", width, height, pixels);
}

// Writes into the segment that is open, at the same local position as the marker. The name and the
// label are independent: a null label still leaves the name drawn.
void NDCModel::insertPointTexts(const Pnt& point, int showName, const wchar_t* label, double rotation,
                                double fontSize, int labelLeft) {
    const plg::Point at = localPoint(point, 1);
    // The leading blanks move the text clear of the marker, since both are inserted at the same
    // position.
    if (showName == 1) plg::InsertText(at, "    " + narrow(point.GetIdTxt()));
    if (!label) return;
    const std::string text = narrow(CString(label));
    plg::SetVisibility("text=on");
    // Without a rotation the label goes into the plain "title" segment, and its font and text path
    // are left unset.
    if (rotation == kUndefined) {
        plg::OpenSegment("title");
        plg::SetTextAlignment("<^");
        plg::InsertText(at, "  " + text);
        plg::CloseSegment();
        return;
    }
    // The angle is part of the segment name because the text path is a setting of the segment.
    // Labels at 12.5 and 30 degrees go to "title12.500" and "title30.000" and do not turn each
    // other.
    plg::OpenSegment(NDCFormat(L"title%.3f", rotation));
    plg::SetTextAlignment(labelLeft == 1 ? ".>" : ".<");
    plg::SetTextFont(NDCFormat(L"name=%s, size=%dpt, transforms=off, rotation=follow path", L"tahoma",
                               int(ScaleToScreen(fontSize))));
    const double az = rotation * angles::kRadiansPerDegree;
    // The path is the unit vector of the azimuth, clockwise from north: 0 degrees gives (0, 1) and
    // 90 degrees gives (1, 0).
    plg::SetTextPath(float(std::sin(az)), float(std::cos(az)), 0.f);
    // The blanks stand on the side facing the point, so they trail the text when the label is on
    // the left.
    plg::InsertText(at, labelLeft == 1 ? text + "  " : "  " + text);
    plg::CloseSegment();
}

// Draws one bitmap point with its texts in the layer of its kind. The decoded bitmap is kept per
// kind, so a run of points with the same kind and image decodes it once.
void NDCModel::InsertPoint(const Pnt& point, int imageId, int kind, int showName, const wchar_t* label,
                           double rotation, double fontSize, int labelLeft) {
    const std::string name = kindName(kind, labelLeft);
    NDCModelWorkArea area(*this, "markers/" + name);
    KindCache& slot = kinds_[slotOf(kind)];
    // A slot holds one image. Another id for the same kind, or another kind sharing the last slot,
    // discards the pixels and makes the next test load them again.
    if (slot.imageId != imageId) slot.image = Image();
    slot.imageId = imageId;
    if (slot.image.pixels.empty())
        slot.image.pixels = LoadBitmapImage(imageId, slot.image.width, slot.image.height);
    // Returning here is balanced, because only the three segments of area are open and its
    // destructor closes them.
    if (slot.image.pixels.empty()) return;
    plg::SetSelectability("everything=off");
    plg::OpenSegment(std::to_string(imageId));
    InsertImage(point, slot.image.pixels, slot.image.width, slot.image.height, 1);
    insertPointTexts(point, showName, label, rotation, fontSize, labelLeft);
    plg::CloseSegment();
    plg::CloseSegment();
    plg::BringToFront(name);
    // The layer was closed above, and the destructor of area closes three segments. Opening one
    // again keeps the count even; without it a segment of the caller would be closed.
    plg::OpenSegment(name);
}

void NDCModel::InsertPointType(PointType* point, int imageId, int kind, int showName, const wchar_t* label,
                               double rotation, double fontSize, int labelLeft) {
    if (!point) return;
    // A missing elevation is passed on as kUndefined, which localPoint turns into 0 when the point
    // is drawn.
    Pnt pnt(point->getEasting(), point->getNorthing(),
            point->hasValue_Elevation() ? point->getElevation() : kUndefined);
    // The name travels in the id text, where insertPointTexts picks it up when showName is 1.
    pnt.SetIdTxt(point->getName(), nullptr);
    InsertPoint(pnt, imageId, kind, showName, label, rotation, fontSize, labelLeft);
}

// Unlike InsertPoint this draws into the open segment and caches by image id, without a limit on
// the number of images.
NDCModel::Key NDCModel::InsertImageMarker(const Pnt& point, int imageId, int shift) {
    auto found = images_.find(imageId);
    if (found == images_.end()) {
        Image image;
        image.pixels = LoadBitmapImage(imageId, image.width, image.height);
        // An image that failed to load is stored as well, empty and with size 0. It is not tried
        // again, and InsertImage then returns 0 for it.
        found = images_.emplace(imageId, std::move(image)).first;
    }
    Pnt at = point;
    at.elev = orZero(at.elev);
    if (shift == 1) ToLocalPnt(at);
    if (!at.GetIdTxt().IsEmpty())
        plg::InsertText({float(at.east), float(at.north), float(at.elev)}, "    " + narrow(at.GetIdTxt()));
    // The copy in at has been shifted above if asked for, so shift 0 is passed to avoid moving it
    // a second time.
    return InsertImage(at, found->second.pixels, found->second.width, found->second.height, 0);
}

NDCModel::Key NDCModel::InsertImageMarker(double easting, double northing, double elevation, int imageId,
                                          int shift) {
    return InsertImageMarker(Pnt(easting, northing, elevation), imageId, shift);
}

// Reads the images_ cache that InsertImageMarker fills and loads nothing itself. An id not drawn
// through that method yet reports 0 by 0.
void NDCModel::GetImageSize(int imageId, int& width, int& height) const {
    const auto found = images_.find(imageId);
    width = found == images_.end() ? 0 : found->second.width;
    height = found == images_.end() ? 0 : found->second.height;
}

// Sizes are given for 96 dots per inch. A base of 10 becomes 15 on a display with 144.
double NDCModel::ScaleToScreen(double base) {
    return base * Display::Current().Dpi() / 96.0;
}

CString NDCModel::NoCodeWord() {
    return noCodeText().Text();
}

// Lists a style once for each collection that has a segment for it, so a code may appear several
// times with different keys. Keys whose segment is gone are passed over.
std::vector<NDCModel::FeatureSegment> NDCModel::GetFeatureSegments() const {
    std::vector<FeatureSegment> segments;
    for (const auto& [collection, styles] : pointStyles_)
        for (const auto& [style, key] : styles)
            if (style != kFadeStake && plg::ShowKeyStatus(key) == "valid")
                segments.push_back({CString::FromUtf8(style), key});
    return segments;
}

// Hidden styles keep their visibility setting on the segment itself, so each point drawn into it
// follows; a shown one drops the setting and follows its collection.
void NDCModel::SetFeatureVisible(const CString& code, int shown) {
    const std::string style = narrow(code);
    if (shown)
        hiddenStyles_.erase(style);
    else
        hiddenStyles_.insert(style);
    // The same code can have a segment in several collections, and each one is updated. A code
    // without a segment is merely remembered in hiddenStyles_, and DrawStoredPoint applies it when
    // the segment is made.
    for (const auto& [collection, styles] : pointStyles_) {
        const auto found = styles.find(style);
        if (found == styles.end() || plg::ShowKeyStatus(found->second) != "valid") continue;
        plg::OpenSegmentByKey(found->second);
        applyFeatureVisibility(style);
        plg::CloseSegment();
    }
}

// Works on the segment that is open and reads hiddenStyles_, so callers must update that set and
// open the style's segment first.
void NDCModel::applyFeatureVisibility(const std::string& style) {
    if (hiddenStyles_.count(style)) {
        plg::SetVisibility("markers=off, lines=off, text=off");
        return;
    }
    // The three types are unset one by one, which leaves other visibility settings of the segment
    // untouched.
    for (const char* type : {"markers", "lines", "text"})
        plg::UnsetOneVisibility(type);
}

// Chooses the name of the segment a point belongs to. Fading is tested first, so a point of role 3
// fades whatever its code.
std::string NDCModel::StoredPointStyle(const CString& code, int role, const CEdFcfDocBase* features,
                                       int fade) {
    if (fade == 1 && role == 3) return kFadeStake;
    CachedLoadStr& noCode = noCodeText();
    // An empty or blank code, the no-code word, a missing feature document and a code the document
    // does not know all end in the one no-code style.
    if (code.IsEmpty() || code == L" " || code == noCode.Text() || !features ||
        !features->FindFeatNotDefault(code))
        return noCode.Utf8();
    return narrow(code);
}

// The no-code definition's own style draws in the map's background colour, so the no-code segment
// and the definitions that share that style (made from the no-code one) keep the plain no-code
// style; a code's segment takes its definition's style. The definition keeps the segment as the
// drawing segment of its points.
void NDCModel::styleCodeSegment(FeatureControl* definition, FeatureControl* noCode, Key segment) {
    // A style of 0 stands for the plain no-code look. It results from a missing definition, the
    // no-code definition itself, or a definition with no style.
    Key style = definition && definition != noCode ? feature::styleKey(*definition) : 0;
    if (noCode && style == feature::styleKey(*noCode)) style = 0;
    // A style key can outlive its segment, so it is checked before its path is asked for.
    if (style && plg::IsValidKey(style))
        plg::StyleSegment(plg::ShowSegmentPath(style));
    else
        plg::StyleSegment("?style library/fcode/nocode");
    if (!definition) return;
    feature::drawKey(*definition) = int(segment);
    feature::hasPointSegment(*definition) = 1;
}

// Places the marker of a stored point in its style's segment below the collection's segment,
// creating that segment on first use. Drawing the same point again replaces its marker. Returns 0
// without drawing when the point has no parent or the parent has no segment.
int NDCModel::DrawStoredPoint(CgPoint* point) {
    if (!point || !point->getParent()) return 0;
    const Key collection = point->getParent()->getNDCkey();
    if (!collection) return 0;
    CQVBaseApp* app = CQVBaseApp::Current();
    CEdFcfDocBase* features = app ? app->GetFeatDoc_Base() : nullptr;
    const CString code = point->getCode();
    // A feature the point already has is kept. Otherwise the definition of its code is attached,
    // or the no-code one if the code is unknown.
    if (!point->GetFeature() && features) {
        FeatureControl* feature = features->FindFeatNotDefault(code);
        point->SetFeature(feature ? feature : features->GetFeatNoCode());
    }
    StkManagerBase* stake = app ? app->GetStakeManagerBase() : nullptr;
    const std::string style =
        StoredPointStyle(code, point->getRole(), features, stake ? stake->GetStakeFade() : 0);
    plg::OpenSegmentByKey(collection);
    // Looking up a new style adds an entry with key 0. The reference lets the branch below store
    // the new segment's key straight into that entry.
    Key& styleKey = pointStyles_[collection][style];
    // A remembered key whose segment no longer exists is treated like a new style, and a fresh
    // segment takes its place.
    if (styleKey && plg::IsValidKey(styleKey)) {
        plg::OpenSegmentByKey(styleKey);
    } else {
        styleKey = plg::OpenSegment("");
        if (style == kFadeStake) {
            plg::SetColorByIndex("geometry", FadedIndex());
            plg::SetMarkerSymbol("\\./");
        } else {
            FeatureControl* noCode = features ? features->GetFeatNoCode() : nullptr;
            const bool coded = style != noCodeText().Utf8();
            styleCodeSegment(coded && features ? features->FindFeatNotDefault(code) : noCode, noCode,
                             styleKey);
            // Catches a style that was hidden before this segment existed; a shown style needs no
            // setting and follows its collection.
            if (hiddenStyles_.count(style)) applyFeatureVisibility(style);
        }
    }
    // The old marker goes first, while the point still holds its key. It may lie in another
    // style's segment if the code or the fading has changed, so it is deleted by key.
    if (point->getNDCkey()) {
        storedPoints_.Erase(point->getNDCkey());
        hoops_delete_by_key(point->getNDCkey());
    }
    point->setNDCkey(
        InsertMarker(point->getEasting(), point->getNorthing(), orZero(point->getElevation()), 1));
    // Maps the marker's key back to its point; the entry for the old key was erased above.
    storedPoints_.Set(point->getNDCkey(), point);
    plg::CloseSegment();
    plg::CloseSegment();
    return 1;
}

NDCModel::Key NDCModel::InsertMarker(double easting, double northing, double elevation, int shift) {
    if (shift == 1)
        ToLocal(easting, northing, elevation);
    else
        elevation = orZero(elevation);
    return plg::InsertMarker({float(easting), float(northing), float(elevation)});
}

NDCModel::Key NDCModel::InsertDesignPointMarker(PointType* point) {
    // Without a plan position there is nothing to mark, whereas a missing elevation merely becomes
    // 0.
    if (!point || point->getEasting() == kUndefined || point->getNorthing() == kUndefined) return 0;
    return InsertMarker(point->getEasting(), point->getNorthing(), orZero(point->getElevation()), 1);
}

NDCModel::Key NDCModel::InsertPntMarker(const Pnt* pnt) {
    return pnt ? InsertMarker(pnt->east, pnt->north, pnt->elev, 1) : 0;
}

// Draws a marker and, if asked, a contrasting one at the same position. The key returned is that
// of the main marker itself, not of a segment as with the styled lines.
NDCModel::Key NDCModel::InsertSketchMarker(Key layer, const Pnt* point, int colourIndex, const char* symbol,
                                           int size, int contrastWidth, int contrastColourIndex) {
    CQVBaseApp* app = CQVBaseApp::Current();
    double outer = size, inner = size - contrastWidth;
    // Landscape uses a fixed factor of 1.5 in place of the display's resolution. Size 12 with
    // contrast width 4 gives 18 and 12 there, and 24 and 16 upright at 192 dots per inch.
    if (app && app->IsLandscape()) {
        outer *= 1.5, inner *= 1.5;
    } else {
        outer = ScaleToScreen(outer), inner = ScaleToScreen(inner);
    }
    // On this device type the main marker is held to size 4 and the contrasting one to 3, whatever
    // the scaling gave.
    if (deviceType_ == 22 && outer > 4) outer = 4, inner = 3;
    if (!layer || !point || point->east == kUndefined || point->north == kUndefined) return 0;
    const plg::Point at = localPoint(*point, 1);
    plg::OpenSegmentByKey(layer);
    plg::OpenSegment("");
    plg::SetMarkerSymbol(symbol ? symbol : ".");
    if (contrastWidth > 0) {
        // Each marker has a segment of its own, because size, colour and callback are settings of
        // the segment and differ between the two.
        plg::OpenSegment("");
        plg::SetMarkerSize(float(inner));
        plg::SetColorByIndex("geometry", contrastColourIndex);
        plg::InsertMarker(at);
        plg::SetCallback("draw dc marker = sketch_marker_contrast");
        plg::CloseSegment();
    }
    plg::OpenSegment("");
    plg::SetMarkerSize(float(outer));
    plg::SetColorByIndex("geometry", colourIndex);
    const Key key = plg::InsertMarker(at);
    plg::SetCallback("draw dc marker = sketch_marker");
    // The three closes belong to the marker's segment, the unnamed one around both markers, and
    // the layer.
    plg::CloseSegment();
    plg::CloseSegment();
    plg::CloseSegment();
    return key;
}

NDCModel::Key NDCModel::InsertPointMarker(Key layer, CgPoint* point, int colourIndex, const char* symbol,
                                          int size, int contrastWidth, int contrastColourIndex) {
    if (!point) return 0;
    Pnt pnt;
    point->getPnt(&pnt);
    return InsertSketchMarker(layer, &pnt, colourIndex, symbol, size, contrastWidth, contrastColourIndex);
}
