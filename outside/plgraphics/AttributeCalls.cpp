// The attribute calls of the engine's interface: each works on the open segment.
#include "outside/plgraphics/Engine.h"
#include "outside/plgraphics/OptionString.h"
#include "outside/plgraphics/Traversal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plg {

namespace {

// A null result has already been reported as an error, so callers only have to stop.
Segment* OpenOrError() {
    Segment* s = Engine::Get().Open();
    if (!s) Error(kErrorSegment, 5, "no open segment");
    return s;
}

// Runs a parser on the open segment's attributes and counts the change.
template <typename F> void Set(F&& parse) {
    // A parser that returns false has reported its error and left the attributes as they were, so
    // a refused call does not count as a change.
    Segment* s = OpenOrError();
    if (s && parse(s->attributes)) Engine::Get().Changed(s);
}

// The new matrix goes on the left, so it acts on points after those already set. ScaleObject(2, 2,
// 2) and then TranslateObject(5, 0, 0) take x = 1 to 2 and then to 7. Without a matrix the
// identity is the start.
void Transform(const Matrix& m) {
    Set([&](Attributes& a) {
        a.matrix = m * a.matrix.value_or(Matrix());
        return true;
    });
}

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

} // namespace

void SetColor(std::string_view options) {
    Set([&](Attributes& a) { return ParseColor(options, a); });
}

void SetColorByIndex(std::string_view types, int index) {
    Set([&](Attributes& a) { return ParseColorByIndex(types, index, a); });
}

void SetColorMap(std::span<const float> rgb) {
    Set([&](Attributes& a) {
        // Checked before the loop, which reads three floats at a time: 7 values are refused here
        // rather than read past their end.
        if (rgb.empty() || rgb.size() % 3 || rgb.size() > 3 * 4096) {
            Error(kErrorOption, 3, "a colour map is 1 to 4096 red, green, blue triples");
            return false;
        }
        std::vector<Rgb> map;
        for (std::size_t i = 0; i < rgb.size(); i += 3)
            map.push_back({std::clamp(rgb[i], 0.f, 1.f), std::clamp(rgb[i + 1], 0.f, 1.f),
                           std::clamp(rgb[i + 2], 0.f, 1.f)});
        a.colorMap = std::move(map);
        return true;
    });
}

void SetVisibility(std::string_view options) {
    Set([&](Attributes& a) { return ParseVisibility(options, a); });
}

// Unset is not the same as off: State::Apply skips an empty switch, so the segment takes the
// visibility in force above it.
void UnsetVisibility() {
    Set([](Attributes& a) {
        a.visibility = {};
        return true;
    });
}

void UnsetOneVisibility(std::string_view type) {
    Set([&](Attributes& a) {
        const TypeMask mask = TypeMaskOf(type);
        if (!mask) {
            Error(kErrorOption, 2, "unknown visibility type");
            return false;
        }
        // One name can cover several types, so every bit of the mask is tested; "everything"
        // clears the whole array.
        for (int t = 0; t < kTypeCount; ++t)
            if (mask & (1u << t)) a.visibility[t].reset();
        return true;
    });
}

void SetSelectability(std::string_view options) {
    Set([&](Attributes& a) { return ParseSelectability(options, a); });
}

// Lists the switches set on the open segment itself, not those it inherits; without an open
// segment the text is empty.
std::string ShowSelectability() {
    Segment* s = OpenOrError();
    return s ? SelectabilityText(s->attributes) : std::string();
}

void UnsetSelectability() {
    Set([](Attributes& a) {
        a.selectability = {};
        return true;
    });
}

void SetLinePattern(std::string_view pattern) {
    Set([&](Attributes& a) { return ParseLinePattern(pattern, a); });
}

void SetLineWeight(float weight) {
    Set([&](Attributes& a) {
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // weights.
        if (!(weight > 0) || weight > 100) {
            Error(kErrorOption, 3, "line weight out of range");
            return false;
        }
        a.lineWeight = weight;
        return true;
    });
}

void SetMarkerSymbol(std::string_view symbol) {
    Set([&](Attributes& a) { return ParseMarkerSymbol(symbol, a); });
}

void SetMarkerSize(float size) {
    Set([&](Attributes& a) {
        // Zero is a valid size here, unlike a line weight; NaN fails the comparison and is
        // refused.
        if (!(size >= 0) || size > 100) {
            Error(kErrorOption, 3, "marker size out of range");
            return false;
        }
        a.markerSize = size;
        return true;
    });
}

void SetTextFont(std::string_view options) {
    Set([&](Attributes& a) { return ParseTextFont(options, a); });
}

void SetTextAlignment(std::string_view alignment) {
    Set([&](Attributes& a) { return ParseTextAlignment(alignment, a); });
}

void SetTextPath(float x, float y, float z) {
    Set([&](Attributes& a) {
        a.textPath = Point{x, y, z};
        return true;
    });
}

void SetHandedness(std::string_view handedness) {
    Set([&](Attributes& a) {
        const std::string h = Lower(Trim(handedness));
        if (h != "left" && h != "right") {
            Error(kErrorOption, 2, "handedness is \"left\" or \"right\"");
            return false;
        }
        a.leftHanded = h == "left";
        return true;
    });
}

std::string ShowNetHandedness() {
    Segment* s = OpenOrError();
    return s && !NetState(*s).leftHanded ? "right" : "left";
}

void SetHeuristics(std::string_view options) {
    // Quick moves on or off changes what the kept pictures hold.
    Segment* s = OpenOrError();
    if (s && ParseHeuristics(options, s->attributes)) Engine::Get().Changed();
}

