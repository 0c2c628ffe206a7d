#pragma once
// The map's model: the one place through which the program puts points, lines, arcs, markers,
// images and texts into the map. It keeps no geometry of its own; it holds the style library, the
// local origin of the single-precision geometry, the breakline collection mode of surface builds,
// the marker bitmap cache and the work-area layers (markers, construction lines, sketches). Every
// operation closes exactly the segments it opened unless it says it leaves one open.
#include "platform/framework/CString.h"
#include "program/drawing/HBaseModel.h"
#include "program/drawing/MarkerPoints.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class CEdFcfDocBase;
class CgPoint;
class FeatureControl;
class Pnt;
class PointType;
class SegmentPnt;

class NDCModel : public HBaseModel {
public:
    using Key = plg::Key;
    static constexpr double kUndefined = -99999999.0;

    NDCModel();
    ~NDCModel() override;
    void Flush() override;

    // Origin unset, breakline mode off, style library rebuilt.
    void Reset();
    void BuildStyleLibrary();
    // 1 dark map, 2 white background; sets the foreground (255 or 0) and window (0 or 255) indexes.
    void SetColourScheme(int scheme) { scheme_ = scheme == 2 ? 2 : 1; }
    int GetColourScheme() const { return scheme_; }
    int ForegroundIndex() const { return scheme_ == 2 ? 0 : 255; }
    int WindowIndex() const { return scheme_ == 2 ? 255 : 0; }
    int FadedIndex() const { return scheme_ == 2 ? 253 : 249; }
    // A feature code's symbol or line colour index as drawn: the window's index, and on the white
    // background the index 7 as well, would not show and take the foreground's.
    int CodeColourIndex(int index) const {
        constexpr int kPaleOnWhite = 7;
        const bool hidden = index == WindowIndex() || (scheme_ == 2 && index == kPaleOnWhite);
        return hidden ? ForegroundIndex() : index;
    }
    // The handheld's device type code; type 22 caps sketch markers.
    void SetDeviceType(int type) { deviceType_ = type; }
    // The view's scene segment, where "workarea" lives.
    void SetSceneKey(Key key) { sceneKey_ = key; }
    Key GetSceneKey() const { return sceneKey_; }

    // Local coordinates: the first defined point after Reset fixes the origin.
    void ToLocal(double& easting, double& northing, double& elevation);
    void ToLocalFloat(float& x, float& y, float& z);
    void ToLocalPnt(Pnt& pnt);
    double LocalEasting(double e) const { return e - originE_; }
    double LocalNorthing(double n) const { return n - originN_; }
    double LocalElevation(double z) const { return z - originZ_; }
    int IsOriginSet() const { return originSet_; }
    double OriginEasting() const { return originE_; }
    double OriginNorthing() const { return originN_; }
    double OriginElevation() const { return originZ_; }
    // 1 when p lies right of the directed line a -> b.
    // The stored point last drawn with the marker, null when none (picks).
    CgPoint* FindStoredPoint(Key marker) const;
    static int IsRightOfLine(const Pnt& a, const Pnt& b, const Pnt& p);

    // Work-area layers.
    void ClearMarkers(int kind);
    void ClearConstructionLines(int sublayer);
    Key OpenSketch(const char* name);
    // The sketch's segment as it stands, made empty when missing.
    Key SketchKey(const char* name);
    void ClearSketch(const char* name);
    void SetLayerSelectability(Key key, int markers, int lines);

    // Segment operations of the shared library's graphics access.
    Key OpenObjectSegment(Key parent, void* object);
    void OpenSegmentByKey(Key key);
    void SetColorIndex(const char* types, int index);
    void CloseSegment();
    void DeleteByKey(Key key);
    void SetVisibility(const char* options);
    void RestartPolyline();
    void SetUserOptions(const char* options);

    // Breakline collection of surface builds.
    void SetBreaklineMode(int on) { breaklineMode_ = on; }
    int GetBreaklineMode() const { return breaklineMode_; }
    void SetNewBreakline(int on) { newBreakline_ = on; }
    int GetNewBreakline() const { return newBreakline_; }
    // Steps of a smooth piece and of an arc drawn by stations (the program's "ViewRes").
    void SetCurveResolution(int steps) { curveResolution_ = steps > 0 ? steps : 10; }
    int GetCurveResolution() const { return curveResolution_; }

