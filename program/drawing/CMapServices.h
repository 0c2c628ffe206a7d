#pragma once
// The graphics database, map model, view and redraw hold as the application and the tools reach
// them. The defaults stand for no map: nothing to draw.
class CWnd;
class NDCModel;
class NDCView;

class CMapServices {
public:
    virtual ~CMapServices() = default;
    static CMapServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CMapServices* services);

    virtual int HasMapView() { return 0; }
    virtual void Redraw() {}
    virtual NDCModel* GetMapModel() { return nullptr; }
    virtual NDCView* GetMapView() { return nullptr; }
    // The map view's window, null when there is none.
    virtual CWnd* GetMapWindow() { return nullptr; }
    // Holds back map redraws until the matching end; the last end redraws once.
    virtual void BeginRedrawHold() {}
    virtual void EndRedrawHold() {}
};
