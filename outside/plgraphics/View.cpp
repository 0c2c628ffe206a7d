#include "outside/plgraphics/View.h"

#include "outside/plgraphics/Attributes.h"

#include <algorithm>
#include <cmath>

namespace plg {

Point Add(Point a, Point b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Point Sub(Point a, Point b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Point Scale(Point a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
float Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

View::View(const Camera& camera, bool leftHanded, int width, int height)
    : camera_(camera), width_(std::max(width, 1)), height_(std::max(height, 1)) {
    Point forward = Sub(camera.target, camera.position);
    distance_ = ComputeVectorLength(forward);
    if (distance_ < 1e-12f) {
        forward = {0, 0, 1};
        distance_ = 1;
    }
    forward_ = Scale(forward, 1 / distance_);
    Point right =
        leftHanded ? ComputeCrossProduct(camera.up, forward_) : ComputeCrossProduct(forward_, camera.up);
    if (ComputeVectorLength(right) < 1e-12f) right = {1, 0, 0};
    right_ = ComputeNormalizedVector(right);
    up_ = leftHanded ? ComputeCrossProduct(forward_, right_) : ComputeCrossProduct(right_, forward_);
    const float fw = std::max(camera.width, 1e-12f);
    const float fh = std::max(camera.height, 1e-12f);
    halfWidth_ = fw / 2;
    halfHeight_ = fh / 2;
    if (camera.projection == Projection::Stretched) return;
    // The field stays whole; the window's longer side shows more.
    const float windowAspect = float(width_) / float(height_);
    if (windowAspect > fw / fh)
        halfWidth_ = halfHeight_ * windowAspect;
    else
        halfHeight_ = halfWidth_ / windowAspect;
}

bool View::ToWindow(Point world, Point& window) const {
    const Point d = Sub(world, camera_.position);
    const float depth = Dot(d, forward_);
    float x = Dot(d, right_);
    float y = Dot(d, up_);
    if (Perspective()) {
        if (depth <= distance_ * 1e-4f) return false;
        x *= distance_ / depth;
        y *= distance_ / depth;
    }
    window = {x / halfWidth_, y / halfHeight_, depth - distance_};
    return true;
}

Point View::FromWindow(Point window) const {
    const float depth = distance_ + window.z;
    const float s = Perspective() ? depth / distance_ : 1;
    return Add(Add(camera_.position, Scale(forward_, depth)),
               Add(Scale(right_, window.x * halfWidth_ * s), Scale(up_, window.y * halfHeight_ * s)));
}

Point View::WindowToPixels(Point w) const {
    return {(w.x + 1) * 0.5f * width_, (1 - w.y) * 0.5f * height_, w.z};
}

Point View::PixelsToWindow(Point p) const {
    return {2 * p.x / width_ - 1, 1 - 2 * p.y / height_, p.z};
}

bool View::ToPixels(Point world, Point& pixels) const {
    Point w;
    if (!ToWindow(world, w)) return false;
    pixels = WindowToPixels(w);
    return true;
}

bool View::ToDeviceMap(const Matrix& object, DeviceMap& map) const {
    if (Perspective()) return false;
    map = DeviceMap();
    // Pixels as rows over the world point: x along right, y down the up vector, z along forward.
    const double sx = 0.5 * width_ / halfWidth_;
    const double sy = 0.5 * height_ / halfHeight_;
    const Point axes[3] = {right_, up_, forward_};
    const double scale[3] = {sx, -sy, 1};
    const double offset[3] = {0.5 * width_, 0.5 * height_, -distance_};
    for (int r = 0; r < 3; ++r) {
        const double a[3] = {axes[r].x * scale[r], axes[r].y * scale[r], axes[r].z * scale[r]};
        const Point& c = camera_.position;
        map.m[r][3] = offset[r] - (a[0] * c.x + a[1] * c.y + a[2] * c.z);
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 3; ++i)
                map.m[r][j] += a[i] * object.m[i * 4 + j];
    }
    return true;
}

} // namespace plg
