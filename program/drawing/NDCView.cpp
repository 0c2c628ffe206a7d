/*
 * Lays out the map's engine scene tree and runs its redraws through one gate. Init builds the tree
 * in order: base view, style library, scene options with the work area, then the heads-up layer;
 * later methods open the keys stored on the way to change their part. UpdateDisplay admits one
 * thread at a time and hands over to PerformUpdate, which lets the engine draw before the texts
 * and labels are added. mapColourMode_ picks the colour indices, and colourLockReleased_ decides
 * both the model's colouring and how point labels are drawn.
 */
#include "program/drawing/NDCView.h"

#include "platform/framework/CFont.h"
#include "platform/framework/TextPlace.h"
#include "platform/framework/WindowApi.h"
#include "program/drawing/CMapAppServices.h"
#include "program/drawing/HBaseOperator.h"
#include "program/drawing/HSelectionSet.h"
#include "program/drawing/NDCColourTable.h"
#include "program/drawing/NDCDrawCallbacks.h"
#include "program/drawing/NDCErrorTrace.h"
#include "program/drawing/NDCMapHookServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/drawing/NDCText.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <chrono>

namespace {

// A redraw that cannot get the mutex within this time is dropped, not queued.
constexpr auto kUpdateWait = std::chrono::milliseconds(10);
// The map's text size in pixels of the base screen, where nothing sets its own.
constexpr int kBaseTextPixels = 10;

} // namespace

NDCView::NDCView(NDCModel* model, const char* alias, const char* driverType, const char* instanceName,
                 HWND window, const float* colourMap)
    : HBaseView(model, alias, driverType, instanceName, window, colourMap) {
    // Set before Init, whose colour map and index choices read it; a setting other than 2 counts
    // as 1.
    mapColourMode_ = CMapAppServices::Current().GetMapSettings().colour == 2 ? 2 : 1;
}

NDCView::~NDCView() = default;

double NDCView::SelectionProximity(double pixels) {
    double p = pixels;
    // The tenth is taken at least once: 15 pixels go to 1.5, then 0.15, and give 0.65, while 0.5
    // gives 0.55.
    do {
        p *= 0.1;
    } while (p >= 1.0);
    return p + 0.5;
}

NDCModel* NDCView::GetNDCModel() const {
    return static_cast<NDCModel*>(GetModel());
}

int NDCView::Init() {
    // Installed first so that errors from the calls below already reach the trace file.
    plg::DefineErrorHandler(&NDCView::GraphicsErrorHandler);
    NDCDrawCallbacks::Register();
    SetColorMap(1);
    if (!HBaseView::Init()) return 0;
    viewInitialised_ = 1;
    auto* selection = new HSelectionSet(this);
    SetSelectionSet(selection);
    selection->Init();
    plg::SetSystemOptions("font directory = windows");
    setViewOptions();
    // The style library is built before setSceneOptions and makeHud, which style their segments
    // from it.
    if (NDCModel* model = GetNDCModel()) {
        model->SetColourScheme(mapColourMode_);
        model->SetSceneKey(sceneKey_);
        model->BuildStyleLibrary();
    }
    setSceneOptions();
    makeHud();
    plg::OpenSegmentByKey(constructionKey_);
    plg::SetColorByIndex("geometry", mapColourMode_ == 1 ? 2 : 5);
    plg::SetMarkerSymbol("+");
    plg::CloseSegment();
    sectionKey_ = plg::OpenSegment("?include library/section");
    plg::StyleSegment("?style library/mapfont");
    plg::SetColorByIndex("geometry", 5);
    plg::CloseSegment();
    SetAxisMode(AxisOff);
    SetColorLock(1, 0);
    return 1;
}

