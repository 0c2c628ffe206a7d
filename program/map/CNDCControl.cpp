#include "program/map/CNDCControl.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/TextPlace.h"
#include "platform/framework/WindowApi.h"
#include "platform/framework/WindowMessages.h"
#include "program/drawing/NDCRegistry.h"
#include "program/drawing/NDCText.h"
#include "program/drawing/NDCView.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

constexpr UINT kDialogColour = 0x136;
constexpr UINT kStaticColour = 0x138;

NDCView* mapView() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetNDCView() : nullptr;
}

} // namespace

CNDCControl::CNDCControl() {
    mapMessages();
}

CNDCControl::~CNDCControl() {
    deleteWindowSegment();
}

void CNDCControl::PreSubclassWindow() {
    attach();
}

void CNDCControl::attach() {
    if (created_) return;
    windowKey_ = NDCView::CreatePreviewWindow(this, this);
    created_ = windowKey_ ? 1 : 0;
}

void CNDCControl::deleteWindowSegment() {
    if (!windowKey_) return;
    plg::UnbindWindow(windowKey_);
    hoops_delete_by_key(windowKey_);
    windowKey_ = 0;
    created_ = 0;
}

int CNDCControl::isShown() const {
    return created_ && GetSafeHwnd() && ::IsWindowVisible(GetSafeHwnd()) ? 1 : 0;
}

plg::Point CNDCControl::toWorld(LPARAM lp) const {
    plg::Point world;
    plg::ComputeCoordinates(windowKey_, "local pixels", {float(GET_X_LPARAM(lp)), float(GET_Y_LPARAM(lp)), 0},
                            "world", world);
    return world;
}

plg::PixelBuffer CNDCControl::BeginDraw() {
    return isShown() ? frame_.Begin(GetSafeHwnd()) : plg::PixelBuffer{};
}

void CNDCControl::EndDraw() {
    if (isShown()) frame_.End(GetSafeHwnd());
}

void CNDCControl::SetViewWindow(double x1, double x2, double y1, double y2, double margin, int stretched) {
    if (!windowKey_) return;
    NDCView* view = mapView();
    if (view) view->SetViewWindow(x1, x2, y1, y2, windowKey_, margin, stretched == 1 ? 1 : 0);
    SetPhysicalSize();
}

void CNDCControl::SetPhysicalSize() {
    if (!windowKey_) return;
    CQVBaseApp* base = CQVBaseApp::Current();
    const double width = base ? base->GetScreenWidth() : 240;
    const double height = base ? base->GetScreenHeight() : 320;
    plg::OpenSegmentByKey(windowKey_);
    plg::SetDriverOptions(NDCFormat(L"physical size = (%f, %f)", width / 41.0, height / 41.0));
    plg::CloseSegment();
}

int CNDCControl::CenterOn(double x, double y) {
    if (!windowKey_) return 0;
    plg::OpenSegmentByKey(windowKey_);
    plg::SetCameraTarget({float(x), float(y), 0});
    plg::SetCameraPosition({float(x), float(y), -5});
    plg::CloseSegment();
    return 1;
}

void CNDCControl::Redraw() {
    if (!isShown()) return;
    Invalidate(TRUE);
    plg::ControlUpdate(windowKey_, "redraw everything");
    if (NDCView* view = mapView()) view->UpdateDisplay(0);
}

void CNDCControl::mapMessages() {
    MapMessage(WM_CREATE, [this](WPARAM, LPARAM) {
        attach();
        return LRESULT(0);
    });
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        CPaintDC dc(this);
        if (!isShown()) return LRESULT(0);
        if (NDCView* view = mapView()) view->RedrawEverything(windowKey_);
        frame_.Draw(&dc);
        return LRESULT(0);
    });
    // The texts the last drawing placed, for the layout check.
    MapMessage(WM_GETTEXTITEMS, [this](WPARAM, LPARAM lp) {
        if (!lp || !windowKey_) return LRESULT(FALSE);
        auto* items = reinterpret_cast<std::vector<TextItem>*>(lp);
        const std::vector<TextItem> drawn = NDCView::DrawnTextItems(windowKey_);
        items->insert(items->end(), drawn.begin(), drawn.end());
        return LRESULT(TRUE);
    });
    for (UINT colour : {kDialogColour, kStaticColour})
        MapMessage(colour, [this](WPARAM, LPARAM) {
            if (!isShown()) return LRESULT(0);
            Redraw();
            return LRESULT(1);
        });
    MapMessage(WM_ERASEBKGND, [this](WPARAM wp, LPARAM) {
        RECT r{};
        GetClientRect(&r);
        CBrush face;
        face.CreateSysColorBrush(COLOR_BTNFACE);
        if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wp))) dc->FillRect(&r, &face);
        return LRESULT(1);
    });
    MapMessage(WM_LBUTTONDOWN, [this](WPARAM, LPARAM lp) {
        if (!windowKey_) return LRESULT(0);
        dragStart_ = toWorld(lp);
        dragStartSet_ = true;
        dragging_ = 1;
        return LRESULT(0);
    });
    MapMessage(WM_MOUSEMOVE, [this](WPARAM, LPARAM lp) {
        if (!windowKey_ || !dragging_ || !panning_ || !dragStartSet_) return LRESULT(0);
        const plg::Point at = toWorld(lp);
        const float dx = at.x - dragStart_.x, dy = at.y - dragStart_.y;
        plg::OpenSegmentByKey(windowKey_);
        plg::Camera camera = plg::ShowNetCamera();
        plg::SetCameraTarget({camera.target.x - dx, camera.target.y - dy, camera.target.z});
        plg::SetCameraPosition({camera.position.x - dx, camera.position.y - dy, camera.position.z});
        plg::CloseSegment();
        Invalidate(FALSE);
        if (NDCView* view = mapView()) view->RedrawEverything(windowKey_);
        return LRESULT(0);
    });
    MapMessage(WM_LBUTTONUP, [this](WPARAM, LPARAM) {
        dragging_ = 0;
        dragStartSet_ = false;
        return LRESULT(0);
    });
    MapMessage(WM_LBUTTONDBLCLK, [this](WPARAM, LPARAM lp) {
        RECT r{};
        GetClientRect(&r);
        const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
        if (!windowKey_ || x <= r.left || y <= r.top || x >= r.right - 1 || y >= r.bottom - 1)
            return LRESULT(0);
        auto* dialog = dynamic_cast<CXGDialog*>(GetParent());
        if (!dialog) return LRESULT(0);
        dialog->CloseModeless();
        if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateWorkerTool(1, dialog);
        return LRESULT(0);
    });
    MapMessage(WM_NCDESTROY, [this](WPARAM, LPARAM) {
        deleteWindowSegment();
        return LRESULT(0);
    });
}
