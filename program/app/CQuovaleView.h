#pragma once
// The view of the project document: the main frame's child window the map is drawn in. It makes
// the map view over its window when first activated and hands it painting and stylus input; it
// carries the map's pick and camera tools, the plan view of the whole project and a history of the
// last ten cameras.
#include "platform/framework/CView.h"
#include "platform/framework/WindowTypes.h"

#include <array>
#include <memory>

class CgPoint;
class HBaseOperator;
class NDCOpCameraPan;
class NDCView;

class CQuovaleView : public CView {
public:
    // Tool modes: what the stylus does, which chooses the cursor.
    static constexpr int kToolZoom = 1;
    static constexpr int kToolZoomWindow = 2;
    static constexpr int kToolPick = 4;
    static constexpr int kToolPan = 6;
    static constexpr int kHistorySize = 10;
    // Map view tool states.
    static constexpr int kStateNone = 0;
    static constexpr int kStateOrbit = 12;

    CQuovaleView();
    ~CQuovaleView() override;
    // The program's one main view, null before it is made.
    static CQuovaleView* Instance();

    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;
    void OnDraw(CDC* dc) override;

    void SetPickOperator(int pickMode);
    void EndCameraTool();
    void OrbitTool(int on);
    void PanTool(int on);
    void ZoomTool(int on);
    void ZoomWindowTool(int on);
    void ShowProject();
    // 1 pushes the current camera, anything else pops the newest.
    void ZoomHistory(int push);
    void SetPickedPoint(CgPoint* point);
    void SetTapPosition(const POINT* position);

    int GetPickMode() const { return pickMode_; }
    int GetToolMode() const { return toolMode_; }
    int GetHistoryIndex() const { return historyIndex_; }
    CgPoint* GetPickedPoint() const { return pickedPoint_; }
    POINT GetTapPosition() const { return tap_; }

private:
    // Camera position x y z, target x y z, field width and height.
    using Camera = std::array<float, 8>;

    NDCView* map() const;
    void mapMessages();
    void createGraphicsView();
    void startCameraTool(HBaseOperator* op, int state, int toolMode, int promptText);
    void paint();
    LRESULT onSetCursor(WPARAM wp, LPARAM lp);
    LRESULT onButton(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT onMouseMove(WPARAM wp, LPARAM lp);
    LRESULT textItems(LPARAM lp) const;
    LRESULT onMiddleButton(UINT msg, WPARAM wp, LPARAM lp);
    int sendToOperator(HBaseOperator* op, UINT msg, WPARAM wp, LPARAM lp);

    POINT tap_{0, 0};
    CgPoint* pickedPoint_ = nullptr;
    int pickMode_ = 1;
    int toolMode_ = 0;
    int historyIndex_ = -1;
    std::array<Camera, kHistorySize> history_{};
    int firstActivation_ = 1;
    int firstShowProject_ = 1;
    int leftDown_ = 0;
    int middleDrag_ = 0;
    std::unique_ptr<NDCOpCameraPan> middleOperator_;
};
