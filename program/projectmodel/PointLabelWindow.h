#pragma once
// The map window a point group paints its labels on after a redraw: its size, the world window it
// shows, world to pixel conversion and text output in the map's text colour.
#include "platform/framework/CString.h"

struct PointLabelSettings {
    int showId = 1;
    int showCode = 0;
    int showElevation = 0;
    int densityLimit = 1;
};

class PointLabelWindow {
public:
    virtual ~PointLabelWindow() = default;
    // Client width times height in pixels.
    virtual float GetArea() = 0;
    // The world rectangle the window shows (x easting, y northing in model units).
    virtual void GetWorldWindow(double* minX, double* minY, double* maxX, double* maxY) = 0;
    // The model position of a grid position.
    virtual void ToModel(double east, double north, double elevation, double* x, double* y, double* z) = 0;
    virtual void WorldToPixel(double x, double y, double z, int* px, int* py) = 0;
    virtual int TextWidth(const CString& text) = 0;
    virtual void DrawText(int x, int y, const CString& text) = 0;
    // A label of the point at pixel (px, py), its place at (x, y); a window that keeps labels apart
    // may take another place beside the point when that one is taken.
    virtual void DrawLabel(int px, int py, int x, int y, const CString& text) { DrawText(x, y, text); }
    // The label settings and the label font's height in pixels.
    virtual PointLabelSettings GetSettings() = 0;
    virtual int GetFontHeight() = 0;
    // 1 while the 3D orbit tool's projection is on.
    virtual int GetProjectionMode() { return 0; }
    // A length in pixels at the display's scale, across and down.
    virtual int ScaleX(int value) { return value; }
    virtual int ScaleY(int value) { return value; }
};
