#include "program/app/CMapLabelWindow.h"

#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWnd.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/drawing/NDCMapHookServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/CBackGndServices.h"
#include "program/map/CBackgroundManager.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/stakeout/CStakeBar.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/structAppColours.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

constexpr int kMapTextColour = 1;
// Base pixels: the gap a label keeps round it, the half side of a point's symbol (which its own
// labels may touch), and the step of the grid the map's background colour is read on.
constexpr int kLabelGap = 2;
constexpr int kSymbolRadius = 5;
constexpr int kBackgroundSampleStep = 8;

// The labels the last pass drew, in the map window's client pixels: a label that would run into
// one of them is left out.
std::vector<MapLabel> g_placed;

class PointLabelPass : public NDCMapHookServices {
public:
    explicit PointLabelPass(CQuovaleApp& app) : app_(app) {}
    void DrawPointLabels(int reset, int allPoints) override {
        NDCView* view = app_.GetNDCView();
        NDCModel* model = app_.GetNDCModel();
        CWnd* window = view ? CWnd::FromHandle(view->GetHWND()) : nullptr;
        CQuovaleDoc* doc = CQuovaleDoc::Current();
        CgPointsQV* group = doc && doc->GetPoints() ? doc->GetPoints()->GetPointGroup() : nullptr;
        if (!app_.IsReady() || !model || !window || !group) return;
        g_placed.clear();
        CMapLabelWindow labels(app_, *view, *model, *window);
        group->DrawLabels(reset, allPoints, labels);
        // With the colour lock released, the shown background point groups continue the pass.
        if (reset != 1 || allPoints != 1) return;
        const CBackgroundManager* layers = CBackGndServices::Current().GetBackgroundManager();
        for (int i = 0; layers && i < layers->GetPointGroupCount(); ++i)
            if (CgPointsQV* background = layers->GetPointGroup(i); background && background->isVisible())
                background->DrawLabels(0, 1, labels);
    }

    // The stake bar's sketch survives a full redraw of the map.
    int IsStakeSketchActive() override {
        CStakeBar* bar = CStakeBar::Instance();
        return bar && bar->IsActive() ? 1 : 0;
    }
    void RedrawStakeSketch() override {
        if (CStakeBar* bar = CStakeBar::Instance()) bar->DrawGuidance(0);
    }

private:
    CQuovaleApp& app_;
};

} // namespace

std::unique_ptr<NDCMapHookServices> MakePointLabelPass(CQuovaleApp& app) {
    return std::make_unique<PointLabelPass>(app);
}

CMapLabelWindow::CMapLabelWindow(CQuovaleApp& app, NDCView& view, NDCModel& model, CWnd& window)
    : app_(app), view_(view), model_(model), window_(window), font_(std::make_unique<CFont>()),
      dc_(std::make_unique<CClientDC>(&window)) {
    for (const plg::DrawnText& t : plg::ShowDrawnTexts(view.GetWindowKey()))
        taken_.Add({t.x, t.y, t.width, t.height});
    for (const MapLabel& label : g_placed)
        taken_.Add({label.box.left, label.box.top, label.box.Width(), label.box.Height()});
    if (font_->CreatePointFont(app.Settings().hudFontSize * 10, L"Tahoma", dc_.get()))
        dc_->SelectObject(font_.get());
    dc_->SetBkMode(TRANSPARENT);
    const structAppColours* colours = app.GetAppColoursPtr();
    dc_->SetTextColor(colours ? colours->colour[kMapTextColour] : RGB(0, 0, 0));
}

CMapLabelWindow::~CMapLabelWindow() = default;

float CMapLabelWindow::GetArea() {
    CRect client;
    window_.GetClientRect(&client);
    return float(client.Width()) * float(client.Height());
}

void CMapLabelWindow::GetWorldWindow(double* minX, double* minY, double* maxX, double* maxY) {
    plg::Point a{}, b{};
    const plg::Key scene = view_.GetSceneKey();
    plg::ComputeCoordinates(scene, "local window", {-1, -1, 0}, "world", a);
    plg::ComputeCoordinates(scene, "local window", {1, 1, 0}, "world", b);
    *minX = std::min(a.x, b.x);
    *maxX = std::max(a.x, b.x);
    *minY = std::min(a.y, b.y);
    *maxY = std::max(a.y, b.y);
}

void CMapLabelWindow::ToModel(double east, double north, double elevation, double* x, double* y, double* z) {
    *x = float(model_.LocalEasting(east));
    *y = float(model_.LocalNorthing(north));
    *z = float(model_.LocalElevation(elevation));
}

void CMapLabelWindow::WorldToPixel(double x, double y, double z, int* px, int* py) {
    if (!toPixels_) toPixels_.emplace(view_.GetSceneKey(), "world", "local pixels");
    plg::Point pixel{};
    toPixels_->Apply({float(x), float(y), float(z)}, pixel);
    *px = int(pixel.x);
    *py = int(pixel.y);
}

int CMapLabelWindow::TextWidth(const CString& text) {
    return dc_->GetTextExtent(text).cx;
}

