#pragma once
// The map view's window as the point groups' label pass sees it: the world it shows through the
// view's scene, and window text in the map's text colour, which contrasts with the map colour.
#include "outside/plgraphics/Graphics.h"
#include "outside/plgraphics/TextBoxes.h"
#include "platform/framework/CRect.h"
#include "program/projectmodel/PointLabelWindow.h"

#include <memory>
#include <optional>
#include <vector>

// A label as drawn: its text, its box in the map window's client pixels and its character height.
struct MapLabel {
    CString text;
    CRect box;
    int charHeight = 0;
};

class CClientDC;
class CFont;
class CQuovaleApp;
class CWnd;
class NDCMapHookServices;
class NDCModel;
class NDCView;

class CMapLabelWindow : public PointLabelWindow {
public:
    CMapLabelWindow(CQuovaleApp& app, NDCView& view, NDCModel& model, CWnd& window);
    ~CMapLabelWindow() override;

    float GetArea() override;
    void GetWorldWindow(double* minX, double* minY, double* maxX, double* maxY) override;
    void ToModel(double east, double north, double elevation, double* x, double* y, double* z) override;
    void WorldToPixel(double x, double y, double z, int* px, int* py) override;
    int TextWidth(const CString& text) override;
    void DrawText(int x, int y, const CString& text) override;
    // At the given place when it is clear, else at its mirror image across the point, or either
    // on the point's other side (under a label above it, over one below), when one is, and never
    // nearer another labelled point than its own: a label keeps a gap from the labels and the map's own
    // texts placed before it, and off what the map drew (lines, symbols, the scale bar) where a
    // place allows. Where no place is clear, the given one unless another label covers it; else
    // the label is left out.
    void DrawLabel(int px, int py, int x, int y, const CString& text) override;
    PointLabelSettings GetSettings() override;
    int GetFontHeight() override;
    int ScaleX(int value) override;
    int ScaleY(int value) override;
    // The labels of the last pass, in the order drawn; none overlaps another.
    static const std::vector<MapLabel>& DrawnLabels();

private:
    // The pixels of the box and of a gap round it that show something the map drew, but within
    // the point's own symbol about (px, py).
    int drawnPixelsUnder(const CRect& box, int px, int py);
    COLORREF mapBackground();
    bool nearerAnother(const CRect& box, int px, int py) const;
    void place(const CRect& box, const CString& text);

    CQuovaleApp& app_;
    NDCView& view_;
    NDCModel& model_;
    CWnd& window_;
    // The labels' font, the settings' size in points, so that it grows with the screen's density.
    std::unique_ptr<CFont> font_;
    std::unique_ptr<CClientDC> dc_;
    // World to pixels, taken at the pass's first label: the camera holds still through a pass.
    std::optional<plg::CoordinateConversion> toPixels_;
    // The map's own texts and the labels placed so far: a label that would run into one is left out.
    plg::TextBoxes taken_;
    std::optional<COLORREF> background_;
    // The points labelled so far in the pass, client pixels.
    std::vector<POINT> anchors_;
};

// The map redraw's label pass: the project's points over the finished picture.
std::unique_ptr<NDCMapHookServices> MakePointLabelPass(CQuovaleApp& app);