void NDCView::setViewOptions() {
    CQVBaseApp* base = CQVBaseApp::Current();
    const double width = base ? base->GetScreenWidth() : 240;
    const double height = base ? base->GetScreenHeight() : 320;
    plg::OpenSegmentByKey(viewKey_);
    plg::SetHeuristics("related selection limit=5");
    plg::SetHandedness("right");
    CHiDpi* dpi = base ? base->GetHiDpi() : nullptr;
    plg::SetDriverOptions(
        NDCFormat(L"selection proximity=%f", SelectionProximity(dpi ? dpi->ScaleX(15.0) : 15.0)));
    plg::SetDriverOptions(NDCFormat(L"physical size = (%f, %f)", width / 41.0, height / 41.0));
    plg::SetDriverOptions("no double-buffering, debug=80, disable input, no update interrupts");
    plg::SetRenderingOptions("no lighting interpolation, hsra = software z buffer, technology = sfb");
    plg::SetHeuristics("no backplane culls, no concave polygons, hidden surfaces=on");
    plg::SetVisibility("lines=on, faces=on, text=on, edges=on, markers=on");
    plg::SetColorByIndex("windows", BackgroundIndex());
    plg::SetColorByIndex("lines,edges,markers,text", ForegroundIndex());
    plg::SetSelectability("everything=off,geometry=on");
    plg::CloseSegment();
}

void NDCView::setSceneOptions() {
    plg::OpenSegmentByKey(sceneKey_);
    plg::SetColor("ambient=white");
    // Looks straight down the z axis from 1000 above the origin, with y up and a field of 100 by
    // 100, until a fit sets the field.
    plg::SetCamera({{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}, 100, 100, plg::Projection::Orthographic});
    plg::SetRenderingOptions("no color interpolation, no color index interpolation");
    plg::SetVisibility("lights=off, markers=on, faces=on, edges=on, lines=on, text=on, images=on");
    // The scene starts unpickable; SetMarkersSelectable and SetLinesSelectable switch their kinds
    // on at the model's segment.
    plg::SetSelectability("everything = off");
    // Text and markers that set no size of their own (the point names among them) grow with the
    // screen as the dialogs do.
    plg::SetTextFont(NDCFormat(L"size=%dpx", int(NDCModel::ScaleToScreen(kBaseTextPixels))));
    plg::SetMarkerSize(float(NDCModel::ScaleToScreen(1)));
    // Created empty here because ResetWorkArea does nothing without its key.
    workAreaKey_ = plg::OpenSegment("workarea");
    plg::CloseSegment();
    plg::CloseSegment();
    ResetWorkArea();
}

void NDCView::makeHud() {
    plg::OpenSegmentByKey(sceneKey_);
    hudKey_ = plg::OpenSegment("hud");
    // Heads up: over the map, and rebuilt at every update without drawing the map again.
    plg::SetHeuristics("quick moves");
    plg::SetHandedness("left");
    // The layer's coordinates run from -1 to 1 across the window whatever its shape, so (0, 0) is
    // the middle.
    plg::SetCameraByVolume("stretched", -1, 1, -1, 1);
    plg::SetSelectability("everything=off");
    plg::SetVisibility("text=on,faces=on,lines=on,edges=on,markers=on,images=on");
    plg::StyleSegment("?style library/hudfont");
    plg::SetColorByIndex("text,geometry", ForegroundIndex());
    plg::CreateSegment("scalebar");
    plg::CreateSegment("northarrow");
    plg::CloseSegment();
    plg::CloseSegment();
}

void NDCView::ResetOverlays() {
    ResetWorkArea();
}

