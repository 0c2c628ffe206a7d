// The camera calls: each works on the open segment's own camera, which starts as the one in force.
#include "outside/plgraphics/Engine.h"
#include "outside/plgraphics/Traversal.h"
#include "outside/plgraphics/View.h"

#include <cmath>
#include <numbers>

namespace plg {

namespace {

bool Finite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The edit runs on a copy and is stored only when it answers true, so a callback that fails
// halfway leaves the segment as it was. A segment with no camera of its own starts from the net
// one, and the first successful edit gives it its own.
template <typename F> void Change(F&& change) {
    Segment* s = Engine::Get().Open();
    if (!s) {
        Error(kErrorSegment, 5, "no open segment");
        return;
    }
    Camera camera = s->camera.value_or(NetCamera(*s));
    if (!change(camera)) return;
    s->camera = camera;
    Engine::Get().Changed(s);
}

// Case is ignored, and out is written only for a known name.
bool ParseProjection(std::string_view text, plg::Projection& out) {
    const std::string p = Lower(text);
    if (p == "orthographic")
        out = Projection::Orthographic;
    else if (p == "perspective")
        out = Projection::Perspective;
    else if (p == "stretched")
        out = Projection::Stretched;
    else {
        Error(kErrorOption, 2, "unknown projection");
        return false;
    }
    return true;
}

// Rotates v about the unit axis by the angle (Rodrigues).
Point Rotate(Point v, Point axis, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // The axis must have length 1, or the result is scaled as well as turned. Turning (1, 0, 0) by
    // 90 degrees about (0, 0, 1) leaves only the cross product term and gives (0, 1, 0).
    return Add(Add(Scale(v, c), Scale(ComputeCrossProduct(axis, v), s)), Scale(axis, Dot(axis, v) * (1 - c)));
}

} // namespace

void SetCameraPosition(Point p) {
    // The comma expression assigns after the test has passed and then yields true, which Change
    // needs in order to store the copy.
    Change([&](Camera& c) { return Finite(p) && (c.position = p, true); });
}

void SetCameraTarget(Point p) {
    Change([&](Camera& c) { return Finite(p) && (c.target = p, true); });
}

void SetCameraUpVector(Point p) {
    // A zero vector gives no direction and is refused; other lengths are stored unnormalized.
    Change([&](Camera& c) { return Finite(p) && ComputeVectorLength(p) > 0 && (c.up = p, true); });
}

void SetCameraField(float width, float height) {
    Change([&](Camera& c) {
        // Written as !(width > 0) so that NaN is refused too.
        if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
            Error(kErrorGeometry, 9, "camera field must be positive");
            return false;
        }
        c.width = width;
        c.height = height;
        return true;
    });
}

void SetCameraProjection(std::string_view projection) {
    Change([&](Camera& c) { return ParseProjection(projection, c.projection); });
}

void SetCameraByVolume(std::string_view projection, float xmin, float xmax, float ymin, float ymax) {
    Change([&](Camera& c) {
        if (!(xmax > xmin) || !(ymax > ymin) || !ParseProjection(projection, c.projection)) return false;
        const float cx = (xmin + xmax) / 2;
        const float cy = (ymin + ymax) / 2;
        c.target = {cx, cy, 0};
        // For x from 0 to 10 and y from 0 to 4 the target is (5, 2, 0), the eye (5, 2, -5) and the
        // field 10 by 4.
        c.position = {cx, cy, -5};
        c.up = {0, 1, 0};
        c.width = xmax - xmin;
        c.height = ymax - ymin;
        return true;
    });
}

void SetCamera(const Camera& camera) {
    Change([&](Camera& c) {
        if (!Finite(camera.position) || !Finite(camera.target) || !(camera.width > 0) ||
            !(camera.height > 0)) {
            Error(kErrorGeometry, 9, "bad camera");
            return false;
        }
        c = camera;
        return true;
    });
}

bool ShowCamera(Camera& camera) {
    Segment* s = Engine::Get().Open();
    // An inherited camera does not count here; ShowNetCamera answers with that one.
    if (!s || !s->camera) return false;
    camera = *s->camera;
    return true;
}

Camera ShowNetCamera() {
    Segment* s = Engine::Get().Open();
    return s ? NetCamera(*s) : Camera();
}

void OrbitCamera(float theta, float phi) {
    Change([&](Camera& c) {
        const View view(c, true, 1, 1);
        const Point up = view.Up();
        // The offset from the target turns about up first, then about the right axis carried along
        // by that turn. Rotation keeps its length, so the distance to the target stays the same.
        Point eye = Rotate(Sub(c.position, c.target), up, -theta);
        const Point right = Rotate(view.Right(), up, -theta);
        eye = Rotate(eye, right, phi);
        c.up = Rotate(up, right, phi);
        c.position = Add(c.target, eye);
        return true;
    });
}

void RollCamera(float degrees) {
    Change([&](Camera& c) {
        // Normalized because Rotate needs a unit axis. Eye and target stay put.
        const Point forward = ComputeNormalizedVector(Sub(c.target, c.position));
        c.up = Rotate(c.up, forward, degrees);
        return true;
    });
}

void ZoomCamera(float factor) {
    Change([&](Camera& c) {
        if (!(factor > 0) || !std::isfinite(factor)) {
            Error(kErrorGeometry, 9, "zoom factor must be positive");
            return false;
        }
        // A factor of 2 turns a 10 by 4 field into 5 by 2, which shows things twice as large
        // without moving the eye.
        c.width /= factor;
        c.height /= factor;
        return true;
    });
}

} // namespace plg