    // Marker points of the work area.
    void InsertPoint(const Pnt& point, int imageId, int kind, int showName, const wchar_t* label,
                     double rotation, double fontSize, int labelLeft);
    void InsertPointType(PointType* point, int imageId, int kind, int showName, const wchar_t* label,
                         double rotation, double fontSize, int labelLeft);
    Key InsertImageMarker(const Pnt& point, int imageId, int shift);
    Key InsertImageMarker(double easting, double northing, double elevation, int imageId, int shift);
    void GetImageSize(int imageId, int& width, int& height) const;
    // Red, green, blue per pixel, rows from the top; empty when the bitmap cannot be loaded.
    std::vector<std::uint8_t> LoadBitmapImage(int imageId, int& width, int& height) const;
    Key InsertImage(const Pnt& point, const std::vector<std::uint8_t>& pixels, int width, int height,
                    int shift);

    // Survey points.
    int DrawStoredPoint(CgPoint* point);
    // The style segment's map text for a point: its code, the no-code word or "QVC_FadeStake".
    static std::string StoredPointStyle(const CString& code, int role, const CEdFcfDocBase* features,
                                        int fade);
    // The style segments of stored points by feature code, those of points without a usable code
    // under the no-code word; the faded segment of staked-out points is none of them.
    struct FeatureSegment {
        CString code;
        Key segment = 0;
    };
    std::vector<FeatureSegment> GetFeatureSegments() const;
    // Shows or hides the stored points of a code (exact text), also those drawn later.
    void SetFeatureVisible(const CString& code, int shown);
    static CString NoCodeWord();
    // A size of the base screen (pixels, points, marker sizes, line weights) on this screen, by
    // the one scale the dialogs use too, so that the map grows with them.
    static double ScaleToScreen(double base);
    Key InsertMarker(double easting, double northing, double elevation, int shift);
    Key InsertDesignPointMarker(PointType* point);
    Key InsertPntMarker(const Pnt* pnt);
    // The mark of a chosen or target point: a ring, which leaves the points and labels around it in
    // sight where a filled disk of the same size would hide them.
    static constexpr const char* kRingMarker = "()";
    Key InsertSketchMarker(Key layer, const Pnt* point, int colourIndex, const char* symbol, int size,
                           int contrastWidth, int contrastColourIndex);
    Key InsertPointMarker(Key layer, CgPoint* point, int colourIndex, const char* symbol, int size,
                          int contrastWidth, int contrastColourIndex);

    // Ink (straight linework).
    Key InkPoint(double easting, double northing, double elevation, int shift);
    void RestartInk();
    Key InkSegment(double e1, double n1, double z1, double e2, double n2, double z2, int shift);
    Key InkPnt(const Pnt* pnt, int shift);
    Key InsertLine(const Pnt* a, const Pnt* b, int shift);

    // Styled geometry in a nameless sub-segment of a layer.
    Key SetLineStyle(Key layer, int colourIndex, const char* pattern, int weight);
    Key InsertStyledLine(Key layer, const Pnt* a, const Pnt* b, int colourIndex, const char* pattern,
                         int weight, int arrow);
    Key InsertPointLine(Key layer, CgPoint* a, CgPoint* b, int colourIndex, const char* pattern, int weight,
                        int arrow);
    // A circle of the radius (project unit) about the centre, outlined in the line colour and,
    // when filled, faced in the face colour.
    Key InsertSketchCircle(Key layer, const Pnt* centre, double radius, int colourIndex, const char* pattern,
                           int weight, int faceColourIndex, int filled);
    Key InsertArc(Key layer, const Pnt* start, const Pnt* end, const Pnt* centre, int direction,
                  int colourIndex, const char* pattern, int weight, int arrow);
    Key InsertPointArc(Key layer, CgPoint* start, CgPoint* end, CgPoint* centre, int direction,
                       int colourIndex, const char* pattern, int weight, int arrow);
    Key InsertStyledArcThrough(Key layer, const Pnt* start, const Pnt* end, const Pnt* onArc, int colourIndex,
                               const char* pattern, int weight, int arrow);
    Key InsertPointArcThrough(Key layer, CgPoint* start, CgPoint* end, CgPoint* onArc, int colourIndex,
                              const char* pattern, int weight, int arrow);
    Key InsertStyledCircle(Key layer, const Pnt* centre, double radius, int colourIndex, const char* pattern,
                           int weight, int filled, int faceColourIndex);

