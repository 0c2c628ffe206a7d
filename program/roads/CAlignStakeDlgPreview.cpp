// The station and offset stakeout's preview of the design section and its marks in the map.
#include "outside/plgraphics/Graphics.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CrossSectSurfQV.h"
#include "program/roads/CAlignStakeDlg.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/roads/CRoadStakeServices.h"
#include "program/roads/RoadEditGraphics.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <cmath>
#include <vector>

namespace {

// The extents start inside out, low above high, so the first real sample replaces both.
// DrawPreview later recognises a still untouched extent by its being beyond 99999998 or below
// -99999989.
constexpr double kUnsetLow = 99999999.0, kUnsetHigh = -99999999.0;
constexpr double kBorder = 0.05;
// Map marks: the marker kind, the construction sub-layers of the section line and the offset
// line, and the kinds and sub-layers the stakeout's marks share with other tools.
constexpr int kMarkKind = 9;
constexpr int kSectionLine = 83, kOffsetLine = 84;
constexpr int kDashed = 1;
constexpr int kLineColour = 1;

// Framed once in the run: later previews keep a zoom the user chose.
int framedOnce = 0;

// loaded records that a load was attempted, not that it succeeded; empty pixels mean there is no
// bitmap to draw.
struct Image {
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    int loaded = 0;
};

NDCModel* mapModel() {
    return CMapServices::Current().GetMapModel();
}

int legacyBitmaps() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->IsHD_UseLegacyBitmap() : 1;
}

// The flag is set before the load, so the bitmap is fetched at most once in the run and its legacy
// or newer form is fixed by that call. When no pixels come back, DrawPreview falls back to a
// marker symbol.
const Image& designImage() {
    static Image image;
    if (!image.loaded) {
        image.loaded = 1;
        if (NDCModel* model = mapModel())
            image.pixels = model->LoadBitmapImage(legacyBitmaps() ? 3177 : 1445, image.width, image.height);
    }
    return image;
}

plg::Point at(double offset, double elev) {
    return {float(offset), float(elev), 0.0f};
}

} // namespace

// While the map button is checked the preview is left undrawn, but the map marks are renewed
// either way. Before the window exists the button counts as unchecked and previewReady_ alone
// decides.
void CAlignStakeDlg::Redraw(int reset) {
    CWnd* map = GetSafeHwnd() ? GetDlgItem(kMap) : nullptr;
    const bool mapChecked = map && map->SendMessage(BM_GETCHECK) == BST_CHECKED;
    if (previewReady_ && !mapChecked) DrawPreview(reset);
    drawMapMarks();
}

// Samples the current surface across the alignment once per length unit; a half width of 10 gives
// 21 samples, from -10 to 10. A sample without a point or an elevation is skipped, so the polyline
// bridges the gap. It inserts into whichever segment is open, so DrawPreview calls it with
// "section" open.
void CAlignStakeDlg::drawSampledSurface(Bounds& b) {
    std::vector<plg::Point> line;
    double low = kUnsetLow, high = kUnsetHigh;
    const CString name = CRoadStakeServices::Current().GetCurrentSurface();
    for (double x = -halfWidth_; x <= halfWidth_; x += 1.0) {
        Pnt p;
        if (!alignment_ || alignment_->StationOffsetToPoint(v_.station, x, &p) != 1) continue;
        double z = 0.0;
        if (name.IsEmpty() || qsGetZ(name.utf8().c_str(), p.east, p.north, &z) != 1) continue;
        line.push_back(at(x, z));
        low = std::min(low, z);
        high = std::max(high, z);
    }
    // A lone sample draws no line but still sets low equal to high, which DrawPreview then widens.
    if (line.size() > 1) plg::InsertPolyline(line);
    b.minX = -halfWidth_;
    b.maxX = halfWidth_;
    b.minY = line.empty() ? -2.0 : low;
    b.maxY = line.empty() ? 2.0 : high;
}

