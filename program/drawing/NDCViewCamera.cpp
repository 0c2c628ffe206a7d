// The camera operations of the map view: fitting, zooming, panning, orbiting, the standard views, the
// map rotation and the 3D view from a point.
#include "platform/framework/CWnd.h"
#include "platform/framework/WindowApi.h"
#include "program/drawing/HUtility.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCText.h"
#include "program/drawing/NDCView.h"
#include "program/drawing/NDCViewServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr UINT kTextNorth = 28265;
constexpr UINT kTextEast = 28266;
constexpr UINT kTextSouth = 28267;
constexpr UINT kTextWest = 28268;

// Smallest camera field, in scene units. IsAtZoomLimit tests for less than this, while ZoomExtents
// and SetPerspectiveFromPoints raise smaller fields to it, so a field of exactly 0.05 can still be
// zoomed in.
constexpr float kZoomLimit = 0.05f;

plg::Point Sub(plg::Point a, plg::Point b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float Horizontal(plg::Point a, plg::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

float Distance(plg::Point a, plg::Point b) {
    return plg::ComputeVectorLength(Sub(a, b));
}

// Keeps a segment out of the scene's bounding cuboid while it is measured: the navigation cube, the
// heads-up layer and the hidden navigation arrow are not part of the project.
class SetAside {
public:
    SetAside(const std::string& path, const char* park)
        : path_(path), park_(std::string("/include library/") + park) {
        // A segment that does not exist is remembered as not moved, and the destructor then
        // renames nothing.
        moved_ = plg::SegmentExists(path_);
        if (moved_) plg::RenameSegment(path_, park_);
    }
    ~SetAside() {
        if (moved_) plg::RenameSegment(park_, path_);
    }

private:
    std::string path_;
    std::string park_;
    bool moved_ = false;
};

} // namespace

float NDCView::WindowAspect() const {
    float aspect = 1.0f;
    const std::string info = plg::ShowDeviceInfo(viewKey_, "window aspect ratio");
    // Unreadable text, zero, negative values and NaN all fall back to 1, so callers may divide by
    // the result.
    if (std::sscanf(info.c_str(), "%f", &aspect) != 1 || !(aspect > 0)) aspect = 1.0f;
    return aspect;
}

plg::Point NDCView::ModelPoint(const Pnt& p) const {
    const NDCModel* model = GetNDCModel();
    if (!model) return {float(p.east), float(p.north), float(p.elev)};
    // The coordinates are made local before narrowing. Floats near 500000 are 0.03125 apart, so
    // 500123.456 would lose its millimetres, while 123.456 from an origin of 500000 keeps them.
    return {float(model->LocalEasting(p.east)), float(model->LocalNorthing(p.north)),
            float(model->LocalElevation(p.elev))};
}

plg::Camera NDCView::SceneCamera() const {
    plg::OpenSegmentByKey(sceneKey_);
    const plg::Camera camera = plg::ShowNetCamera();
    plg::CloseSegment();
    return camera;
}

void NDCView::SetSceneCamera(const plg::Camera& camera) {
    HBaseView::SetCamera(camera);
}

// Fits the camera to the project's bounds and keeps the viewing direction. With nothing to measure
// it returns early, leaving the camera and centre as they were.
void NDCView::FitWorld(plg::Point* centre) {
    if (!sceneKey_) return;
    const float aspect = WindowAspect();
    plg::Point lo, hi;
    bool found;
    {
        // The inner block is there for the destructors: the parked segments are back in place
        // before the camera work starts.
        const std::string scene = plg::ShowSegmentPath(sceneKey_);
        const SetAside navcube(scene + "/navcube", "navcube");
        const SetAside hud(scene + "/hud", "fit hud");
        const SetAside arrow(scene + "/workarea/target", "fit target");
        found = plg::ComputeBoundingCuboid(sceneKey_, lo, hi);
    }
    double minE, minN, maxE, maxN;
    NDCModel* model = GetNDCModel();
    // Layer extents arrive in project coordinates; made local, they can only widen the box found
    // so far.
    if (model && NDCViewServices::Current().GetLayerExtents(minE, minN, maxE, maxN)) {
        const plg::Point a{float(model->LocalEasting(minE)), float(model->LocalNorthing(minN)), 0};
        const plg::Point b{float(model->LocalEasting(maxE)), float(model->LocalNorthing(maxN)), 0};
        // With no geometry the box starts as one corner of the layers, which keeps the former lo
        // and hi out of the minimum and maximum.
        if (!found) lo = hi = a;
        lo = {std::min({lo.x, a.x, b.x}), std::min({lo.y, a.y, b.y}), lo.z};
        hi = {std::max({hi.x, a.x, b.x}), std::max({hi.y, a.y, b.y}), hi.z};
        found = true;
    }
    if (!found) return;
    HUtility::Order(&lo, &hi);
    float mx = 0.05f * (hi.x - lo.x);
    float my = 0.05f * (hi.y - lo.y);
    // Boxes up to 2 units each way get 25 times their size on each side: 1 wide becomes 51, while
    // 100 wide grows only to 110.
    if (hi.x - lo.x <= 2.0f && hi.y - lo.y <= 2.0f) {
        mx *= 500;
        my *= 500;
    }
    lo = {lo.x - mx, lo.y - my, lo.z};
    hi = {hi.x + mx, hi.y + my, hi.z};
    const float d = std::hypot(hi.x - lo.x, hi.y - lo.y);
    const plg::Point c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0};
    plg::Camera camera = SceneCamera();
    const plg::Point eye = Sub(camera.position, camera.target);
    if (d > 0) {
        const plg::Point dir = plg::ComputeNormalizedVector(eye);
        camera.position = {c.x + 2.5f * d * dir.x, c.y + 2.5f * d * dir.y, 2.5f * d * dir.z};
        float width = hi.x - lo.x;
        float height = hi.y - lo.y;
        // The field is stretched to the window's shape: 200 by 50 at aspect 2 becomes 200 by 100.
        // The height is tested first to keep a flat box from dividing by zero.
        if (height <= 0 || width / height > aspect)
            height = width / aspect;
        else
            width = height * aspect;
        camera.width = width;
        camera.height = height;
    } else {
        // A single point: the field stays, the point comes to the middle.
        camera.position = {c.x + eye.x, c.y + eye.y, eye.z};
    }
    camera.target = c;
    SetSceneCamera(camera);
    if (centre) *centre = c;
}

