// What the map shows over the project: the instruction text, the navigation arrow that follows the
// live position, and the heads-up scale bar and north arrow.
#include "platform/framework/CFont.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/WindowApi.h"
#include "program/drawing/CMapAppServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "shared-library/computation/AngleConstants.h"

#include "program/drawing/NDCViewServices.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/Pnt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Keeps the map's overlays in two places: the position arrow, scale bar and north arrow are
// geometry in the engine's segments, while the prompt, labels and memory status are text that
// drawTextPasses writes through a device context. Positions come in through
// UpdateArrowFromInstrument or UpdateArrowFromGnss, which drop unchanged ones and hand the rest to
// DrawArrow. DrawScaleBar and DrawNorthArrow leave their labels in members for the text passes, so
// a label reflects the last drawing of its geometry.
constexpr UINT kTextNorth = 28265;

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kWhite = 0xFFFFFF;
// The scale bar's colours in the map's colour table.
constexpr int kBarIndex = 5;
constexpr int kWhiteIndex = 7;
constexpr unsigned kStatusWarning = 0x800;
constexpr double kStationary = 0.1;
constexpr double kMoved = 0.001;

int InstrumentType() {
    return int(CMapAppServices::Current().GetInstrumentType());
}

bool IsGnss(int type) {
    return type == 4 || type == 16 || type == 32;
}

bool MovedFrom(const double last[3], double n, double e, double z) {
    // One axis is enough: 0.0005 on all three counts as standing still, 0.002 in height alone as a
    // move.
    return std::fabs(n - last[0]) > kMoved || std::fabs(e - last[1]) > kMoved ||
           std::fabs(z - last[2]) > kMoved;
}

void Store(double last[3], double n, double e, double z) {
    last[0] = n;
    last[1] = e;
    last[2] = z;
}

// A length of the map in the project's unit, with its unit's mark.
CString FormatLength(double value, int decimals) {
    CQVBaseApp* app = CQVBaseApp::Current();
    CSurveyUtilityBase* utility = app ? app->UtilBase() : nullptr;
    CString text = utility ? utility->FormatUnitLen(value, 0, 0, 0, decimals) : CString();
    // Without a utility, or when it returns nothing, the bare number is shown with no unit.
    if (text.IsEmpty()) text.Format(L"%.*f", decimals, value);
    return text;
}

} // namespace

// Mode 0 shows the text and remembers it. Mode 1 with an empty or null text brings the remembered
// one back; with any other text it shows that and leaves the memory alone. The colour follows the
// status at the time of the call.
void NDCView::SetPromptText(const wchar_t* text, int mode) {
    promptText_ = text ? text : L"";
    if (mode == 0) rememberedPrompt_ = promptText_;
    if (mode == 1 && promptText_.IsEmpty()) promptText_ = rememberedPrompt_;
    promptColour_ = NDCViewServices::Current().InstrumentStatus() & kStatusWarning ? kRed : kBlue;
    UpdateDisplay(0);
}