// The segments nest: the window holds "section", which holds "cl" and "current", and "current"
// holds "offset". The opens and closes must stay balanced, and flushing a segment on entry makes a
// redraw replace the old picture instead of adding to it.
void CAlignStakeDlg::DrawPreview(int reset) {
    const plg::Key window = preview_.GetWindowKey();
    if (!CanStepOffsets() || !window) return;
    Bounds b{kUnsetLow, kUnsetHigh, kUnsetLow, kUnsetHigh};
    plg::OpenSegmentByKey(window);
    plg::OpenSegment("section");
    plg::FlushContents(".", "everything");
    plg::SetColor("markers=blue,lines=blue");
    plg::SetMarkerSymbol("(*)");
    plg::SetMarkerSize(1.0f);
    if (auto* section = dynamic_cast<CrossSectSurfQV*>(section_)) {
        section->DrawSection(1.0);
        b = {section->getMinOffset(), section->getMaxOffset(), section->getMinElev(), section->getMaxElev()};
    } else if (section_) {
        section_->CalcMinMax();
        b = {section_->getMinOffset(), section_->getMaxOffset(), section_->getMinElev(),
             section_->getMaxElev()};
    } else {
        drawSampledSurface(b);
    }
    // Repairs missing or flat extents so the view has a width and a height. With nothing set,
    // offsets become -50 to -49.9 and elevations -20 to -18; a level section at 100 becomes 100 to
    // 102. The lows must be repaired first, because the highs are derived from them.
    if (b.minX > 99999998.0) b.minX = b.maxX < -99999989.0 ? -50.0 : -b.maxX;
    if (b.maxX == b.minX || b.maxX < -99999989.0) b.maxX = b.minX + 0.1;
    if (b.minY > 99999998.0) b.minY = -20.0;
    if (b.maxY == b.minY || b.maxY < -99999989.0) b.maxY = b.minY + 2.0;
    const double h = b.maxY - b.minY;
    bounds_ = b;
    plg::OpenSegment("cl");
    plg::FlushContents(".", "everything");
    plg::SetColor("line=black");
    // The centre line runs 20 section heights past both ends, so it still crosses the view after
    // zooming out or recentring. For elevations 100 to 104 it spans 20 to 184.
    plg::InsertLine(at(0.0, b.minY - 20.0 * h), at(0.0, b.maxY + 20.0 * h));
    plg::CloseSegment();
    plg::OpenSegment("current");
    plg::FlushContents(".", "everything");
    const Image& image = designImage();
    if (!image.pixels.empty())
        plg::InsertImage(at(v_.side * v_.offset, v_.designElev), "rgb", image.width, image.height,
                         std::span<const std::uint8_t>(image.pixels));
    else
        plg::InsertMarker(at(v_.side * v_.offset, v_.designElev));
    plg::OpenSegment("offset");
    plg::FlushContents(".", "everything");
    plg::SetMarkerSymbol("()");
    plg::SetMarkerSize(3.0f);
    plg::SetColor("markers=red");
    // With both extra offsets zero the target coincides with the design point, so no second marker
    // is drawn.
    if (v_.horzOffset != 0.0 || v_.vertOffset != 0.0)
        plg::InsertMarker(at(v_.side * v_.totalOffset, v_.targetElev));
    plg::CloseSegment();
    plg::CloseSegment();
    plg::CloseSegment();
    plg::CloseSegment();
    const double m = std::fabs(h) * 0.1;
    // Frames the whole section with a tenth of its height above and below, so 100 to 104 shows
    // 99.6 to 104.4. Once the user has zoomed, a plain redraw only recentres on the design point
    // and keeps the scale.
    if (reset == 1 || !framedOnce || !zoomed_) {
        framedOnce = 1;
        preview_.SetViewWindow(b.minX, b.maxX, b.minY - m, b.maxY + m, kBorder, 0);
    } else {
        preview_.CenterOn(v_.side * v_.offset, v_.designElev);
    }
    preview_.Redraw();
}

// zoomed_ has to be set before the redraw; otherwise DrawPreview would frame the whole section
// again and undo the zoom.
void CAlignStakeDlg::Zoom(double factor) {
    const plg::Key window = preview_.GetWindowKey();
    if (!previewReady_ || !window) return;
    plg::OpenSegmentByKey(window);
    plg::ZoomCamera(float(factor));
    plg::CloseSegment();
    zoomed_ = 1;
    DrawPreview(0);
}

// The old lines and markers go first, so a station that no longer yields a point leaves no stale
// marks. The section line joins the first and last section points, or spans the half width either
// side when only the surface is the source.
void CAlignStakeDlg::drawMapMarks() {
    if (!alignment_) return;
    NDCModel* model = mapModel();
    roadedit::RoadPreviewServices& marks = roadedit::RoadPreviewServices::Current();
    if (model) {
        model->ClearConstructionLines(kSectionLine);
        model->ClearConstructionLines(kOffsetLine);
    }
    Pnt a, b;
    bool line = false;
    double o = 0.0, e = 0.0;
    if (section_ && section_->getOffsetElevAt(0, &o, &e) == 1) {
        // Starting from the first offset gives the line a defined end if the last point cannot be
        // read.
        double lastOffset = o;
        section_->getOffsetElevAt(section_->getCount() - 1, &lastOffset, &e);
        line = alignment_->StationOffsetToPoint(v_.station, o, &a) == 1 &&
               alignment_->StationOffsetToPoint(v_.station, lastOffset, &b) == 1;
    } else if (surfaceMode()) {
        line = alignment_->StationOffsetToPoint(v_.station, -halfWidth_, &a) == 1 &&
               alignment_->StationOffsetToPoint(v_.station, halfWidth_, &b) == 1;
    }
    if (line && model) {
        a.elev = b.elev = 0.0;
        model->DrawConstructionLine(&a, &b, kLineColour, kDashed, kSectionLine);
    }
    marks.ClearMarkers(kMarkKind);
    const int bitmap = legacyBitmaps() ? 3176 : 1443;
    Pnt c, d;
    // Testing one unit above kUndefined avoids an exact floating-point comparison with the marker
    // value.
    const bool defined = v_.station > kUndefined + 1.0;
    if (defined && alignment_->StationOffsetToPoint(v_.station, 0.0, &c) == 1) {
        c.elev = 0.0;
        marks.InsertMarker(c, bitmap, kMarkKind);
        if (alignment_->StationOffsetToPoint(v_.station, v_.side * v_.totalOffset, &d) == 1) {
            d.elev = 0.0;
            marks.InsertMarker(d, bitmap, kMarkKind);
            if (model) model->DrawConstructionLine(&c, &d, kLineColour, kDashed, kOffsetLine);
        }
    }
    marks.UpdateMap();
}

// Needs no alignment, so it also works when none is bound. It clears the shared marker kinds 0 to
// 3 and sub-layer 1 as well, which removes marks other tools placed there.
void CAlignStakeDlg::ClearMapMarks() {
    roadedit::RoadPreviewServices& marks = roadedit::RoadPreviewServices::Current();
    for (int kind : {0, 1, 2, 3, kMarkKind})
        marks.ClearMarkers(kind);
    if (NDCModel* model = mapModel())
        for (int sublayer : {1, kOffsetLine, kSectionLine})
            model->ClearConstructionLines(sublayer);
    marks.UpdateMap();
}
