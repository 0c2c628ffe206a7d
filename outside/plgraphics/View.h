#pragma once
// A camera looking into a window of a size: world points to "local window" and "local pixels" and back.
#include "outside/plgraphics/Graphics.h"

namespace plg {

struct Matrix;

// Object points to pixels in one affine step, in double so that large local coordinates keep their
// pixel; the same answer as the matrix and then the view, for projections that keep lines straight.
struct DeviceMap {
    double m[3][4] = {};
    Point Apply(Point p) const {
        return {float(m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3]),
                float(m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3]),
                float(m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3])};
    }
};

Point Add(Point a, Point b);
Point Sub(Point a, Point b);
Point Scale(Point a, float s);
float Dot(Point a, Point b);

class View {
public:
    View() = default;
    View(const Camera& camera, bool leftHanded, int width, int height);

    // x, y in -1..1 (y up), z the depth in front of the target plane; false behind a perspective eye.
    bool ToWindow(Point world, Point& window) const;
    Point FromWindow(Point window) const;
    Point WindowToPixels(Point window) const;
    Point PixelsToWindow(Point pixels) const;
    bool ToPixels(Point world, Point& pixels) const;
    // False for a perspective camera, whose points divide by their depth.
    bool ToDeviceMap(const Matrix& object, DeviceMap& map) const;
    bool Perspective() const { return camera_.projection == Projection::Perspective; }
    Point Right() const { return right_; }
    Point Up() const { return up_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    Camera camera_;
    Point right_{1, 0, 0};
    Point up_{0, 1, 0};
    Point forward_{0, 0, 1};
    float distance_ = 5;
    float halfWidth_ = 1;
    float halfHeight_ = 1;
    int width_ = 1;
    int height_ = 1;
};

} // namespace plg
