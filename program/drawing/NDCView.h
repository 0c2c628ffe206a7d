#pragma once
// The program's one map view: the plan and 3D drawing of the open project. It sets up the scene tree
// with the map's colour map, the work area for transient markers and the heads-up layer, and runs the
// redraw protocol every tool uses: NDCView::UpdateDisplay draws only when the application is ready and
// no other redraw holds the update mutex.
#include "platform/framework/CString.h"
#include "program/drawing/HBaseView.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CDC;
class CFont;
class CgPoint;
class CWnd;
class HSelectionSet;
class NDCModel;
class Object;
class Pnt;
struct TextItem;

class NDCView : public HBaseView {
public:
    NDCView(NDCModel* model, const char* alias, const char* driverType, const char* instanceName, HWND window,
            const float* colourMap = nullptr);
    ~NDCView() override;

    int Init() override;
    // Removes the work area's transient contents and rebuilds its layers.
    void ResetOverlays();
    void ResetWorkArea();

    // The update entry point of the whole program; bit 0 of flags also rebuilds the scale bar.
    void UpdateDisplay(int flags);
    // Marks the key's segment (the whole tree for 0) for a full redraw, then updates.
    void RedrawEverything(plg::Key key);
    // Redraws texts and geometry of the whole view.
    void RefreshAll();

    // Camera and navigation. Project coordinates in, model (local) coordinates on the scene.
    void FitWorld(plg::Point* centre = nullptr) override;
    void ZoomExtents(plg::Key key);
    void ZoomToPoints(const Pnt& a, const Pnt& b, double margin);
    // 1 when zooming in was refused at the zoom limit.
    int ZoomStep(int direction, plg::Key key = 0);
    void PanStep(int dx, int dy, plg::Key key = 0);
    void OrbitStep(int theta, int phi);
    void PanToPoint(const Pnt& point, int marker);
    void PanToCgPoint(CgPoint* point, int marker);
    void SetViewWindow(double x1, double x2, double y1, double y2, plg::Key key = 0, double margin = 0,
                       int stretched = 0);
    int IsAtZoomLimit();
    void GetCameraState(float& width, float& height, plg::Point& target);
    void GetCamera(plg::Point& position, plg::Point& target, float& width, float& height);
    void SetCamera(const plg::Point& position, const plg::Point& target, float width, float height);
    using HBaseView::SetCamera;
    void SetStandardView(int mode);
    // label null: the remembered label or the angle's; "" forgets the remembered one.
    void SetMapRotation(double degrees, const wchar_t* label);
    void RefreshRotation() { SetMapRotation(mapRotation_, nullptr); }
    double GetMapRotation() const { return mapRotation_; }
    const CString& GetNorthArrowLabel() const { return northLabel_; }
    void SetPerspectiveFromPoints(const Pnt* a, const Pnt* b, const Pnt* c, double height);
    plg::Key IncludeInWorkArea(plg::Key segment);
    void SetVerticalGrid(const Pnt& p1, const Pnt& p2, double height);
    // The north arrow in the heads-up layer's top right corner, and its label.
    void DrawNorthArrow(const CString& label);

    // Overlays. Mode 0 keeps the text as the remembered instruction; mode 1 shows the remembered one
    // for an empty text.
    void SetPromptText(const wchar_t* text, int mode);
    const CString& GetPromptText() const { return promptText_; }
    COLORREF GetPromptColour() const { return promptColour_; }
    // Mode 0 new data, 1 redraw from the stored values; 1 when it drew.
    int DrawArrow(int mode, double northing, double easting, double elevation, double speed, double heading);
    void RefreshArrow() { DrawArrow(1, 0, 0, 0, 0, 0); }
    int ClearArrow();
    void UpdateArrowFromInstrument(double northing, double easting, double elevation, double speed,
                                   double heading);
    void UpdateArrowFromGnss(double northing, double easting, double elevation, double speed, double heading);
    int GetArrowPosition(double& northing, double& easting) const;
    void SetArrowForce(int on) { arrowForce_ = on; }
    int OnInstrumentTypeChanged();
    void DrawScaleBar(CString& label, float& centreX);
    const CString& GetScaleLabel() const { return scaleLabel_; }
    void ClearHud();
    // The bold Tahoma of the text overlays, made on first use: 10 points, 8 in the compact display.
    CFont* GetOverlayFont();
    // The text passes over the finished picture, on the map window's context.
    void DrawPromptText(CDC& dc, const RECT& client);
    void DrawScaleLabel(CDC& dc, const RECT& client);
    void DrawNorthLabel(CDC& dc, const RECT& client);
    void DrawMemoryStatus(CDC& dc, const RECT& client);
    // The scale bar's step and decimals for s world units: the bar is floor(s / step) steps long.
    static void ScaleBarStep(double s, double& step, int& decimals);
    // The window's width over its height, 1 when the driver does not say.
    float WindowAspect() const;

