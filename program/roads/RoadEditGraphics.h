#pragma once
// The map model's layers the road editors draw into: the work area's "alignment" layer and its
// "selected" sub-layer. Each opens on construction (nothing when there is no map model) and closes
// with the object. The editors' map marks and preview framing go through RoadPreviewServices, which the
// tests replace with a recording one.
#include "outside/plgraphics/Graphics.h"

#include <functional>
#include <memory>

class CNDCControl;
class NDCModelWorkArea;
class Pnt;

namespace roadedit {

class AlignmentLayer {
public:
    // selected: also opens the "selected" sub-layer.
    explicit AlignmentLayer(bool selected);
    ~AlignmentLayer();
    AlignmentLayer(const AlignmentLayer&) = delete;
    AlignmentLayer& operator=(const AlignmentLayer&) = delete;
    bool IsOpen() const { return layer_ != nullptr; }

private:
    std::unique_ptr<NDCModelWorkArea> layer_;
    bool selected_;
};

// The colour index of the element an editor is working on.
constexpr int kSelectedColour = 1;

// The "selected" sub-layer emptied and, with a draw function, drawn again by it in the selected
// colour: the map preview of the element an editor works on.
void DrawSelected(const std::function<void()>& draw);

// The preview's scene becomes the map's: its model and its work area (where the current alignment
// is drawn), seen through the map view's camera, so that it opens on what the map shows.
void ShowMapIn(CNDCControl& preview);

// Bitmaps and marker kinds of the element editors' marks.
enum MarkerKind : int { kStartMarker = 7, kEndMarker = 8, kCurveStartMarker = 9, kCurveEndMarker = 10 };
enum MarkerBitmap : int { kStartBitmap = 3176, kEndBitmap = 3177, kCurveBitmap = 3175 };

class RoadPreviewServices {
public:
    virtual ~RoadPreviewServices() = default;
    static RoadPreviewServices& Current();
    // Null puts the map back; the caller keeps ownership.
    static void Install(RoadPreviewServices* preview);

    virtual void ClearMarkers(int kind);
    // point in grid metres (easting, northing).
    virtual void InsertMarker(const Pnt& point, int bitmap, int kind);
    // Frames a dialog's preview on the rectangle (offsets and heights in metres) and redraws it.
    virtual void ViewWindow(CNDCControl& preview, double left, double bottom, double right, double top);
    virtual void UpdateMap();
};

} // namespace roadedit