// Mode 0 stores and draws a new position; other modes ignore the arguments and repeat the stored
// one, mode 1 only while the arrow is shown. Returns 1 once the geometry is rebuilt, otherwise 0.
int NDCView::DrawArrow(int mode, double n, double e, double z, double speed, double heading) {
    if (mode == 1 && !arrowShown_) return 0;
    const int wasShown = arrowShown_;
    if (mode == 0) {
        arrow_[0] = n, arrow_[1] = e, arrow_[2] = z, arrow_[3] = speed, arrow_[4] = heading;
        arrowShown_ = 1;
    } else {
        n = arrow_[0], e = arrow_[1], z = arrow_[2], speed = arrow_[3], heading = arrow_[4];
    }
    float width, height;
    plg::Point target;
    GetCameraState(width, height, target);
    const double g = std::max(width, height);
    // A shown arrow at rest is rebuilt only after moving 1% of the larger view dimension: in a
    // view 500 wide, less than 5 on both axes is skipped. lastDrawn_ stays as it was, so small
    // steps add up, while arrow_ already holds the new position for a later repeat.
    if (mode == 0 && wasShown && std::fabs(e - lastDrawn_[1]) < 0.01 * g &&
        std::fabs(n - lastDrawn_[0]) < 0.01 * g && speed < kStationary && lastDrawn_[3] < kStationary)
        return 0;
    lastDrawn_[0] = n, lastDrawn_[1] = e, lastDrawn_[2] = z, lastDrawn_[3] = speed;
    NDCModel* model = GetNDCModel();
    if (!targetKey_ || !model) return 0;
    NDCViewServices& services = NDCViewServices::Current();
    const Pnt at(e, n, z);
    // A height that is not finite is drawn at 0, so the marker still gets a usable point.
    const plg::Point local{float(model->LocalEasting(e)), float(model->LocalNorthing(n)),
                           float(model->LocalElevation(std::isfinite(z) ? z : 0))};
    double sn, se, sz;
    const int type = InstrumentType();
    const bool toStation = !IsGnss(type) && services.GetOccupiedStation(sn, se, sz);
    plg::OpenSegmentByKey(targetKey_);
    // Lifts the geometry=off that ClearArrow leaves on this segment.
    plg::UnsetVisibility();
    // The old matrix goes first, or the turns, scale and shift below would build on those of the
    // last drawing.
    plg::OpenSegment("arrow");
    plg::UnsetModellingMatrix();
    plg::CloseSegment();
    plg::FlushContents(".", "geometry");
    plg::SetMarkerSymbol(".");
    plg::SetVisibility("edges=on,lines=on,markers=on");
    plg::SetLinePattern("....");
    plg::SetColorByIndex("edges", 5);
    plg::SetColorByIndex("lines", ForegroundIndex());
    plg::InsertMarker(local);
    if (toStation) {
        const Pnt station(se, sn, sz);
        model->InsertLine(&at, &station, 1);
    }
    plg::OpenSegment("arrow");
    const double origin = services.AzimuthOrigin();
    if (origin != 0) plg::RotateObject(0, 0, float(origin));
    // A moving position is a filled arrow along its heading; one at rest is hollow and points to
    // the occupied station, if there is one.
    if (speed > kStationary) {
        plg::SetVisibility("faces=on");
        plg::RotateObject(0, 0, float(-heading));
    } else {
        plg::SetVisibility("faces=off");
        if (toStation) {
            // East before north gives an angle clockwise from north: a station 10 due east gives
            // atan2(10, 0), 90 degrees, applied as a turn of -90.
            const double azimuth = std::atan2(se - e, sn - n) * 180 / angles::kPi;
            plg::RotateObject(0, 0, float(-azimuth));
        }
    }
    RECT client{};
    if (window_) ::GetClientRect(window_, &client);
    // At least 1, so a missing or collapsed window does not divide by zero. The scale is 15 pixels
    // in map units: a view 300 high on 600 pixels gives 7.5.
    const int pixels = std::max(1L, long(client.bottom - client.top));
    const float s = height / float(pixels) * 15;
    // Scaling precedes the shift, which would otherwise be scaled too and carry the arrow off its
    // point.
    plg::ScaleObject(s, s, 0);
    plg::TranslateObject(local.x, local.y, local.z);
    plg::CloseSegment();
    plg::CloseSegment();
    if (mode == 0 && window_) ::PostMessage(window_, WM_PAINT, 0, 0);
    return 1;
}

// Returns whether the arrow was shown. With arrowShown_ at 0, DrawArrow skips its standstill test,
// so the next mode 0 call draws even at the old place, while mode 1 draws nothing.
int NDCView::ClearArrow() {
    const int wasShown = arrowShown_;
    arrowShown_ = 0;
    std::fill(std::begin(arrow_), std::end(arrow_), 0.0);
    if (!targetKey_) return wasShown;
    plg::OpenSegmentByKey(targetKey_);
    plg::OpenSegment("arrow");
    plg::UnsetModellingMatrix();
    plg::CloseSegment();
    plg::FlushContents(".", "geometry");
    plg::SetVisibility("geometry=off");
    plg::CloseSegment();
    return wasShown;
}

