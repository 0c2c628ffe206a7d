#pragma once
// The raw file editor's map preview: a second, right-handed view of the project's map in the
// editor's placeholder control. It shows the map model and the map's work area, where the record's
// marker, its construction lines and the set-up are drawn, with a camera of its own; it draws only
// through the map's update, so the preview and the map are never drawn at once.
#include <memory>

class CNDCControl;
class CWnd;
class Pnt;

class AppRawPreview {
public:
    // Marker kind and construction-line sub-layer of the editor's drawing.
    static constexpr int kMarkerKind = 6;
    static constexpr int kSublayer = 98;

    AppRawPreview();
    ~AppRawPreview();
    AppRawPreview(const AppRawPreview&) = delete;
    AppRawPreview& operator=(const AppRawPreview&) = delete;

    // Takes over the placeholder control; nothing without a map view.
    void Open(CWnd* placeholder);
    void Clear();
    void DrawOrientation(const Pnt& station, const Pnt& backsight);
    void InsertMarker(const Pnt& point, int bitmap);
    // Style 3 solid, 1 dashed; each in a colour of its own.
    void DrawConstructionLine(const Pnt& from, const Pnt& to, int style);
    // Centres the preview's camera on the point, keeping its field.
    void PanToPoint(const Pnt& point);
    void Update();

    // The preview control, null until opened.
    CNDCControl* GetControl() const { return control_.get(); }

private:
    void release();

    std::unique_ptr<CNDCControl> control_;
};
