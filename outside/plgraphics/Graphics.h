#pragma once
// The retained graphics engine: a tree of segments with keys, inherited attributes set by option
// strings, geometry, per-segment cameras, coordinate conversion, selection and update. One engine per
// process; every call works on the user-interface thread. Errors go to the installed error handler
// and leave the tree as it was.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plg {

// System keys are negative; a renumbered key is what the caller chose. 0 is no key.
using Key = long;

struct Point {
    float x = 0;
    float y = 0;
    float z = 0;
};

struct Plane {
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;
};

// Where a window is drawn: 32-bit pixels in the native-endian 0xAARRGGBB layout, rows of stride bytes.
struct PixelBuffer {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// The output of a window segment: asked for its pixels before a redraw and told when it is done.
class WindowOutput {
public:
    virtual ~WindowOutput() = default;
    virtual PixelBuffer BeginDraw() = 0;
    virtual void EndDraw() = 0;
};

// Error categories and codes given to the error handler.
enum ErrorCategory {
    kErrorSegment = 1,
    kErrorMemory = 2,
    kErrorKey = 3,
    kErrorOption = 4,
    kErrorGeometry = 5
};
enum ErrorSeverity { kInfo = 0, kWarning = 1, kError = 2, kFatal = 3 };
using ErrorHandler =
    std::function<void(int category, int code, int severity, int messageCount, const char* const* messages,
                       int stackCount, const char* const* stack)>;
void DefineErrorHandler(ErrorHandler handler);
void ReportError(int category, int code, int severity, const std::vector<std::string>& messages,
                 const std::vector<std::string>& stack);

// Segments. A path is absolute ("/a/b"), relative to the open segment ("a", "../a", "."), or starts
// with an alias ("?project/a"). Names match without regard to case.
Key OpenSegment(std::string_view path);
void OpenSegmentByKey(Key key);
void CloseSegment();
Key OpenSegmentKey(); // the open segment, 0 when none
Key CreateSegment(std::string_view path);
void DefineAlias(std::string_view alias, std::string_view path);
// A name that addresses exactly one segment whatever characters it holds ("/", "..", "?", "*").
std::string EscapeName(std::string_view name);
void DeleteByKey(Key key);
void DeleteSegment(std::string_view path);
// types: "everything", "geometry", "segments", "markers", "lines", ... separated by commas.
void FlushContents(std::string_view path, std::string_view types);
void RenameSegment(std::string_view oldPath, std::string_view newPath);
Key CopySegment(std::string_view from, std::string_view to);
Key IncludeSegment(std::string_view path);
Key StyleSegment(std::string_view path);
void BringToFront(std::string_view path);
bool SegmentExists(std::string_view path);
// Sub-segments of the open segment whose names match pattern ("*" matches any run of characters).
std::vector<Key> FindSegments(std::string_view pattern);
std::vector<Key> FindContents(std::string_view path, std::string_view types);
std::string ShowKeyType(Key key);   // "segment", "marker", ...; "invalid" for a stale key
std::string ShowKeyStatus(Key key); // "valid" or "invalid"
// The two questions above without their strings, for loops over many keys.
bool IsValidKey(Key key);
bool IsSegmentKey(Key key);
Key ShowOwner(Key key);
std::string ShowSegmentName(Key key);
std::string ShowSegmentPath(Key key);
void RenumberKey(Key oldKey, Key newKey);
Key ShowOriginalKey(Key key);
void SetUserIndex(long index, void* value);
bool ShowUserIndex(long index, void** value);

// Attributes of the open segment.
void SetColor(std::string_view options);
void SetColorByIndex(std::string_view types, int index);
void SetColorMap(std::span<const float> rgb); // red, green, blue triples in 0..1
void SetVisibility(std::string_view options);
void UnsetVisibility();
void UnsetOneVisibility(std::string_view type);
void SetSelectability(std::string_view options);
std::string ShowSelectability();
void UnsetSelectability();
void SetLinePattern(std::string_view pattern);
void SetLineWeight(float weight);
void SetMarkerSymbol(std::string_view symbol);
void SetMarkerSize(float size);
void SetTextFont(std::string_view options);
void SetTextAlignment(std::string_view alignment);
void SetTextPath(float x, float y, float z);
void SetHandedness(std::string_view handedness);
std::string ShowNetHandedness(); // "left" or "right" in force at the open segment
void SetHeuristics(std::string_view options);
void SetRenderingOptions(std::string_view options);
void UnsetRenderingOptions();
void SetDriverOptions(std::string_view options);
void SetSystemOptions(std::string_view options);
void SetUserOptions(std::string_view options);
std::string ShowUserOptions();
void RotateObject(float xDegrees, float yDegrees, float zDegrees);
void ScaleObject(float x, float y, float z);
void TranslateObject(float x, float y, float z);
// Any affine transformation, row-major with p' = M p; like the three above it applies after the
// transformations set before it.
void AppendModellingMatrix(std::span<const float, 16> matrix);
void UnsetModellingMatrix();
void SetCallback(std::string_view options); // "draw dc marker = name", "draw dc polyline = name"
void DefineTexture(std::string_view name, std::string_view options);
void UnDefineTexture(std::string_view name);
// "style" or "selectability" set on the segment itself.
bool ShowExistence(Key segment, std::string_view what);

// Geometry in the open segment; each returns its key (0 on an error).
Key InsertLine(Point a, Point b);
Key InsertPolyline(std::span<const Point> points);
Key InsertInkPoint(Point p); // appends to the open segment's current ink polyline
void RestartInk();
Key InsertMarker(Point p);
Key InsertText(Point p, std::string_view text);
// The text is drawn only where its box, kept a few pixels clear, lies inside this closed outline
// (points as the text's, three or more) on the window; elsewhere it is left out, as a name too
// large for the area it names would be drawn over the area's edges.
void SetTextWithin(Key text, std::span<const Point> outline);
Key InsertPolygon(std::span<const Point> points);
Key InsertCircle(Point a, Point b, Point c);
Key InsertCircularArc(Point a, Point b, Point c);
// faces: for each face its vertex count, then that many indices into points.
Key InsertShell(std::span<const Point> points, std::span<const int> faces);
void SetFaceColorByIndex(Key shell, int face, int index);
void SetEdgeColorByIndex(Key shell, int vertexA, int vertexB, int index);
// u, v, w per vertex from the first vertex on.
void SetVertexParameters(Key shell, int first, int count, std::span<const float> parameters);
// Points origin + i (ref1 - origin) + j (ref2 - origin).
Key InsertGrid(std::string_view type, Point origin, Point ref1, Point ref2, int count1, int count2);
// format "rgb" or "rgb,name=<name>": width * height * 3 bytes, rows from the top.
Key InsertImage(Point p, std::string_view format, int width, int height, std::span<const std::uint8_t> data);
// The same from pixels already in the engine's own form, 0xFFRRGGBB, rows from the top, which the
// image takes over: a large picture is then held once.
Key InsertImage(Point p, std::string_view format, int width, int height, std::vector<std::uint32_t>&& pixels);
int ShowPolylineCount(Key key);
std::vector<Point> ShowPolyline(Key key);
bool ShowCircularArc(Key key, Point& a, Point& b, Point& c);
// The three points a circle was inserted through.
bool ShowCircle(Key key, Point& a, Point& b, Point& c);
// A text's place and characters.
bool ShowText(Key key, Point& at, std::string& text);
// The segment an include refers to, 0 for another key.
Key ShowIncludeTarget(Key key);

// Cameras of the open segment.
enum class Projection { Orthographic, Perspective, Stretched };
struct Camera {
    Point position{0, 0, -5};
    Point target{0, 0, 0};
    Point up{0, 1, 0};
    float width = 2;
    float height = 2;
    Projection projection = Projection::Orthographic;
};
void SetCameraPosition(Point p);
void SetCameraTarget(Point p);
void SetCameraUpVector(Point p);
void SetCameraField(float width, float height);
void SetCameraProjection(std::string_view projection); // "orthographic", "perspective", "stretched"
void SetCameraByVolume(std::string_view projection, float xmin, float xmax, float ymin, float ymax);
void SetCamera(const Camera& camera);
bool ShowCamera(Camera& camera); // the open segment's own
Camera ShowNetCamera();          // the one in force at the open segment
void OrbitCamera(float thetaDegrees, float phiDegrees);
void RollCamera(float degrees);
void ZoomCamera(float factor);

// Display.
void BindWindow(Key window, WindowOutput* output);
void UnbindWindow(Key window);
void RenderWindow(Key window, const PixelBuffer& buffer);
// A text as the window's last drawing placed it: its characters, the box its characters span
// (window pixels, of the turned text its bounds) and its character height in pixels. A text that
// would cover one drawn before it is left out, so labels never run into each other, and so is one
// that the window's edge would cut.
struct DrawnText {
    std::string text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int pixels = 0;
};
std::vector<DrawnText> ShowDrawnTexts(Key window);
// The size conversions and selection assume before the window is first drawn.
void SetWindowSize(Key window, int width, int height);
void UpdateDisplay();
void ControlUpdate(Key segment, std::string_view options);     // "redraw everything"
std::string ShowDeviceInfo(Key window, std::string_view item); // "window aspect ratio"

// Drawing callbacks named by "draw dc marker" and "draw dc polyline".
struct DevicePoint {
    float x = 0; // pixels from the left
    float y = 0; // pixels from the top
    float z = 0; // depth, 0 nearest to 1
};
class DrawServices {
public:
    virtual ~DrawServices() = default;
    virtual void DrawMarker(DevicePoint p) = 0;
    virtual void DrawPolyline(std::span<const DevicePoint> points) = 0;
    virtual void DrawPolygon(std::span<const DevicePoint> points) = 0;
    virtual float MarkerSizePixels() const = 0;
    virtual int MarkerDepth() const = 0; // 1 while the marker lies behind the target plane
};
using MarkerCallback = std::function<void(DrawServices&, DevicePoint)>;
using PolylineCallback = std::function<void(DrawServices&, std::span<const DevicePoint>)>;
void DefineMarkerCallback(std::string_view name, MarkerCallback callback);
void DefinePolylineCallback(std::string_view name, PolylineCallback callback);

// Computation. Systems: "object" (the segment's own), "world", "local window" (-1 to 1, y up),
// "local pixels" (from the top left).
bool ComputeCoordinates(Key segment, std::string_view from, Point in, std::string_view to, Point& out);
// The same conversion taken once, for many points: the segment's camera and matrices as they
// stand when it is made, good until those or the window change.
class CoordinateConversion {
public:
    CoordinateConversion(Key segment, std::string_view from, std::string_view to);
    ~CoordinateConversion();
    CoordinateConversion(const CoordinateConversion&) = delete;
    CoordinateConversion& operator=(const CoordinateConversion&) = delete;
    // As ComputeCoordinates answers for the point.
    bool Apply(Point in, Point& out) const;

private:
    struct Fixed;
    std::unique_ptr<Fixed> fixed_; // null when the segment or a system was unknown
};
bool ComputeBoundingCuboid(Key key, Point& min, Point& max);
float ComputeVectorLength(Point v);
Point ComputeNormalizedVector(Point v);
Point ComputeCrossProduct(Point a, Point b);
Plane ComputePolygonPlane(std::span<const Point> points, std::string_view handedness);

// Selection in a window, points in "local window" coordinates. The hits are nearest first: the best one
// and its related hits, at most the related selection limit plus one.
struct SelectionHit {
    Key key = 0;
    std::vector<Key> path; // window first, item last, include keys between
    Point world;
    float distance = 0; // pixels
};
int ComputeSelection(Key window, std::string_view action, float x, float y);
int ComputeSelectionByArea(Key window, std::string_view action, float left, float right, float bottom,
                           float top);
const std::vector<SelectionHit>& ShowSelection();

// Drops every segment, alias, image and texture; named callbacks stay (tests and shut-down).
void ResetEngine();

} // namespace plg
