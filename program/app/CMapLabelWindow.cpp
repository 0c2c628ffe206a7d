#include "program/app/CMapLabelWindow.h"

#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWnd.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/drawing/NDCMapHooks.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/CBackGndServices.h"
#include "program/map/CBackgroundManager.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/stakeout/CStakeBar.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/structAppColours.h"

#include <algorithm>

namespace {

constexpr int kMapTextColour = 1;

// The labels the last pass drew, in the map window's client pixels: a label that would run into
// one of them is left out.
std::vector<MapLabel> g_placed;

class PointLabelPass : public NDCMapHooks {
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

std::unique_ptr<NDCMapHooks> MakePointLabelPass(CQuovaleApp& app) {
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
    g_placed.push_back({text, box, dc_->GetTextCharHeight()});
    dc_->TextOut(x, y, text);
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
