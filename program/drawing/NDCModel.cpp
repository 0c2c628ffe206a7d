/*
 * Keeps the model's local origin and style library, and opens, empties and deletes the segments of
 * its work-area layers. Layer operations enter their path through a scoped NDCModelWorkArea, so an
 * early return leaves it as well. The remaining methods pass calls on to the engine for whichever
 * segment is open, mostly replacing null option strings.
 */
#include "program/drawing/NDCModel.h"

#include "platform/framework/TextPlace.h"
#include "program/drawing/NDCModelWorkArea.h"
#include "program/drawing/NDCRegistry.h"
#include "program/drawing/NDCText.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/model/CgPoint.h"

#include <cmath>

namespace {

bool isDefined(double v) {
    return v != NDCModel::kUndefined;
}

// The map's text, its size in pixels of the base screen.
std::string mapFont(int pixels) {
    return NDCFormat(L"name = tahoma, size=%dpx, transforms=off", int(NDCModel::ScaleToScreen(pixels)));
}

} // namespace

NDCModel::NDCModel() = default;
NDCModel::~NDCModel() = default;

void NDCModel::Flush() {
    HBaseModel::Flush();
}

void NDCModel::Reset() {
    // The colour scheme, curve resolution and scene key survive a Reset; the next defined point
    // sets a new origin.
    originSet_ = 0;
    originE_ = originN_ = originZ_ = 0;
    breaklineMode_ = 0;
    pointStyles_.clear();
    hiddenStyles_.clear();
    storedPoints_.Clear();
    BuildStyleLibrary();
}

// Unstyled points and layers draw in the foreground colour, so that they show on either background.
void NDCModel::BuildStyleLibrary() {
    // The foreground index is read now, so after SetColourScheme the library keeps its old colours
    // until it is rebuilt. Segments nest as they are opened: the no-code style ends up under
    // "?style library", "fcode", "nocode".
    plg::OpenSegment("?style library");
    plg::OpenSegment("fcode");
    plg::OpenSegment("nocode");
    plg::SetMarkerSymbol(".");
    plg::SetColorByIndex("markers,lines,edges", ForegroundIndex());
    plg::SetMarkerSize(float(ScaleToScreen(0.5)));
    plg::CloseSegment();
    plg::CloseSegment();
    plg::OpenSegment("layers");
    plg::OpenSegment("0");
    plg::SetMarkerSymbol("x");
    plg::SetColorByIndex("markers,lines,edges", ForegroundIndex());
    plg::SetMarkerSize(float(ScaleToScreen(0.5)));
    plg::CloseSegment();
    plg::CloseSegment();
    plg::OpenSegment("mapfont");
    // The map's own texts (a parcel's name) are the smallest legible size, under which their
    // capitals would stand lower than a handheld's text is read.
    plg::SetTextFont(mapFont(kSmallestFittedTextPixels));
    plg::CloseSegment();
    plg::OpenSegment("hudfont");
    plg::SetTextAlignment("<^");
    plg::SetColorByIndex("text", ForegroundIndex());
    plg::SetTextFont(mapFont(12));
    plg::CloseSegment();
    plg::CloseSegment();
}

void NDCModel::ToLocal(double& easting, double& northing, double& elevation) {
    // A first point (500000, 4000000) without elevation sets the origin with height 0 and becomes
    // (0, 0, 0); a second at (500010, 4000020, 35) then becomes (10, 20, 35).
    if (!originSet_ && isDefined(easting) && isDefined(northing)) {
        originE_ = easting;
        originN_ = northing;
        if (isDefined(elevation)) originZ_ = elevation;
        originSet_ = 1;
    }
    easting -= originE_;
    northing -= originN_;
    elevation = (isDefined(elevation) ? elevation : 0.0) - originZ_;
}

void NDCModel::ToLocalFloat(float& x, float& y, float& z) {
    double e = x, n = y, h = z;
    ToLocal(e, n, h);
    x = float(e), y = float(n), z = float(h);
}

void NDCModel::ToLocalPnt(Pnt& pnt) {
    ToLocal(pnt.east, pnt.north, pnt.elev);
}

int NDCModel::IsRightOfLine(const Pnt& a, const Pnt& b, const Pnt& p) {
    // Folded into the range above -180 up to 180, a negative difference means right. With b at
    // azimuth 350 and p at 10, 340 folds to -20: right. A point straight ahead (0) or straight
    // behind (180) does not count as right.
    double d = azm(&a, &b) - azm(&a, &p);
    while (d <= -180.0)
        d += 360.0;
    while (d > 180.0)
        d -= 360.0;
    return d < 0 ? 1 : 0;
}