void NDCView::ZoomExtents(plg::Key key) {
    if (!key || plg::ShowKeyStatus(key) != "valid") return;
    const plg::Key owner = plg::ShowKeyType(key) == "segment" ? key : plg::ShowOwner(key);
    plg::Point lo, hi, a, b;
    if (!plg::ComputeBoundingCuboid(key, lo, hi)) return;
    // The box is in the coordinates of the item's segment, so its corners go through world to the
    // scene's. They are ordered again afterwards, since a transformation can swap them.
    if (!plg::ComputeCoordinates(owner, "object", lo, "world", a) ||
        !plg::ComputeCoordinates(owner, "object", hi, "world", b))
        return;
    plg::ComputeCoordinates(sceneKey_, "world", a, "object", lo);
    plg::ComputeCoordinates(sceneKey_, "world", b, "object", hi);
    HUtility::Order(&lo, &hi);
    const plg::Point c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    const float d = plg::ComputeVectorLength(Sub(hi, lo));
    plg::Camera camera = SceneCamera();
    const plg::Point dir = plg::ComputeNormalizedVector(Sub(c, camera.position));
    if (viewMode_ == 2)
        camera.position = {c.x, c.y, c.z + std::fabs(2.5f * dir.z * d)};
    else
        camera.position = {c.x - 2.5f * d * dir.x, c.y - 2.5f * d * dir.y, c.z - 2.5f * d * dir.z};
    camera.target = c;
    // A square field as wide as the box's diagonal: 30 by 40 by 0 gives 50 by 50.
    camera.width = camera.height = std::max(d, kZoomLimit);
    SetSceneCamera(camera);
    UpdateDisplay(0);
}

