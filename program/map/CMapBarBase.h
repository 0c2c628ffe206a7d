#pragma once
// What the map's tool bars share: the common tool bar scaling (on a high-resolution screen the
// bar grows by the display scale and takes an 8-point Tahoma), the bar face, and the layout that
// runs at the first paint after a start or a resize.
#include "shared-library/appbase/CXGToolbar.h"

class CMapBarBase : public CXGToolbar {
public:
    CMapBarBase();

protected:
    void ApplyScaling() override;
    // Places the controls for the client rectangle; runs while the layout is pending.
    virtual void Layout(const CRect& client) {}
    // Whether the layout may run now (the bar set itself up).
    virtual bool CanLayout() const { return GetInitialized() == 1; }
    // A 96-dpi size scaled for the screen.
    static int Scaled(int pixels);
    void MoveControl(UINT id, int x, int y, int width, int height);
    void ShowControl(UINT id, bool show);

private:
    void paint();
};