void NDCModel::ClearMarkers(int kind) {
    if (kind < 0) {
        NDCModelWorkArea area(*this, "markers");
        hoops_flush_contents(".", "everything");
        return;
    }
    auto clear = [this](const std::string& name) {
        NDCModelWorkArea area(*this, "markers/" + name);
        hoops_flush_contents(".", "everything");
    };
    clear(std::to_string(kind));
    // Kinds 7 and 8 have a second segment with the suffix L, so clearing 7 empties both
    // "markers/7" and "markers/7L".
    if (kind == 7 || kind == 8) clear(std::to_string(kind) + "L");
}

void NDCModel::ClearConstructionLines(int sublayer) {
    if (sublayer == 0) {
        NDCModelWorkArea area(*this, "constructionlines");
        hoops_flush_contents(".", "everything");
        return;
    }
    // A numbered sublayer loses only its geometry, whereas sublayer 0 empties the whole layer.
    NDCModelWorkArea area(*this, "constructionlines/" + std::to_string(sublayer));
    hoops_flush_contents(".", "geometry");
}

NDCModel::Key NDCModel::OpenSketch(const char* name) {
    if (!name || !*name) return 0;
    NDCModelWorkArea area(*this, "sketch");
    const Key key = plg::OpenSegment(plg::EscapeName(name));
    // A sketch of that name may already exist, so its old content is flushed; SketchKey leaves
    // this out to keep it. Either way the segment is closed on return and is reached through the
    // key.
    hoops_flush_contents(".", "everything");
    plg::CloseSegment();
    return key;
}

NDCModel::Key NDCModel::SketchKey(const char* name) {
    if (!name || !*name) return 0;
    NDCModelWorkArea area(*this, "sketch");
    const Key key = plg::OpenSegment(plg::EscapeName(name));
    plg::CloseSegment();
    return key;
}

void NDCModel::ClearSketch(const char* name) {
    if (!name) return;
    NDCModelWorkArea area(*this, "sketch");
    // The star empties the layer but keeps it; another name deletes the segments found, after
    // which keys handed out for them must not be used.
    if (std::string(name) == "*") {
        hoops_flush_contents(".", "everything");
        return;
    }
    for (Key key : plg::FindSegments(name))
        hoops_delete_by_key(key);
}

void NDCModel::SetLayerSelectability(Key key, int markers, int lines) {
    if (!key) return;
    plg::OpenSegmentByKey(key);
    // Everything goes off first, so what an earlier call switched on does not linger.
    plg::SetSelectability("everything=off");
    if (markers == 1) plg::SetSelectability("markers=on");
    if (lines == 1) plg::SetSelectability("lines=on");
    plg::CloseSegment();
}

CgPoint* NDCModel::FindStoredPoint(Key marker) const {
    CgPoint* point = storedPoints_.Find(marker);
    // A record alone is not enough: the marker may be gone from the engine, or the point may since
    // have been drawn with another marker, in which case its own key differs.
    if (!point || !plg::IsValidKey(marker)) return nullptr;
    return point->getNDCkey() == marker ? point : nullptr;
}

NDCModel::Key NDCModel::OpenObjectSegment(Key parent, void* object) {
    if (!parent) return 0;
    plg::OpenSegmentByKey(parent);
    // The child is nameless and carries the object pointer as user data under index 0, from which
    // a pick can lead back to the object. Both segments are closed again before the key is
    // returned.
    const Key key = plg::OpenSegment("");
    plg::SetUserIndex(0, object);
    plg::CloseSegment();
    plg::CloseSegment();
    return key;
}

void NDCModel::OpenSegmentByKey(Key key) {
    plg::OpenSegmentByKey(key);
}
void NDCModel::SetColorIndex(const char* types, int index) {
    plg::SetColorByIndex(types ? types : "geometry", index);
}
void NDCModel::CloseSegment() {
    plg::CloseSegment();
}
void NDCModel::DeleteByKey(Key key) {
    // The record goes along with the marker, so that FindStoredPoint cannot answer for a deleted
    // one.
    storedPoints_.Erase(key);
    hoops_delete_by_key(key);
}
void NDCModel::SetVisibility(const char* options) {
    plg::SetVisibility(options ? options : "");
}
void NDCModel::RestartPolyline() {
    plg::RestartInk();
}
void NDCModel::SetUserOptions(const char* options) {
    plg::SetUserOptions(options ? options : "");
}
