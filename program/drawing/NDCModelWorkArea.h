#pragma once
// Opens the view's scene, "workarea" and a layer path under it (created as needed) for one scope, and
// closes exactly what it opened.
#include "program/drawing/NDCModel.h"

#include <string>

class NDCModelWorkArea {
public:
    NDCModelWorkArea(const NDCModel& model, const std::string& layerPath) {
        openWorkArea(model);
        layer_ = plg::OpenSegment(layerPath);
    }
    // Moves a layer of the work area to the end of the drawing order.
    static void BringToFront(const NDCModel& model, const std::string& layer) {
        openWorkArea(model);
        plg::BringToFront(layer);
        plg::CloseSegment();
        plg::CloseSegment();
    }
    ~NDCModelWorkArea() {
        plg::CloseSegment();
        plg::CloseSegment();
        plg::CloseSegment();
    }
    NDCModelWorkArea(const NDCModelWorkArea&) = delete;
    NDCModelWorkArea& operator=(const NDCModelWorkArea&) = delete;
    plg::Key Layer() const { return layer_; }

private:
    // Without a view the layers live in a scene of their own, so drawing never fails.
    static void openWorkArea(const NDCModel& model) {
        if (model.GetSceneKey())
            plg::OpenSegmentByKey(model.GetSceneKey());
        else
            plg::OpenSegment("?include library/map scene");
        plg::OpenSegment("workarea");
    }
    plg::Key layer_ = 0;
};