void NDCView::ZoomToPoints(const Pnt& pa, const Pnt& pb, double margin) {
    if (IsAtZoomLimit()) {
        PanToPoint(pa, 0);
        return;
    }
    plg::Point a = ModelPoint(pa), b = ModelPoint(pb);
    a.z = b.z = 0;
    plg::Point lo = a, hi = b;
    HUtility::Order(&lo, &hi);
    const double d = Horizontal(a, b);
    // The east difference comes first, so the angle runs clockwise from north: a lying due east of
    // b gives 90 degrees.
    const double alpha = std::atan2(double(a.x) - b.x, double(a.y) - b.y) / angles::kRadiansPerDegree;
    const float aspect = WindowAspect();
    plg::Camera camera = SceneCamera();
    const plg::Point dir = plg::ComputeNormalizedVector(Sub(camera.position, camera.target));
    const float l = std::max(Horizontal(hi, lo), 1e-5f);
    const plg::Point middle{(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
    camera.target = middle;
    camera.position = {middle.x + 2.5f * l * dir.x, middle.y + 2.5f * l * dir.y, camera.position.z};
    // Angle between the line and the screen's vertical under the map rotation; its cosine and sine
    // split the distance into height and width. The floors of 1e-5 keep the field above zero for
    // coinciding points.
    const double theta =
        (alpha - (mapRotation_ - NDCViewServices::Current().AzimuthOrigin())) * angles::kRadiansPerDegree;
    const double v = std::max(std::fabs(d * std::cos(theta)), 1e-5);
    const double u = std::max(std::fabs(d * std::sin(theta)), 1e-5);
    // Two points 100 apart across the screen with margin 0.2 give a width of 120 and, at aspect
    // 1.5, a height of 80.
    if (u > v * aspect) {
        camera.width = float(u * (1 + margin));
        camera.height = camera.width / aspect;
    } else {
        camera.height = float(v * (1 + margin));
        camera.width = camera.height * aspect;
    }
    SetSceneCamera(camera);
}

int NDCView::ZoomStep(int direction, plg::Key key) {
    // Only zooming in is stopped, and the test looks at the scene's camera whatever key is given.
    if (direction >= 1 && IsAtZoomLimit()) return 1;
    plg::OpenSegmentByKey(key ? key : sceneKey_);
    // Directions below 1, 0 included, zoom out. The factors are not inverses: a step each way
    // leaves 1.25 * 0.75 = 0.9375, not 1.
    plg::ZoomCamera(direction >= 1 ? 1.25f : 0.75f);
    plg::CloseSegment();
    if (key) return 0;
    CameraPositionChanged(false, false);
    // Bit 0, because the zoom changes the scale that the bar shows.
    UpdateDisplay(1);
    return 0;
}

void NDCView::PanStep(int dx, int dy, plg::Key key) {
    plg::OpenSegmentByKey(key ? key : sceneKey_);
    plg::Camera camera = plg::ShowNetCamera();
    const plg::Point eye = Sub(camera.position, camera.target);
    // One step is a tenth of the field: dx 2 at width 200 moves 40. The target goes to z 0 and the
    // eye keeps its offset from it, so the viewing direction holds.
    camera.target = {camera.target.x + dx * 0.1f * camera.width, camera.target.y + dy * 0.1f * camera.height,
                     0};
    camera.position = {camera.target.x + eye.x, camera.target.y + eye.y, eye.z};
    plg::SetCamera(camera);
    plg::CloseSegment();
    if (!key) CameraPositionChanged(false, false);
    UpdateDisplay(0);
}

void NDCView::OrbitStep(int theta, int phi) {
    plg::OpenSegmentByKey(sceneKey_);
    plg::OrbitCamera(theta * 5.0f, phi * 5.0f);
    plg::CloseSegment();
    CameraPositionChanged(false, false);
    UpdateDisplay(0);
}

void NDCView::PanToPoint(const Pnt& point, int marker) {
    const plg::Point p = ModelPoint(point);
    plg::Camera camera = SceneCamera();
    camera.target = p;
    // The eye is put directly above the point whatever the direction was; the field is kept, so
    // the scale does not change.
    camera.position = {p.x, p.y, p.z + 5 * camera.width};
    SetSceneCamera(camera);
    if (marker) {
        if (NDCModel* model = GetNDCModel()) {
            model->ClearMarkers(0);
            model->InsertPoint(point, 3175, 0, 1, nullptr, 0, 0, 0);
        }
    }
    CameraPositionChanged(false, false);
}

void NDCView::PanToCgPoint(CgPoint* point, int marker) {
    if (!point) return;
    Pnt p;
    point->getPnt(p);
    PanToPoint(p, marker);
}

void NDCView::SetViewWindow(double x1, double x2, double y1, double y2, plg::Key key, double margin,
                            int stretched) {
    plg::OpenSegmentByKey(key ? key : sceneKey_);
    plg::SetCameraTarget({float((x1 + x2) / 2), float((y1 + y2) / 2), 0});
    // The margin counts per side here: 0 to 100 with 0.1 becomes -10 to 110. ZoomToPoints adds its
    // margin once to the whole extent.
    const double mx = (x2 - x1) * margin, my = (y2 - y1) * margin;
    plg::SetCameraByVolume(stretched ? "stretched" : "orthographic", float(x1 - mx), float(x2 + mx),
                           float(y1 - my), float(y2 + my));
    plg::CloseSegment();
}

int NDCView::IsAtZoomLimit() {
    const plg::Camera camera = SceneCamera();
    return camera.width < kZoomLimit || camera.height < kZoomLimit ? 1 : 0;
}

void NDCView::GetCameraState(float& width, float& height, plg::Point& target) {
    const plg::Camera camera = SceneCamera();
    width = camera.width;
    height = camera.height;
    target = camera.target;
    // Back to project coordinates, unlike GetCamera, which answers in the scene's own.
    if (const NDCModel* model = GetNDCModel()) {
        target.x = float(target.x + model->OriginEasting());
        target.y = float(target.y + model->OriginNorthing());
        target.z = float(target.z + model->OriginElevation());
    }
}

void NDCView::GetCamera(plg::Point& position, plg::Point& target, float& width, float& height) {
    const plg::Camera camera = SceneCamera();
    position = camera.position;
    target = camera.target;
    width = camera.width;
    height = camera.height;
}

void NDCView::SetCamera(const plg::Point& position, const plg::Point& target, float width, float height) {
    plg::OpenSegmentByKey(sceneKey_);
    // The up vector and projection are not set here, so a map rotation survives.
    plg::SetCameraPosition(position);
    plg::SetCameraTarget(target);
    plg::SetCameraField(width, height);
    plg::CloseSegment();
}

void NDCView::SetStandardView(int mode) {
    SetViewMode(mode);
    if (mode == 1) return;
    // The fit comes first because the distance it leaves between eye and target is reused below.
    FitWorld();
    plg::Camera camera = SceneCamera();
    const plg::Point t = camera.target;
    const float a = Distance(camera.position, t);
    // Mode 2 looks down with y up, mode 4 looks along +y with z up; other modes keep the fit's
    // direction.
    if (mode == 2) {
        camera.position = {t.x, t.y, t.z + a};
        camera.up = {0, 1, 0};
    } else if (mode == 4) {
        camera.position = {t.x, t.y - a, t.z};
        camera.up = {0, 0, 1};
    }
    SetSceneCamera(camera);
    CameraPositionChanged(true, false);
}

void NDCView::SetMapRotation(double degrees, const wchar_t* label) {
    mapRotation_ = degrees;
    const double origin = NDCViewServices::Current().AzimuthOrigin();
    plg::OpenSegmentByKey(sceneKey_);
    if (degrees + origin != 0) {
        // With an origin of 0, 90 degrees gives the up vector (1, 0), so east is at the top.
        const double theta = (degrees - origin) * angles::kRadiansPerDegree;
        plg::SetCameraUpVector({float(std::sin(theta)), float(std::cos(theta)), 0});
    } else {
        plg::SetCameraUpVector({0, 1, 0});
    }
    plg::CloseSegment();
    CString text;
    if (label && *label) {
        rotationLabel_ = label;
        text = label;
    } else if (label) {
        rotationLabel_.Empty();
    }
    if (text.IsEmpty() && !label && !rotationLabel_.IsEmpty()) text = rotationLabel_;
    // Exact quarter turns are named; other angles are rounded to whole degrees and padded to three
    // places, so 45 gets one leading space.
    if (text.IsEmpty()) {
        if (degrees == 0)
            text = CLoadStr(kTextNorth);
        else if (degrees == 90)
            text = CLoadStr(kTextEast);
        else if (degrees == 180)
            text = CLoadStr(kTextSouth);
        else if (degrees == 270)
            text = CLoadStr(kTextWest);
        else
            text.Format(L"%3.0f\u00b0", degrees);
    }
    DrawNorthArrow(text);
}

void NDCView::SetPerspectiveFromPoints(const Pnt* pa, const Pnt* pb, const Pnt* pc, double h) {
    if (!pa || !pb || !pc) return;
    const plg::Point a = ModelPoint(*pa), b = ModelPoint(*pb), c = ModelPoint(*pc);
    const float ac = Distance(a, c), bc = Distance(b, c);
    // The eye point must lie apart from both others, as either distance can become the divisor.
    if (!(bc > 0) || !(ac > 0)) return;
    float r = ac / bc;
    // Ratio of the farther distance to the nearer, so at least 1, which enlarges the field. With
    // distances 20 and 10, points 15 apart and h 3, the field is 15 * 2 * 1.1 = 33 by 6.6.
    if (r < 1) r = 1 / r;
    plg::Camera camera;
    camera.target = {(a.x + b.x) / 2, (a.y + b.y) / 2, float((a.z + b.z + h) / 2)};
    camera.width = std::max(Distance(a, b) * r * 1.1f, kZoomLimit);
    camera.height = std::max(float(r * h * 1.1), kZoomLimit);
    camera.position = {c.x, c.y, c.z + 0.1f};
    camera.up = {0, 0, 1};
    camera.projection = plg::Projection::Perspective;
    // Twice: the engine settles the field against the new eye on the second pass.
    SetSceneCamera(camera);
    SetSceneCamera(camera);
}

plg::Key NDCView::IncludeInWorkArea(plg::Key segment) {
    if (!workAreaKey_ || !segment) return 0;
    plg::OpenSegmentByKey(workAreaKey_);
    // An include refers to the segment instead of copying it, and goes with the next
    // ResetWorkArea.
    const plg::Key include = plg::IncludeSegment(plg::ShowSegmentPath(segment));
    plg::CloseSegment();
    return include;
}

void NDCView::SetVerticalGrid(const Pnt& p1, const Pnt& p2, double height) {
    const plg::Point a{float(p1.east), float(p1.north), float(p1.elev)};
    const plg::Point b{float(p2.east), float(p2.north), float(p2.elev)};
    if (a.x == b.x && a.y == b.y && a.z == b.z) return;
    gridPoints_[0] = a;
    gridPoints_[1] = b;
    const float h = float(height);
    // The reference points sit one cell along each side, so 10 by 10 cells reach b and the full
    // height: 50 long and 20 high gives cells of 5 by 2. The grid goes into the segment the caller
    // has open.
    const plg::Point ref1{a.x + (b.x - a.x) / 10, a.y + (b.y - a.y) / 10, a.z + (b.z - a.z) / 10};
    const plg::Point ref2{a.x, a.y, a.z + h / 10};
    gridKey_ = plg::InsertGrid("quadrilateral", a, ref1, ref2, 10, 10);
}

plg::Key NDCView::CreatePreviewWindow(CWnd* control, plg::WindowOutput* output) {
    static int counter = 0;
    if (!control || !control->GetSafeHwnd()) return 0;
    // The counter gives each preview its own window segment: window0+1, window0+2 and so on.
    const plg::Key key = plg::OpenSegment(NDCFormat(L"/driver/msw/window0+%d", ++counter));
    plg::SetDriverOptions("no double-buffering, disable input");
    plg::SetRenderingOptions("no lighting interpolation, hsra = software z buffer");
    plg::SetHeuristics("no concave polygons, no hidden surfaces, no backplane culls, no quick moves");
    plg::CloseSegment();
    RECT r{};
    ::GetClientRect(control->GetSafeHwnd(), &r);
    if (r.right > r.left && r.bottom > r.top) plg::SetWindowSize(key, r.right - r.left, r.bottom - r.top);
    if (output) plg::BindWindow(key, output);
    return key;
}
