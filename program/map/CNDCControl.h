#pragma once
// A small second map inside an editor dialog: the dialog fills its scene, the user drags to pan it,
// and a double tap leaves the dialog for the full map.
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CStatic.h"
#include "program/drawing/HWindowFrame.h"

class CNDCControl : public CStatic, public plg::WindowOutput {
public:
    CNDCControl();
    ~CNDCControl() override;

    plg::Key GetWindowKey() const { return windowKey_; }
    int IsCreated() const { return created_; }
    void EnablePanning(int on) { panning_ = on; }
    // The same framing as the map's view window; "stretched" only for stretched exactly 1.
    void SetViewWindow(double x1, double x2, double y1, double y2, double margin, int stretched);
    void SetPhysicalSize();
    int CenterOn(double x, double y);
    void Redraw();

    // Nothing reaches the screen while the control is hidden (its dialog closed).
    plg::PixelBuffer BeginDraw() override;
    void EndDraw() override;

protected:
    void PreSubclassWindow() override;

private:
    void attach();
    void mapMessages();
    void deleteWindowSegment();
    int isShown() const;
    plg::Point toWorld(LPARAM lp) const;

    plg::Key windowKey_ = 0;
    int created_ = 0;
    int dragging_ = 0;
    int panning_ = 1;
    bool dragStartSet_ = false;
    plg::Point dragStart_;
    HWindowFrame frame_;
};
