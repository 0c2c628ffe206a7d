#pragma once
// The keys the user has picked in a view, in the order picked, with the colours and sizes picked
// geometry is shown with.
#include "outside/plgraphics/Graphics.h"

#include <vector>

class HBaseView;

class HSelectionSet {
public:
    struct Rgb {
        float r = 0;
        float g = 0;
        float b = 0;
    };

    explicit HSelectionSet(HBaseView* view) : view_(view) {}
    virtual ~HSelectionSet() = default;

    virtual void Init();
    int GetSize() const { return static_cast<int>(keys_.size()); }
    // 0 outside the set.
    plg::Key GetAt(int index) const;
    bool IsSelected(plg::Key key) const;
    // Adds a valid key that is not yet in the set and tells the view's listeners.
    virtual void Select(plg::Key key);
    virtual void DeSelectAll();

    void SetHighlightFaceColor(Rgb c) { faceColor_ = c; }
    void SetHighlightLineColor(Rgb c) { lineColor_ = c; }
    void SetHighlightMarkerColor(Rgb c) { markerColor_ = c; }
    void SetHighlightLineWeight(float w) { lineWeight_ = w; }
    void SetHighlightMarkerSize(float s) { markerSize_ = s; }
    Rgb GetHighlightFaceColor() const { return faceColor_; }
    Rgb GetHighlightLineColor() const { return lineColor_; }
    Rgb GetHighlightMarkerColor() const { return markerColor_; }
    float GetHighlightLineWeight() const { return lineWeight_; }
    float GetHighlightMarkerSize() const { return markerSize_; }

private:
    HBaseView* view_;
    std::vector<plg::Key> keys_;
    Rgb faceColor_{1, 0, 0};
    Rgb lineColor_{1, 0, 0};
    Rgb markerColor_{1, 0, 0};
    float lineWeight_ = 1;
    float markerSize_ = 1;
};