void NDCView::ResetWorkArea() {
    if (!workAreaKey_) return;
    CQVBaseApp* base = CQVBaseApp::Current();
    CHiDpi* dpi = base ? base->GetHiDpi() : nullptr;
    plg::OpenSegmentByKey(workAreaKey_);
    // Flushed through the registry's own call so that the doubles of transient items go too. The
    // orientation and target segments vanish with them, so their keys are renewed below and copies
    // held elsewhere go stale.
    hoops_flush_contents(".", "everything");
    plg::StyleSegment("?style library/mapfont");
    plg::SetTextAlignment("<v");
    plg::SetColorByIndex("geometry", 5);
    plg::SetColorByIndex("text", ForegroundIndex());
    plg::SetMarkerSymbol("()");
    plg::SetMarkerSize(float(dpi ? dpi->ScaleY(0.5) : 0.5));
    plg::SetVisibility("text=off");
    orientationKey_ = plg::OpenSegment("orientation");
    plg::CloseSegment();
    targetKey_ = plg::OpenSegment("target");
    // The arrow follows the live position over the kept picture of the map, which its moves leave as
    // it was.
    plg::SetHeuristics("quick moves");
    plg::SetVisibility("off");
    plg::SetColorByIndex("geometry", 5);
    plg::OpenSegment("arrow");
    // The corners average to (0, 0), since -0.5 - 0.5 + 1 = 0, so the arrow turns and scales about
    // its middle, with the tip towards +y.
    const plg::Point triangle[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0, 1, 0}};
    plg::InsertPolygon(triangle);
    plg::CloseSegment();
    plg::CloseSegment();
    plg::CloseSegment();
}

void NDCView::UpdateDisplay(int flags) {
    if (CMapAppServices::Current().IsReady() != 1) return;
    // Tested before the mutex, because a std::timed_mutex must not be locked again by the thread
    // that already holds it.
    if (updating_.load() == std::this_thread::get_id()) return;
    std::unique_lock lock(updateMutex_, std::defer_lock);
    if (!lock.try_lock_for(kUpdateWait)) return;
    updating_ = std::this_thread::get_id();
    PerformUpdate(flags);
    // Cleared while the lock is still held; after unlocking, this could wipe the id of the next
    // thread.
    updating_ = std::thread::id();
}

void NDCView::PerformUpdate(int flags) {
    RECT client{};
    if (window_) ::GetClientRect(window_, &client);
    NDCDrawCallbacks::SetWindowSize(client.right - client.left, client.bottom - client.top);
    // The bar follows every change of the camera (a zoom, a pan), not only the updates that ask
    // for it to be built again.
    if (!(flags & 1)) DrawScaleBar(scaleLabel_, scaleCentreX_);
    // While a started operator is at work the redraw ends here, without the text passes, point
    // labels or stake sketch.
    if (operatorCode_ != 0 && operator_ && operator_->OperatorStarted()) {
        ForceUpdate();
        return;
    }
    ForceUpdate();
    // With bit 0 the bar is built after the main redraw, so the heads-up layer is marked and a
    // second Update brings it to the window.
    if (flags & 1) {
        DrawScaleBar(scaleLabel_, scaleCentreX_);
        plg::ControlUpdate(hudKey_, "redraw everything");
        Update();
    }
    // The texts lie over the engine's picture, so they must follow its last update.
    drawTextPasses();
    NDCMapHookServices& hooks = NDCMapHookServices::Current();
    if (colourLockReleased_)
        hooks.DrawPointLabels(1, 1);
    else
        hooks.DrawPointLabels(0, 0);
    if (hooks.IsStakeSketchActive()) hooks.RedrawStakeSketch();
}

void NDCView::RedrawEverything(plg::Key key) {
    if (!key) {
        key = plg::OpenSegment("/");
        plg::CloseSegment();
    }
    plg::ControlUpdate(key, "redraw everything");
    UpdateDisplay(0);
}

void NDCView::RefreshAll() {
    RedrawEverything(0);
}

void NDCView::SetMarkersSelectable(int on) {
    NDCModel* model = GetNDCModel();
    if (!model || !model->GetModelKey()) return;
    plg::OpenSegmentByKey(model->GetModelKey());
    plg::SetSelectability(on ? "markers=on" : "markers=off");
    plg::CloseSegment();
}

void NDCView::SetLinesSelectable(int on) {
    NDCModel* model = GetNDCModel();
    if (!model || !model->GetModelKey()) return;
    plg::OpenSegmentByKey(model->GetModelKey());
    plg::SetSelectability(on ? "lines=on" : "lines=off");
    plg::CloseSegment();
}