    // In the open segment.
    Key InsertPatternLine(const Pnt* a, const Pnt* b, int colourIndex, int type, int shift);
    Key InsertArcThroughPnts(const Pnt* start, const Pnt* onArc, const Pnt* end);
    Key InsertChainArc(const Pnt* start, const Pnt* onArc, const Pnt* end) {
        return InsertArcThroughPnts(start, onArc, end);
    }
    Key InsertCircleThroughPnts(const Pnt* a, const Pnt* b, const Pnt* c, int shift);
    Key InsertCircleThrough(plg::Point a, plg::Point b, plg::Point c);
    // 0 clockwise, 1 counter-clockwise.
    static int GetArcDirection(const Pnt* start, const Pnt* end, const Pnt* onArc);
    // The point on an arc about a centre halfway from start to end.
    static Pnt ArcMiddle(const Pnt& start, const Pnt& end, const Pnt& centre, int direction);

    // Figure linework in the open segment. A node's kind describes the piece leading to it; the
    // arc operations read the start node, its next node and the one after. direction receives 0 for
    // a clockwise and 1 for a counter-clockwise arc.
    Key InsertFigureArc(const SegmentPnt* start, int* direction);
    Key InsertFigureCurve(const SegmentPnt* start, int* direction);
    // The smooth run from the start node through the following smooth nodes.
    Key InsertFigureSpline(const SegmentPnt* start);
    // The smooth piece from `from` to `to`; first 1 also inks `from`.
    Key InsertSplinePiece(const Pnt& before, const Pnt& from, const Pnt& to, const Pnt& after, int first);
    // Inks the current station element from start to end station; 0 when shorter than 0.001.
    Key InsertArcByStations(double startStation, double endStation);

    // The construction layer.
    Key DrawConstructionLine(const Pnt* a, const Pnt* b, int colourIndex, int type, int sublayer);
    Key DrawConstructionArc(const Pnt* start, const Pnt* centre, const Pnt* end, int longArc, int colourIndex,
                            int type, int sublayer);
    Key DrawConstructionArcThrough(const Pnt* start, const Pnt* onArc, const Pnt* end, int longArc,
                                   int colourIndex, int type, int sublayer);

    // Primitives for readers, in the open segment.
    Key InsertPolyline(int count, double* points, int shift);
    Key InsertShell(int count, float* points, int faceListLength, const int* faces, int shift);
    // Start, a point on the arc and end, each an easting, northing, elevation; a line when collinear.
    // The doubles are kept in the registry.
    Key InsertArcThroughTriples(const double* start, const double* onArc, const double* end, int shift);
    Key InsertDoubleMarker(double easting, double northing, double elevation, int shift);
    Key InsertText(double easting, double northing, double elevation, const char* text, int shift);
    // The point as the primitives take it: shifted to the local origin when shift is 1, an unset
    // elevation as 0.
    plg::Point localPoint(const Pnt& p, int shift);

private:
    struct Image {
        std::vector<std::uint8_t> pixels;
        int width = 0;
        int height = 0;
    };
    struct KindCache {
        int imageId = 0;
        Image image;
    };
    // Opens the scene, "workarea" and the layer path; closes them on destruction.
    class WorkArea;
    Key styledSubSegment(Key layer, int colourIndex, const char* pattern, int weight);
    Key constructionArc(int type, const Pnt* start, const Pnt* third, const Pnt* end, int longArc,
                        int colourIndex, int lineType, int sublayer);
    // On the open style segment.
    void applyFeatureVisibility(const std::string& style);
    // Styles the open new segment of stored points by the definition (may be null), which records
    // the segment; noCode: the library's no-code definition (may be null).
    void styleCodeSegment(FeatureControl* definition, FeatureControl* noCode, Key segment);
    void insertPointTexts(const Pnt& point, int showName, const wchar_t* label, double rotation,
                          double fontSize, int labelLeft);

    int originSet_ = 0;
    double originE_ = 0;
    double originN_ = 0;
    double originZ_ = 0;
    int breaklineMode_ = 0;
    int newBreakline_ = 1;
    int curveResolution_ = 10;
    int scheme_ = 1;
    int deviceType_ = 0;
    Key sceneKey_ = 0;
    std::map<int, Image> images_;
    KindCache kinds_[14];
    // Ink memory: the caller's last inked values.
    bool inkValid_ = false;
    double inkE_ = 0, inkN_ = 0, inkZ_ = 0;
    Key inkKey_ = 0;
    // Style segments of stored points per collection segment, by map text.
    std::map<Key, std::map<std::string, Key>> pointStyles_;
    std::set<std::string> hiddenStyles_;
    // The stored point each marker drawn for one stands for; a deleted marker's entry goes with it.
    MarkerPoints storedPoints_;
};