// A hidden arrow is drawn at once. For a shown one, type 3, and types 2 and 256 when not robotic,
// go on at each call; the others need a move beyond kMoved or arrowForce_ at 1, which is used up
// here. DrawArrow may still skip a small move.
void NDCView::UpdateArrowFromInstrument(double n, double e, double z, double speed, double heading) {
    if (arrowShown_) {
        const int type = InstrumentType();
        bool redraw = type == 3;
        if (!redraw && (type == 2 || type == 256)) redraw = !NDCViewServices::Current().IsRobotic();
        if (!redraw) redraw = MovedFrom(lastInstrument_, n, e, z) || arrowForce_ == 1;
        if (!redraw) {
            Store(lastInstrument_, n, e, z);
            return;
        }
    }
    arrowForce_ = 0;
    NDCViewServices::Current().UpdateStakeBar(n, e, z);
    DrawArrow(0, n, e, z, speed, heading);
    Store(lastInstrument_, n, e, z);
}

// Movement is tested even while the arrow is hidden, unlike in the instrument path, so an
// unchanged position needs arrowForce_ at 1 to be drawn.
void NDCView::UpdateArrowFromGnss(double n, double e, double z, double speed, double heading) {
    if (!MovedFrom(lastGnss_, n, e, z) && arrowForce_ != 1) {
        Store(lastGnss_, n, e, z);
        return;
    }
    arrowForce_ = 0;
    DrawArrow(0, n, e, z, speed, heading);
    Store(lastGnss_, n, e, z);
}

// Both values are 0 after ClearArrow, so check the returned flag before using them as a position.
int NDCView::GetArrowPosition(double& northing, double& easting) const {
    northing = arrow_[0];
    easting = arrow_[1];
    return arrowShown_;
}

int NDCView::OnInstrumentTypeChanged() {
    const int type = InstrumentType();
    const bool station = type == 2 || type == 3 || type == 256;
    // Mode 0 also empties the remembered prompt, so mode 1 cannot bring back an instruction from
    // the previous type.
    if (IsGnss(type)) SetPromptText(L"", 0);
    if (orientationKey_) {
        plg::OpenSegmentByKey(orientationKey_);
        plg::SetVisibility(station ? "everything=on" : "everything=off");
        plg::CloseSegment();
    }
    return ClearArrow();
}

// Picks a round step no longer than s, which must be above 0 for the logarithm. For s = 0.035 the
// step is 0.01 with 2 decimals; from 100 on it is half the leading power of ten, so 370 gives 50
// and a bar of 350.
void NDCView::ScaleBarStep(double s, double& step, int& decimals) {
    decimals = 0;
    if (s < 1) {
        const double power = std::floor(std::log10(s));
        step = std::pow(10.0, power);
        decimals = int(std::fabs(power));
    } else if (s < 2) {
        // The step of 2 would make the bar 0 long.
        step = 1;
    } else if (s < 10) {
        step = 2;
    } else if (s < 100) {
        step = 10;
    } else {
        step = 5 * std::pow(10.0, std::floor(std::log10(s)) - 1);
    }
}

void NDCView::DrawScaleBar(CString& label, float& centreX) {
    label.Empty();
    centreX = 0;
    plg::Point left, right;
    if (!hudKey_ || !plg::ComputeCoordinates(sceneKey_, "local window", {-1, -1, 0}, "object", left) ||
        !plg::ComputeCoordinates(sceneKey_, "local window", {1, -1, 0}, "object", right))
        return;
    // Map units in one local window unit, which is half the window's width: a view 200 wide gives
    // 100.
    const double k = std::hypot(right.x - left.x, right.y - left.y) / 2;
    CQVBaseApp* base = CQVBaseApp::Current();
    CHiDpi* dpi = base ? base->GetHiDpi() : nullptr;
    plg::OpenSegmentByKey(hudKey_);
    plg::OpenSegment("scalebar");
    // The old bar goes even when no new one follows, so switching it off clears it.
    plg::FlushContents(".", "everything");
    // The longest bar allowed. With k = 100 this is 35, the step is 10, the bar is 30 long and b
    // is 0.3, so it runs from 0.95 back to 0.65.
    const double s = 0.35 * k;
    if (k > 0 && NDCViewServices::Current().IsScaleBarOn() == 1 && viewMode_ == 2) {
        double step;
        int decimals;
        ScaleBarStep(s, step, decimals);
        const double length = std::floor(s / step) * step;
        const float b = float(length / k);
        const plg::Point a{0.95f, -0.95f, -1000}, c{0.95f - b, -0.95f, -1000};
        // The bar on a white band, so that it reads on light and dark maps alike.
        const float weight = float(dpi ? dpi->ScaleY(2) : 2);
        plg::OpenSegment("band");
        plg::SetColorByIndex("geometry", kWhiteIndex);
        plg::SetLineWeight(weight + float(dpi ? dpi->ScaleY(2) : 2));
        plg::InsertLine(a, c);
        plg::CloseSegment();
        plg::OpenSegment("bar");
        plg::SetColorByIndex("geometry", kBarIndex);
        plg::SetLineWeight(weight);
        plg::SetLinePattern("---");
        plg::InsertLine(a, c);
        plg::CloseSegment();
        label = FormatLength(length, decimals);
        plg::Point pa, pc;
        // OpenSegmentKey refers to the segment open now, so both ends are converted before it is
        // closed.
        plg::ComputeCoordinates(plg::OpenSegmentKey(), "local window", a, "local pixels", pa);
        plg::ComputeCoordinates(plg::OpenSegmentKey(), "local window", c, "local pixels", pc);
        centreX = (pa.x + pc.x) / 2;
    }
    plg::CloseSegment();
    plg::CloseSegment();
    // Stored without a bar too: the empty label makes DrawScaleLabel write nothing.
    scaleLabel_ = label;
    scaleCentreX_ = centreX;
}

