#pragma once
// A view of a model in a window of the framework: the driver window segment with the scene (which
// includes the model) and a construction segment in window coordinates, the operator that stylus
// events go to, the selection set, the listeners, and the drawing of the picture into the window.
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/WindowTypes.h"
#include "program/drawing/HEventListenerManager.h"
#include "program/drawing/HMouseListener.h"
#include "program/drawing/HObjectManipulationListener.h"
#include "program/drawing/HUpdateListener.h"
#include "program/drawing/HWindowFrame.h"

#include <string>

class CDC;
class HBaseModel;
class HBaseOperator;
class HSelectionSet;

class HBaseView : public HUpdateListener,
                  public HMouseListener,
                  public HObjectManipulationListener,
                  public plg::WindowOutput {
public:
    enum AxisMode { AxisOff = 0, AxisOn = 1 };
    enum ProjMode { ProjPerspective = 1, ProjOrthographic = 2 };
    enum Handedness { HandednessLeft = 0, HandednessRight = 1 };

    // colourMap: 256 red, green, blue triples (0..1) for the window segment, or null.
    HBaseView(HBaseModel* model, const char* alias, const char* driverType, const char* instanceName,
              HWND window, const float* colourMap = nullptr);
    ~HBaseView() override;
    HBaseView(const HBaseView&) = delete;
    HBaseView& operator=(const HBaseView&) = delete;

    // Creates the view, scene and construction segments; 1 when done.
    virtual int Init();
    virtual void FitWorld(plg::Point* centre = nullptr);
    virtual void Update();
    virtual void ForceUpdate();
    virtual void SetRenderMode(int mode) { renderMode_ = mode; }
    virtual void SetCamera(const plg::Camera& camera);
    virtual void CameraPositionChanged(bool emitMessage = true, bool smoothTransition = false);
    virtual int OnMouseWheel(HEventInfo& event) override;

    // Gives the event to the mouse listeners and, unless one takes it, to the operator.
    int HandleEvent(HEventInfo& event);
    // The operator that events go to; the view deletes the one installed when the view goes.
    void SetOperator(HBaseOperator* op) { operator_ = op; }
    HBaseOperator* GetOperator() const { return operator_; }
    void SetAxisMode(int mode) { axisMode_ = mode; }
    int GetAxisMode() const { return axisMode_; }
    void SetViewMode(int mode, bool force = false) { viewMode_ = mode; }
    int GetViewMode() const { return viewMode_; }
    void SetProjMode(ProjMode mode);
    ProjMode GetProjMode() const { return projMode_; }
    Handedness GetHandedness() const;
    void EmitDeSelectAllMessage();
    void EmitSelectMessage(plg::Key key);
    // Paints the last picture into a window context (WM_PAINT).
    void DrawFrame(CDC* dc);

    plg::Key GetViewKey() const { return viewKey_; }
    plg::Key GetWindowKey() const { return viewKey_; }
    plg::Key GetSceneKey() const { return sceneKey_; }
    plg::Key GetConstructionKey() const { return constructionKey_; }
    plg::Key GetOverlayKey() const { return constructionKey_; }
    HBaseModel* GetModel() const { return model_; }
    HWND GetHWND() const { return window_; }
    HSelectionSet* GetSelectionSet() const { return selection_; }
    // The view deletes the set it holds when it goes.
    void SetSelectionSet(HSelectionSet* set);
    bool GetSmoothTransition() const { return smooth_; }
    void SetSmoothTransition(bool on) { smooth_ = on; }
    bool GetSelectionInProgress() const { return selecting_; }
    void SetSelectionInProgress(bool on) { selecting_ = on; }
    HEventListenerManager& GetMouseListeners() { return mouseListeners_; }
    HEventListenerManager& GetUpdateListeners() { return updateListeners_; }
    HEventListenerManager& GetObjectManipulationListeners() { return objectListeners_; }

    // The engine's window output: the picture goes into a frame the size of the window's client area.
    plg::PixelBuffer BeginDraw() override;
    void EndDraw() override;

protected:
    HBaseModel* model_;
    std::string alias_;
    std::string driver_;
    std::string instance_;
    HWND window_;
    std::vector<float> colourMap_;
    plg::Key viewKey_ = 0;
    plg::Key sceneKey_ = 0;
    plg::Key constructionKey_ = 0;
    HBaseOperator* operator_ = nullptr;
    HSelectionSet* selection_ = nullptr;
    int axisMode_ = AxisOn;
    int viewMode_ = 1;
    int renderMode_ = 0;
    ProjMode projMode_ = ProjOrthographic;
    bool smooth_ = false;
    bool selecting_ = false;
    HEventListenerManager mouseListeners_;
    HEventListenerManager updateListeners_;
    HEventListenerManager objectListeners_;

private:
    void ClientSize(int& width, int& height) const;
    HWindowFrame frame_;
};
