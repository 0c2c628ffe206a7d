#pragma once
// The attributes a segment may set, and the state they add up to down the tree.
#include "outside/plgraphics/Graphics.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace plg {

enum AttributeType {
    kFaces,
    kEdges,
    kLines,
    kMarkers,
    kText,
    kImages,
    kWindows,
    kLights,
    kAmbient,
    kTypeCount
};
using TypeMask = unsigned;
constexpr TypeMask kGeometryMask =
    (1u << kFaces) | (1u << kEdges) | (1u << kLines) | (1u << kMarkers) | (1u << kText) | (1u << kImages);
constexpr TypeMask kEverythingMask = (1u << kTypeCount) - 1;
// A type name or a group ("geometry", "everything", "polylines", "face"); 0 when unknown.
TypeMask TypeMaskOf(std::string_view name);

struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
};

struct ColorSpec {
    Rgb rgb;
    int index = -1;      // a colour-map index, or -1 for rgb
    std::string texture; // faces coloured by a texture
};

enum class LinePattern { Solid, Dashed, Dotted };
enum class FontUnit { Points, Pixels, ObjectRelative };

struct FontSpec {
    std::optional<std::string> name;
    std::optional<float> size;
    std::optional<FontUnit> unit;
    std::optional<bool> transforms;
    std::optional<bool> followPath;
};

struct Matrix {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // row-major, p' = M p
    Point Apply(Point p) const;
    Matrix operator*(const Matrix& o) const;
    bool Inverse(Matrix& out) const;
};

struct Attributes {
    std::array<std::optional<ColorSpec>, kTypeCount> color;
    std::optional<std::vector<Rgb>> colorMap;
    std::array<std::optional<bool>, kTypeCount> visibility;
    std::array<std::optional<bool>, kTypeCount> selectability;
    std::optional<LinePattern> linePattern;
    std::optional<float> lineWeight;
    std::optional<std::string> markerSymbol;
    std::optional<float> markerSize;
    FontSpec font;
    std::optional<std::string> alignment;
    std::optional<Point> textPath;
    std::optional<bool> leftHanded;
    std::optional<int> relatedLimit; // -1: no limit
    std::optional<bool> hiddenSurfaces;
    // "quick moves": the segment is drawn over the rest of its window, which a change of it leaves as
    // it was (see Engine::Changed).
    std::optional<bool> quickMoves;
    std::optional<bool> colorLock;
    bool hasRendering = false;
    std::optional<float> proximity;
    std::optional<std::pair<float, float>> physicalSize;
    std::optional<Matrix> matrix;
    std::optional<std::string> markerCallback;
    std::optional<std::string> polylineCallback;
};

// Each setter parses its option string into a copy and stores it only when all of it parses; on a
// fault it reports the error and answers false.
bool ParseColor(std::string_view options, Attributes& a);
bool ParseColorByIndex(std::string_view types, int index, Attributes& a);
bool ParseVisibility(std::string_view options, Attributes& a);
bool ParseSelectability(std::string_view options, Attributes& a);
bool ParseLinePattern(std::string_view pattern, Attributes& a);
bool ParseMarkerSymbol(std::string_view symbol, Attributes& a);
bool ParseTextFont(std::string_view options, Attributes& a);
bool ParseTextAlignment(std::string_view alignment, Attributes& a);
bool ParseHeuristics(std::string_view options, Attributes& a);
bool ParseRenderingOptions(std::string_view options, Attributes& a);
bool ParseDriverOptions(std::string_view options, Attributes& a);
bool ParseCallback(std::string_view options, Attributes& a);
std::string SelectabilityText(const Attributes& a);

// What is in force at a place in the tree.
struct State {
    std::array<ColorSpec, kTypeCount> color;
    const std::vector<Rgb>* colorMap = nullptr;
    std::array<bool, kTypeCount> visible;
    std::array<bool, kTypeCount> selectable;
    LinePattern linePattern = LinePattern::Solid;
    float lineWeight = 1;
    std::string markerSymbol = "()";
    float markerSize = 1;
    std::string fontName = "DejaVu Sans";
    float fontSize = 10;
    FontUnit fontUnit = FontUnit::Points;
    bool fontTransforms = false;
    bool followPath = false;
    std::string alignment = "**";
    Point textPath{1, 0, 0};
    bool leftHanded = true;
    int relatedLimit = -1;
    bool hiddenSurfaces = false;
    bool quickMoves = false;
    bool colorLock = false;
    float proximity = 0.3f;
    std::optional<std::pair<float, float>> physicalSize;
    Matrix matrix;
    const MarkerCallback* markerCallback = nullptr;
    const PolylineCallback* polylineCallback = nullptr;

    State();
    // Adds a segment's own attributes to what it inherits.
    void Apply(const Attributes& a);
    Rgb Resolve(const ColorSpec& c) const;
    Rgb ColorOf(AttributeType t) const { return Resolve(color[t]); }
    Rgb IndexColor(int index) const;
};

} // namespace plg