    // The object of the nearest segment above the key that holds one.
    Object* GetOwnerObject(plg::Key key) const;
    // The item the last pick resolved to, which the map's pick operators keep.
    plg::Key GetLastPickedKey() const { return lastPickedKey_; }
    void SetLastPickedKey(plg::Key key) { lastPickedKey_ = key; }

    // A second engine window drawn into the control's window (the editors' map previews); its key.
    static plg::Key CreatePreviewWindow(CWnd* control, plg::WindowOutput* output);
    // The texts the engine last drew in the window (window pixels), as the layout check reads them.
    static std::vector<TextItem> DrawnTextItems(plg::Key window);

    // The map window's stylus, mouse and wheel messages as framework events for the operator.
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void SetMarkersSelectable(int on);
    void SetLinesSelectable(int on);
    // Deletes the current operator and installs the new one (none for null).
    void SetCurrentOperator(HBaseOperator* op);
    void SetOperatorCode(int code) { operatorCode_ = code; }
    int GetOperatorCode() const { return operatorCode_; }
    void SelectItem(plg::Key item);
    // The program object the model stored with the segment that owns the item.
    void* GetObjectForKey(plg::Key key) const;
    // Mouse-message key flags to the framework's event flags.
    static unsigned MapMouseFlags(unsigned flags);
    // The driver's pick radius for a radius in pixels: brought below 1 by tenths, plus a half.
    static double SelectionProximity(double pixels);
    // With atRoot 1 on "/", else on the open segment.
    void SetColorMap(int atRoot);
    // Engine errors: one line each to the map's trace file, never a box.
    static void GraphicsErrorHandler(int category, int code, int severity, int messageCount,
                                     const char* const* messages, int stackCount, const char* const* stack);

    // release 1: every layer shows its own colours; 0 (with apply 1): the project draws in grey.
    void SetColorLock(int release, int apply);
    int IsColorLockReleased() const { return colourLockReleased_; }
    void SetSectionMode(int on) { sectionMode_ = on; }
    int GetSectionMode() const { return sectionMode_; }

    // 1 dark map, 2 white background.
    void SetMapColourMode(int mode) { mapColourMode_ = mode == 2 ? 2 : 1; }
    int GetMapColourMode() const { return mapColourMode_; }
    int BackgroundIndex() const { return mapColourMode_ == 2 ? 255 : 0; }
    int ForegroundIndex() const { return mapColourMode_ == 2 ? 0 : 255; }

    plg::Key GetWorkAreaKey() const { return workAreaKey_; }
    plg::Key GetHudKey() const { return hudKey_; }
    plg::Key GetOrientationKey() const { return orientationKey_; }
    plg::Key GetTargetKey() const { return targetKey_; }
    plg::Key GetSectionKey() const { return sectionKey_; }
    NDCModel* GetNDCModel() const;
    // Tests and the benchmark hold the mutex to see a busy redraw.
    std::timed_mutex& UpdateMutex() { return updateMutex_; }

private:
    void PerformUpdate(int flags);
    void drawTextPasses();
    void setViewOptions();
    void setSceneOptions();
    void makeHud();
    void removeModelRenderingOptions();

    plg::Point ModelPoint(const Pnt& p) const;
    plg::Camera SceneCamera() const;
    void SetSceneCamera(const plg::Camera& camera);

    double mapRotation_ = 0;
    CString rotationLabel_;
    CString northLabel_;
    plg::Point gridPoints_[2];
    plg::Key gridKey_ = 0;
    plg::Key lastPickedKey_ = 0;
    std::unique_ptr<CFont> overlayFont_;
    CString promptText_;
    CString rememberedPrompt_;
    COLORREF promptColour_ = 0xFF0000;
    CString scaleLabel_;
    float scaleCentreX_ = 0;
    int arrowShown_ = 0;
    int arrowForce_ = 0;
    double arrow_[5] = {0, 0, 0, 0, 0};
    double lastDrawn_[4] = {0, 0, 0, 0};
    double lastInstrument_[3] = {0, 0, 0};
    double lastGnss_[3] = {0, 0, 0};
    int operatorCode_ = 0;
    int colourLockReleased_ = 1;
    int viewInitialised_ = 0;
    int sectionMode_ = 0;
    int mapColourMode_ = 1;
    plg::Key workAreaKey_ = 0;
    plg::Key hudKey_ = 0;
    plg::Key orientationKey_ = 0;
    plg::Key targetKey_ = 0;
    plg::Key sectionKey_ = 0;
    std::timed_mutex updateMutex_;
    // The thread inside PerformUpdate: an update asked for from within one is dropped, not waited for.
    std::atomic<std::thread::id> updating_{};
};
