#pragma once
// The application's map: the model, made with the application, the drawing accesses of the shared
// library and the project model that it installs, and the view, made when the main view's window is
// first shown. Installed as the application's map services for its life.
#include "platform/framework/WindowTypes.h"
#include "program/drawing/CMapServices.h"

#include <memory>
#include <vector>

class CHoopsAccess;
class CMapSegmentAccess;
class CNDCUpdateLock;
class CQVBaseApp;

class NDCMap : public CMapServices {
public:
    // colourScheme: 1 dark map, 2 white background.
    NDCMap(CQVBaseApp& app, int colourScheme);
    ~NDCMap() override;
    NDCMap(const NDCMap&) = delete;
    NDCMap& operator=(const NDCMap&) = delete;

    // Creates and initialises the view over the window once; later calls return the same view.
    NDCView* CreateView(HWND window);

    int HasMapView() override { return view_ ? 1 : 0; }
    void Redraw() override;
    NDCModel* GetMapModel() override { return model_.get(); }
    NDCView* GetMapView() override { return view_.get(); }
    CWnd* GetMapWindow() override;
    void BeginRedrawHold() override;
    void EndRedrawHold() override;

private:
    CQVBaseApp& app_;
    std::unique_ptr<NDCModel> model_;
    std::unique_ptr<CHoopsAccess> access_;
    std::unique_ptr<CMapSegmentAccess> segments_;
    std::unique_ptr<NDCView> view_;
    std::vector<std::unique_ptr<CNDCUpdateLock>> holds_;
};