void SetRenderingOptions(std::string_view options) {
    Set([&](Attributes& a) { return ParseRenderingOptions(options, a); });
}

// Both fields go back to their unset state, since ParseRenderingOptions raises hasRendering even
// when the options hold no attribute lock.
void UnsetRenderingOptions() {
    Set([](Attributes& a) {
        a.colorLock.reset();
        a.hasRendering = false;
        return true;
    });
}

void SetDriverOptions(std::string_view options) {
    Set([&](Attributes& a) { return ParseDriverOptions(options, a); });
}

// The options belong to the engine, so no open segment is needed. They are parsed only to check
// their syntax; the text is then kept whole and replaces the earlier text instead of merging with
// it.
void SetSystemOptions(std::string_view options) {
    std::vector<Option> parsed;
    std::string error;
    if (!OptionString::Parse(options, parsed, error)) {
        Error(kErrorOption, 1, error);
        return;
    }
    Engine::Get().systemOptions = std::string(options);
}

void SetUserOptions(std::string_view options) {
    Segment* s = OpenOrError();
    std::vector<Option> parsed;
    std::string error;
    if (!s) return;
    if (!OptionString::Parse(options, parsed, error)) {
        Error(kErrorOption, 1, error);
        return;
    }
    // Reached only when the text parses, so a bad call keeps the old options. The attributes are
    // untouched and no change is counted.
    s->userOptions = std::string(options);
}

std::string ShowUserOptions() {
    Segment* s = OpenOrError();
    return s ? s->userOptions : std::string();
}

void RotateObject(float x, float y, float z) {
    // Builds a turn in the plane of axes i and j on top of the identity. With i = 0, j = 1 and 90
    // degrees, m[0] is 0 and m[4] is 1, so the point (1, 0, 0) goes to (0, 1, 0).
    auto axis = [](int i, int j, float angle) {
        Matrix m;
        const float c = std::cos(Radians(angle));
        const float s = std::sin(Radians(angle));
        m.m[i * 4 + i] = c;
        m.m[i * 4 + j] = -s;
        m.m[j * 4 + i] = s;
        m.m[j * 4 + j] = c;
        return m;
    };
    // The order matters, because turns about different axes do not commute: each Transform acts
    // after the one before, so points turn about x, then y, then z.
    Transform(axis(1, 2, x));
    Transform(axis(2, 0, y));
    Transform(axis(0, 1, z));
}

void ScaleObject(float x, float y, float z) {
    Matrix m;
    m.m[0] = x;
    m.m[5] = y;
    m.m[10] = z;
    Transform(m);
}

// The offsets go in the fourth column, elements 3, 7 and 11, which Matrix::Apply adds to x, y and
// z.
void TranslateObject(float x, float y, float z) {
    Matrix m;
    m.m[3] = x;
    m.m[7] = y;
    m.m[11] = z;
    Transform(m);
}

// The 16 values are taken row by row, with the translation at 3, 7 and 11, and are combined with
// the present matrix rather than replacing it.
void AppendModellingMatrix(std::span<const float, 16> matrix) {
    Matrix m;
    std::copy(matrix.begin(), matrix.end(), m.m.begin());
    Transform(m);
}

void UnsetModellingMatrix() {
    Set([](Attributes& a) {
        a.matrix.reset();
        return true;
    });
}

void SetCallback(std::string_view options) {
    Set([&](Attributes& a) { return ParseCallback(options, a); });
}

void DefineTexture(std::string_view name, std::string_view options) {
    std::vector<Option> parsed;
    std::string error;
    if (name.empty() || !OptionString::Parse(options, parsed, error)) {
        Error(kErrorOption, 1, name.empty() ? "texture without a name" : error);
        return;
    }
    Engine::Texture texture;
    // Options other than "source" are ignored, and the last "source" wins.
    for (const Option& o : parsed)
        if (o.name == "source") texture.source = Trim(o.value);
    if (texture.source.empty()) {
        Error(kErrorOption, 4, "texture without a source");
        return;
    }
    // A texture of the same name is replaced. Textures belong to the engine and not to one
    // segment, so the change is counted without naming a segment.
    Engine::Get().textures[std::string(name)] = texture;
    Engine::Get().Changed();
}

// Erasing a name that was not defined does nothing to the map, but still counts as a change.
void UnDefineTexture(std::string_view name) {
    Engine::Get().textures.erase(std::string(name));
    Engine::Get().Changed();
}

// False also stands for a key without a segment and for an unknown test; only the unknown test is
// reported as an error here.
bool ShowExistence(Key key, std::string_view what) {
    Segment* s = Engine::Get().FindSegment(key);
    if (!s) return false;
    const std::string w = Lower(Trim(what));
    if (w == "style")
        return std::any_of(s->items.begin(), s->items.end(),
                           [](const auto& i) { return i->type == ItemType::Style; });
    // Looks for a switch set on this segment, on or off; an inherited one does not count.
    if (w == "selectability")
        return std::any_of(s->attributes.selectability.begin(), s->attributes.selectability.end(),
                           [](const auto& v) { return v.has_value(); });
    Error(kErrorOption, 2, "unknown attribute test");
    return false;
}

// Segments hold only the callback's name and State::Apply looks it up, so a callback may be
// defined after the segment that names it. Defining a name again replaces its callback.
void DefineMarkerCallback(std::string_view name, MarkerCallback callback) {
    Engine::Get().markerCallbacks[std::string(name)] = std::move(callback);
}

void DefinePolylineCallback(std::string_view name, PolylineCallback callback) {
    Engine::Get().polylineCallbacks[std::string(name)] = std::move(callback);
}

} // namespace plg