void NDCView::SetCurrentOperator(HBaseOperator* op) {
    // The view owns its operator. op must not be the current one, which is gone once this line has
    // run.
    delete operator_;
    operator_ = op;
}

void NDCView::SelectItem(plg::Key item) {
    if (selection_) selection_->Select(item);
}

void* NDCView::GetObjectForKey(plg::Key key) const {
    if (!key || plg::ShowKeyStatus(key) != "valid") return nullptr;
    // Program objects are stored with segments, so for an item its owner is asked; segments
    // further up are not.
    const plg::Key owner = plg::ShowKeyType(key) == "segment" ? key : plg::ShowOwner(key);
    plg::OpenSegmentByKey(owner);
    void* object = nullptr;
    plg::ShowUserIndex(0, &object);
    plg::CloseSegment();
    return object;
}

// Translates bit by bit and drops the rest: the left button with Ctrl, 1 | 8, becomes 0x10 | 2 =
// 0x12.
unsigned NDCView::MapMouseFlags(unsigned flags) {
    unsigned out = 0;
    if (flags & 1) out |= 0x10;
    if (flags & 2) out |= 0x40;
    if (flags & 0x10) out |= 0x20;
    if (flags & 4) out |= 4;
    if (flags & 8) out |= 2;
    return out;
}

void NDCView::SetColorMap(int atRoot) {
    const auto map = NDCColourTable::ColourMap(BackgroundIndex());
    if (atRoot == 1) plg::OpenSegment("/");
    plg::SetColorMap(map);
    if (atRoot == 1) plg::CloseSegment();
}

void NDCView::GraphicsErrorHandler(int category, int code, int severity, int messageCount,
                                   const char* const* messages, int, const char* const*) {
    // Severity leads, then category and code: severity 2, category 3 and code 6 start the line as
    // "graphics 2 3/6:". A null message adds just a space.
    std::string line = NDCFormat(L"graphics %d %d/%d:", severity, category, code);
    for (int i = 0; i < messageCount && messages; ++i)
        line += std::string(" ") + (messages[i] ? messages[i] : "");
    NDCErrorTrace::Write(line);
}

void NDCView::removeModelRenderingOptions() {
    NDCModel* model = GetNDCModel();
    if (!model || !model->GetModelKey()) return;
    plg::OpenSegmentByKey(model->GetModelKey());
    // Clears the rendering options set on the model's segment, the colour lock among them; the
    // geometry colour set by SetColorLock stays.
    plg::UnsetRenderingOptions();
    plg::CloseSegment();
}

void NDCView::SetColorLock(int release, int apply) {
    if (release == 1) {
        colourLockReleased_ = 1;
        removeModelRenderingOptions();
        return;
    }
    if (!viewInitialised_) return;
    colourLockReleased_ = 0;
    NDCModel* model = GetNDCModel();
    // With apply other than 1 only the flag changes, which still switches PerformUpdate to the
    // other way of drawing labels.
    if (apply != 1 || !model || !model->GetModelKey()) return;
    plg::OpenSegmentByKey(model->GetModelKey());
    plg::SetColorByIndex("geometry", mapColourMode_ == 2 ? 253 : 249);
    // The lock makes the colour set above win over the colours of the segments below.
    plg::SetRenderingOptions("attribute lock=color");
    plg::CloseSegment();
}

std::vector<TextItem> NDCView::DrawnTextItems(plg::Key window) {
    std::vector<TextItem> items;
    for (const plg::DrawnText& drawn : plg::ShowDrawnTexts(window)) {
        TextItem item;
        item.text = CString::FromUtf8(drawn.text).Trim();
        item.place.box = RECT{drawn.x, drawn.y, drawn.x + drawn.width, drawn.y + drawn.height};
        item.place.charHeight = drawn.pixels;
        // Texts that are blank after trimming are left out.
        if (!item.text.IsEmpty()) items.push_back(item);
    }
    return items;
}