void CMapLabelWindow::DrawText(int x, int y, const CString& text) {
    const CSize extent = dc_->GetTextExtent(text);
    const CRect box(x, y, x + int(extent.cx), y + int(extent.cy));
    if (!taken_.Claim({box.left, box.top, box.Width(), box.Height()})) return;
    place(box, text);
}

void CMapLabelWindow::place(const CRect& box, const CString& text) {
    g_placed.push_back({text, box, dc_->GetTextCharHeight()});
    dc_->TextOut(box.left, box.top, text);
}

void CMapLabelWindow::DrawLabel(int px, int py, int x, int y, const CString& text) {
    const CSize extent = dc_->GetTextExtent(text);
    const int width = int(extent.cx), height = int(extent.cy);
    // The given place, its mirror image across the point, and both on the point's other side,
    // clear of the row the given place takes.
    const int mirroredX = 2 * px - x - width;
    const int below =
        y < py ? std::max(py, y + height) + ScaleY(kLabelGap) : std::min(py, y) - ScaleY(kLabelGap) - height;
    const CRect places[] = {CRect(x, y, x + width, y + height),
                            CRect(mirroredX, y, mirroredX + width, y + height),
                            CRect(x, below, x + width, below + height),
                            CRect(mirroredX, below, mirroredX + width, below + height)};
    CRect client;
    window_.GetClientRect(&client);
    const int gap = ScaleX(kLabelGap);
    const CRect* best = nullptr;
    int fewest = 0;
    for (const CRect& box : places) {
        CRect kept = box;
        kept.InflateRect(gap, gap);
        // The given place stands even where the window's edge cuts it, as it always did.
        const bool within = &box == &places[0] || (box.left >= client.left && box.top >= client.top &&
                                                   box.right <= client.right && box.bottom <= client.bottom);
        if (!within || !taken_.IsFree({kept.left, kept.top, kept.Width(), kept.Height()}) ||
            nearerAnother(box, px, py))
            continue;
        const int drawn = drawnPixelsUnder(kept, px, py);
        if (!best || drawn < fewest) {
            best = &box;
            fewest = drawn;
        }
        if (drawn == 0) break;
    }
    anchors_.push_back({px, py});
    if (!best) {
        // Crowded all round: the given place as long as no other label covers it, as labels always
        // stood, rather than no label at all.
        if (taken_.Claim({places[0].left, places[0].top, width, height})) place(places[0], text);
        return;
    }
    taken_.Add({best->left, best->top, best->Width(), best->Height()});
    place(*best, text);
}

namespace {

// How far a pixel lies from a box, squared (0 inside it).
long long distanceSquared(const CRect& box, int x, int y) {
    const long long dx = x < box.left ? box.left - x : x >= box.right ? x - box.right + 1 : 0;
    const long long dy = y < box.top ? box.top - y : y >= box.bottom ? y - box.bottom + 1 : 0;
    return dx * dx + dy * dy;
}

} // namespace

bool CMapLabelWindow::nearerAnother(const CRect& box, int px, int py) const {
    const long long own = distanceSquared(box, px, py);
    return std::any_of(anchors_.begin(), anchors_.end(), [&](const POINT& other) {
        return (other.x != px || other.y != py) && distanceSquared(box, other.x, other.y) < own;
    });
}

COLORREF CMapLabelWindow::mapBackground() {
    if (background_) return *background_;
    // The colour most of the map shows, read on a coarse grid of its pixels.
    CRect client;
    window_.GetClientRect(&client);
    std::map<COLORREF, int> seen;
    const int step = std::max(1, ScaleX(kBackgroundSampleStep));
    for (int y = client.top; y < client.bottom; y += step)
        for (int x = client.left; x < client.right; x += step)
            ++seen[dc_->GetPixel(x, y)];
    background_ = seen.empty() ? RGB(255, 255, 255)
                               : std::max_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) {
                                     return a.second < b.second;
                                 })->first;
    return *background_;
}

int CMapLabelWindow::drawnPixelsUnder(const CRect& box, int px, int py) {
    const COLORREF background = mapBackground();
    const int symbol = ScaleX(kSymbolRadius);
    int drawn = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            if (std::abs(x - px) <= symbol && std::abs(y - py) <= symbol) continue;
            const COLORREF pixel = dc_->GetPixel(x, y);
            if (pixel != CLR_INVALID && pixel != background) ++drawn;
        }
    return drawn;
}

const std::vector<MapLabel>& CMapLabelWindow::DrawnLabels() {
    return g_placed;
}

PointLabelSettings CMapLabelWindow::GetSettings() {
    const ProgramSettings& settings = app_.Settings();
    return {settings.labelId, settings.labelDesc, settings.labelElev, settings.labelLod};
}

int CMapLabelWindow::GetFontHeight() {
    return ScaleY(app_.Settings().hudFontSize);
}

int CMapLabelWindow::ScaleX(int value) {
    return app_.GetHiDpi() ? app_.GetHiDpi()->ScaleX(value) : value;
}

int CMapLabelWindow::ScaleY(int value) {
    return app_.GetHiDpi() ? app_.GetHiDpi()->ScaleY(value) : value;
}