void NDCView::DrawNorthArrow(const CString& label) {
    northLabel_ = label;
    NDCModel* model = GetNDCModel();
    if (!hudKey_ || !model) return;
    plg::OpenSegmentByKey(hudKey_);
    plg::OpenSegment("northarrow");
    plg::FlushContents(".", "everything");
    plg::SetVisibility("faces=on,markers=off,edges=off,lines=off,text=on");
    plg::SetColorByIndex("geometry", 5);
    plg::OpenSegment("arrow");
    model->InsertImageMarker(0, 0, 0, 3189, 0);
    int width = 0, height = 0;
    model->GetImageSize(3189, width, height);
    plg::Point w;
    // The image's size becomes a point measured from the left edge, and negating x mirrors it to
    // the right: 40 pixels in a window of 800 give -0.9, so the arrow moves to 0.9.
    plg::ComputeCoordinates(plg::OpenSegmentKey(), "local pixels", {float(width), float(height), 0},
                            "local window", w);
    plg::TranslateObject(-w.x, w.y, -1000);
    plg::CloseSegment();
    plg::CloseSegment();
    plg::CloseSegment();
}

void NDCView::ClearHud() {
    if (!hudKey_) return;
    plg::OpenSegmentByKey(hudKey_);
    for (const char* part : {".", "scalebar", "northarrow"})
        if (plg::SegmentExists(part)) plg::FlushContents(part, "text,geometry");
    plg::CloseSegment();
    UpdateDisplay(0);
}

// Created on first use and owned by overlayFont_, so callers must not delete it. After a failure
// nothing is kept and the next call tries again.
CFont* NDCView::GetOverlayFont() {
    if (overlayFont_) return overlayFont_.get();
    auto font = std::make_unique<CFont>();
    // Tenths of a point, which the screen's density turns into pixels: scaled once, as the
    // dialogs' fonts are.
    const int size = NDCViewServices::Current().IsCompactDisplay() ? 80 : 100;
    LOGFONT description{};
    description.lfHeight = size;
    description.lfWeight = 700;
    wcsncpy(description.lfFaceName, L"Tahoma", 31);
    if (!font->CreatePointFontIndirect(&description)) return nullptr;
    overlayFont_ = std::move(font);
    return overlayFont_.get();
}

void NDCView::drawTextPasses() {
    if (!window_ || !::IsWindow(window_)) return;
    CClientDC dc(CWnd::FromHandle(window_));
    RECT client{};
    ::GetClientRect(window_, &client);
    CFont* font = GetOverlayFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    DrawPromptText(dc, client);
    DrawScaleLabel(dc, client);
    DrawNorthLabel(dc, client);
    DrawMemoryStatus(dc, client);
    // The cached font outlives dc, so it is taken out before dc is released.
    if (old) dc.SelectObject(old);
}

namespace {

// One line of the prompt broken at spaces into pieces that fit the width (a word longer than the
// width stands alone), so a long instruction stays readable on a narrow screen.
std::vector<CString> fitToWidth(CDC& dc, const CString& line, int width) {
    std::vector<CString> pieces;
    CString piece;
    // Counting up to and including the length lets an empty line through once, as one empty piece
    // that keeps its row.
    for (int start = 0; start <= line.GetLength();) {
        int end = line.Find(L' ', start);
        if (end < 0) end = line.GetLength();
        const CString word = line.Mid(start, end - start);
        const CString joined = piece.IsEmpty() ? word : piece + L" " + word;
        // Only a piece with something in it is closed; otherwise a too long first word would put
        // an empty row above itself.
        if (!piece.IsEmpty() && dc.GetTextExtent(joined).cx > width) {
            pieces.push_back(piece);
            piece = word;
        } else {
            piece = joined;
        }
        start = end + 1;
    }
    pieces.push_back(piece);
    return pieces;
}

} // namespace

void NDCView::DrawPromptText(CDC& dc, const RECT& client) {
    if (promptText_.IsEmpty() || !NDCViewServices::Current().HasMainFrame()) return;
    CQVBaseApp* base = CQVBaseApp::Current();
    CHiDpi* dpi = base ? base->GetHiDpi() : nullptr;
    dc.SetTextColor(promptColour_);
    // The extent ignores line breaks, so this is the height of a single row.
    const int h = dc.GetTextExtent(promptText_).cy;
    const int margin = dpi ? dpi->ScaleX(5) : 5;
    const int width = int(client.right - client.left) - 2 * margin;
    int row = 0;
    for (int start = 0; start <= promptText_.GetLength();) {
        int end = promptText_.Find(L'\n', start);
        if (end < 0) end = promptText_.GetLength();
        for (const CString& piece : fitToWidth(dc, promptText_.Mid(start, end - start), width))
            dc.TextOut(client.left + margin, client.top + row++ * h, piece);
        start = end + 1;
    }
}

void NDCView::DrawScaleLabel(CDC& dc, const RECT& client) {
    if (scaleLabel_.IsEmpty()) return;
    CQVBaseApp* base = CQVBaseApp::Current();
    CHiDpi* dpi = base ? base->GetHiDpi() : nullptr;
    const CSize extent = dc.GetTextExtent(scaleLabel_);
    const int margin = dpi ? dpi->ScaleX(2) : 2;
    // Inside the view, above the bar.
    const int x = std::max(
        std::min(int(scaleCentreX_) - int(extent.cx) / 2, int(client.right) - int(extent.cx) - margin),
        int(client.left) + margin);
    const int y = std::max(int(client.bottom) - (dpi ? dpi->ScaleY(8) : 8) - int(extent.cy), int(client.top));
    // A white halo round the blue text reads on light and dark maps alike.
    dc.SetTextColor(kWhite);
    for (const POINT d : {POINT{-1, 0}, POINT{1, 0}, POINT{0, -1}, POINT{0, 1}})
        dc.TextOut(x + d.x, y + d.y, scaleLabel_);
    dc.SetTextColor(kBlue);
    dc.TextOut(x, y, scaleLabel_);
}

void NDCView::DrawNorthLabel(CDC& dc, const RECT& client) {
    // A label equal to the resource text kTextNorth is not written; other labels appear near the
    // top right corner.
    if (northLabel_.IsEmpty() || northLabel_ == CString(CLoadStr(kTextNorth))) return;
    CQVBaseApp* base = CQVBaseApp::Current();
    CHiDpi* dpi = base ? base->GetHiDpi() : nullptr;
    dc.SetTextColor(kBlue);
    dc.TextOut(client.right - (dpi ? dpi->ScaleX(50) : 50), client.top + (dpi ? dpi->ScaleY(20) : 20),
               northLabel_);
}

void NDCView::DrawMemoryStatus(CDC& dc, const RECT& client) {
    CQVBaseApp* base = CQVBaseApp::Current();
    // The application is tested first because the status text comes from it too.
    if (!base || base->GetMemoryStatusCheck() == 0) return;
    CHiDpi* dpi = base->GetHiDpi();
    dc.SetTextColor(kBlue);
    dc.TextOut(30, client.bottom - (dpi ? dpi->ScaleY(20) : 20), base->GetMemoryStatusStr());
}
