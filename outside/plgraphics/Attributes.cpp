/*
 * Turns the option texts of the attribute calls into a segment's Attributes, and folds those into
 * the State in force while segments are walked. Each parser works on a copy or checks its value
 * first, and stores the result only when the whole text is accepted, so an error leaves the
 * attributes as they were. Fields left empty mean "inherit": State::Apply overwrites only what a
 * segment sets. It is to be called from the outer segment inwards, since matrices accumulate and a
 * colour lock holds for what follows. Colour indices stay unresolved until State::Resolve looks
 * them up in the map then in force.
 */
#include "outside/plgraphics/Attributes.h"

#include "outside/plgraphics/Engine.h"
#include "outside/plgraphics/MarkerSymbol.h"
#include "outside/plgraphics/OptionString.h"

#include <cmath>

namespace plg {

namespace {

struct NamedColor {
    const char* name;
    Rgb rgb;
};
// Names are compared exactly, so they must be lower case, as ParseColor lowers its value before
// the search. Both spellings of grey are listed, but only for the plain colour.
constexpr NamedColor kColors[] = {
    {"black", {0, 0, 0}},
    {"white", {1, 1, 1}},
    {"red", {1, 0, 0}},
    {"green", {0, 1, 0}},
    {"blue", {0, 0, 1}},
    {"yellow", {1, 1, 0}},
    {"cyan", {0, 1, 1}},
    {"magenta", {1, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f}},
    {"gray", {0.5f, 0.5f, 0.5f}},
    {"light grey", {0.75f, 0.75f, 0.75f}},
    {"dark grey", {0.25f, 0.25f, 0.25f}},
    {"orange", {1, 0.5f, 0}},
};

// On false, rgb is left alone, which ParseColor relies on when it takes the value as a texture
// name instead.
bool ColorByName(const std::string& name, Rgb& rgb) {
    for (const auto& c : kColors)
        if (name == c.name) {
            rgb = c.rgb;
            return true;
        }
    return false;
}

// Reports a syntax error itself, so callers return false without a second report.
bool Parse(std::string_view text, std::vector<Option>& options) {
    std::string error;
    if (OptionString::Parse(text, options, error)) return true;
    Error(kErrorOption, 1, error);
    return false;
}

void Unknown(std::string_view what, const std::string& name) {
    Error(kErrorOption, 2, "unknown " + std::string(what) + " \"" + name + "\"");
}

// Sets the switch for every type of the option's name; "on"/"off" alone mean everything.
bool ParseSwitches(std::string_view text, std::array<std::optional<bool>, kTypeCount>& out,
                   const char* what) {
    std::vector<Option> options;
    if (!Parse(text, options)) return false;
    // Collected in a copy, so that a bad option late in the text does not leave the earlier ones
    // half applied.
    auto result = out;
    for (const Option& o : options) {
        Option option = o;
        // A bare "off" is rewritten as "everything=off" so that the mask and switch checks below
        // handle it like any named type.
        if (!o.hasValue && (o.name == "on" || o.name == "off")) {
            option.name = "everything";
            option.hasValue = true;
            option.value = o.name;
        }
        const TypeMask mask = TypeMaskOf(option.name);
        bool on = false;
        if (!mask || !OptionString::ParseSwitch(option, on)) {
            Unknown(what, o.name);
            return false;
        }
        // Later options override earlier ones: everything off followed by faces on leaves only the
        // faces on.
        for (int t = 0; t < kTypeCount; ++t)
            if (mask & (1u << t)) result[t] = on;
    }
    out = result;
    return true;
}

// Recognises options that are allowed but have no effect: the parsers store nothing for them,
// while a name outside the list is an error.
bool IsAccepted(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

} // namespace

// Ignores case and outer blanks. Singular and plural forms share a bit, as do lines and polylines;
// 0 means the name is unknown, and callers must treat it as an error.
TypeMask TypeMaskOf(std::string_view name) {
    const std::string n = Lower(Trim(name));
    struct Entry {
        const char* name;
        TypeMask mask;
    };
    static const Entry kTypes[] = {
        {"faces", 1u << kFaces},     {"face", 1u << kFaces},      {"edges", 1u << kEdges},
        {"edge", 1u << kEdges},      {"lines", 1u << kLines},     {"line", 1u << kLines},
        {"polylines", 1u << kLines}, {"polyline", 1u << kLines},  {"markers", 1u << kMarkers},
        {"marker", 1u << kMarkers},  {"text", 1u << kText},       {"images", 1u << kImages},
        {"windows", 1u << kWindows}, {"window", 1u << kWindows},  {"lights", 1u << kLights},
        {"ambient", 1u << kAmbient}, {"geometry", kGeometryMask}, {"everything", kEverythingMask},
    };
    for (const auto& e : kTypes)
        if (n == e.name) return e.mask;
    return 0;
}

// The point is a column vector with an implied fourth component of 1, so elements 3, 7 and 11 are
// the translation. The bottom row is not used, which rules out perspective.
Point Matrix::Apply(Point p) const {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

// For affine matrices the right-hand one acts first: (A * B).Apply(p) equals A.Apply(B.Apply(p)).
// Both the segment transforms and State::Apply depend on this order.
Matrix Matrix::operator*(const Matrix& o) const {
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += m[i * 4 + k] * o.m[k * 4 + j];
            r.m[i * 4 + j] = s;
        }
    return r;
}

// The result must go to a matrix other than this one, because out is reset before the translation
// is read from m. On false, out is unchanged.
bool Matrix::Inverse(Matrix& out) const {
    // Affine: invert the 3x3 part and the translation.
    const float a = m[0], b = m[1], c = m[2], d = m[4], e = m[5], f = m[6], g = m[8], h = m[9], i = m[10];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A matrix that flattens space, such as a scale of 0 on one axis, has no inverse, and the
    // divisions below would be by zero.
    if (std::fabs(det) < 1e-20f) return false;
    const float inv[9] = {(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det,
                          (f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det,
                          (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
    out = Matrix();
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k)
            out.m[r * 4 + k] = inv[r * 3 + k];
        // The inverse translation is the old one taken through the inverted 3x3 part and negated.
        // With a scale of 2 and an offset of 6 in x, the inverse has 0.5 and -3, so x = 1 goes to
        // 8 and back to 8 * 0.5 - 3 = 1.
        out.m[r * 4 + 3] = -(inv[r * 3] * m[3] + inv[r * 3 + 1] * m[7] + inv[r * 3 + 2] * m[11]);
    }
    return true;
}

bool ParseColor(std::string_view text, Attributes& a) {
    std::vector<Option> options;
    if (!Parse(text, options)) return false;
    auto color = a.color;
    for (const Option& o : options) {
        // "red" alone colours all geometry.
        const std::string types = o.hasValue ? o.name : "geometry";
        const std::string value = Lower(o.hasValue ? o.value : o.name);
        const TypeMask mask = TypeMaskOf(types);
        if (!mask) {
            Unknown("colour type", types);
            return false;
        }
        ColorSpec spec;
        if (!ColorByName(value, spec.rgb)) {
            // An unknown colour is taken as a texture name, but only when the option names faces
            // and nothing else. An unknown word alone has the geometry mask, so it is an error.
            // Whether the texture is defined is not checked here.
            if (mask != (1u << kFaces) || value.empty()) {
                Unknown("colour", value);
                return false;
            }
            // Taken from the original value, since the lowered copy would lose the case of the
            // texture's name.
            spec.texture = Trim(o.value);
        }
        for (int t = 0; t < kTypeCount; ++t)
            if (mask & (1u << t)) color[t] = spec;
    }
    a.color = color;
    return true;
}

bool ParseColorByIndex(std::string_view types, int index, Attributes& a) {
    // Only the general range is checked. The map may be set later or on another segment, so
    // IndexColor checks the index against its actual size.
    if (index < 0 || index > 255) {
        Error(kErrorOption, 3, "colour index out of range");
        return false;
    }
    std::vector<Option> options;
    if (!Parse(types, options)) return false;
    auto color = a.color;
    for (const Option& o : options) {
        const TypeMask mask = TypeMaskOf(o.name);
        // The text lists types only; an entry with a value, such as "faces=red", is refused
        // because the colour comes from the index.
        if (!mask || o.hasValue) {
            Unknown("colour type", o.name);
            return false;
        }
        ColorSpec spec;
        spec.index = index;
        for (int t = 0; t < kTypeCount; ++t)
            if (mask & (1u << t)) color[t] = spec;
    }
    a.color = color;
    return true;
}

bool ParseVisibility(std::string_view options, Attributes& a) {
    return ParseSwitches(options, a.visibility, "visibility");
}

bool ParseSelectability(std::string_view options, Attributes& a) {
    return ParseSwitches(options, a.selectability, "selectability");
}

// Unset types are left out, so faces on and lines off give "faces=on,lines=off", and nothing set
// gives an empty text.
std::string SelectabilityText(const Attributes& a) {
    // Indexed by type number, so the names must keep the order of the type constants.
    static const char* kNames[kTypeCount] = {"faces",  "edges",   "lines",  "markers", "text",
                                             "images", "windows", "lights", "ambient"};
    std::string out;
    for (int t = 0; t < kTypeCount; ++t) {
        if (!a.selectability[t]) continue;
        if (!out.empty()) out += ",";
        out += std::string(kNames[t]) + (*a.selectability[t] ? "=on" : "=off");
    }
    return out;
}

bool ParseLinePattern(std::string_view pattern, Attributes& a) {
    const std::string p = Trim(pattern);
    const bool dashes = p.find('-') != std::string::npos;
    const bool dots = p.find('.') != std::string::npos;
    const bool blanks = p.find(' ') != std::string::npos;
    if (p.empty() || p.find_first_not_of("-. ") != std::string::npos) {
        Unknown("line pattern", p);
        return false;
    }
    // Only the kinds of characters count, not their number or order: "--" is solid, "- -" and
    // "-.-" are dashed, and ". ." is dotted. Outer blanks were trimmed, so a blank found here lies
    // between marks.
    a.linePattern =
        dots && !dashes ? LinePattern::Dotted : (blanks || dots ? LinePattern::Dashed : LinePattern::Solid);
    return true;
}

bool ParseMarkerSymbol(std::string_view symbol, Attributes& a) {
    const std::string s = Lower(Trim(symbol));
    // The lookup only checks that the symbol exists; the lowered name is what is stored.
    if (!MarkerSymbol::Find(s)) {
        Unknown("marker symbol", s);
        return false;
    }
    a.markerSymbol = s;
    return true;
}

bool ParseTextFont(std::string_view text, Attributes& a) {
    std::vector<Option> options;
    if (!Parse(text, options)) return false;
    FontSpec font = a.font;
    for (const Option& o : options) {
        bool on = false;
        if (o.name == "name" && o.hasValue && !o.value.empty()) {
            font.name = Trim(o.value);
        } else if (o.name == "size" && o.hasValue) {
            std::string v = Lower(Trim(o.value));
            FontUnit unit = FontUnit::Points;
            // The unit is cut off before the number is parsed: "12px" becomes 12 pixels, while a
            // plain "12" is in points. Size and unit are stored together, so a later size without
            // a suffix does not keep an older unit.
            for (const auto& [suffix, u] :
                 {std::pair{"oru", FontUnit::ObjectRelative}, std::pair{"px", FontUnit::Pixels},
                  std::pair{"pt", FontUnit::Points}})
                if (v.size() > 2 && v.ends_with(suffix)) {
                    unit = u;
                    v = Trim(v.substr(0, v.size() - std::string_view(suffix).size()));
                    break;
                }
            float size = 0;
            if (!OptionString::ParseNumber(v, size) || !(size > 0) || size > 10000) {
                Unknown("font size", o.value);
                return false;
            }
            font.size = size;
            font.unit = unit;
        } else if (o.name == "transforms" && OptionString::ParseSwitch(o, on)) {
            font.transforms = on;
        } else if (o.name == "rotation" && o.hasValue) {
            // Any value other than "follow path" turns following off without an error.
            font.followPath = Lower(Trim(o.value)) == "follow path";
        } else {
            Unknown("font option", o.name);
            return false;
        }
    }
    a.font = font;
    return true;
}

bool ParseTextAlignment(std::string_view alignment, Attributes& a) {
    const std::string s = Trim(alignment);
    // One to three of the listed marks are accepted, in any combination; their meaning is not
    // checked here.
    if (s.empty() || s.size() > 3 || s.find_first_not_of("<>^v*.") != std::string::npos) {
        Unknown("text alignment", s);
        return false;
    }
    a.alignment = s;
    return true;
}

bool ParseHeuristics(std::string_view text, Attributes& a) {
    std::vector<Option> options;
    if (!Parse(text, options)) return false;
    Attributes r = a;
    for (const Option& o : options) {
        bool on = false;
        if (o.name == "related selection limit") {
            float n = 0;
            // The negated form stores -1, which no accepted number can give, so it stays distinct
            // from a limit of 0. Other values lose their fraction: 2.7 is stored as 2.
            if (o.negated) {
                r.relatedLimit = -1;
            } else if (o.hasValue && OptionString::ParseNumber(o.value, n) && n >= 0 && n < 1e6f) {
                r.relatedLimit = static_cast<int>(n);
            } else {
                Unknown("heuristic value", o.value);
                return false;
            }
        } else if (o.name == "hidden surfaces" && OptionString::ParseSwitch(o, on)) {
            r.hiddenSurfaces = on;
        } else if (o.name == "quick moves") {
            // A plain switch is tried first, and only then the name of a method. The method itself
            // is not kept: "quick moves=xor" just turns quick moves on, and the negated form turns
            // them off.
            if (!OptionString::ParseSwitch(o, on)) {
                // Every way of moving quickly draws over the kept picture of the rest.
                const std::string how = Lower(Trim(o.value));
                if (how != "spriting" && how != "xor" && how != "inplace") {
                    Unknown("heuristic value", o.value);
                    return false;
                }
                on = !o.negated;
            }
            r.quickMoves = on;
        } else if (!IsAccepted(o.name, {"backplane culls", "concave polygons", "polygon handedness",
                                        "culling", "exclude bounding"})) {
            Unknown("heuristic", o.name);
            return false;
        }
    }
    a = r;
    return true;
}

bool ParseRenderingOptions(std::string_view text, Attributes& a) {
    std::vector<Option> options;
    if (!Parse(text, options)) return false;
    Attributes r = a;
    for (const Option& o : options) {
        if (o.name == "attribute lock") {
            const std::string v = Lower(o.value);
            // The value matters only when the lock is being set; the negated option releases it
            // whatever its value.
            if (!o.negated && v != "color" && v != "colour") {
                Unknown("attribute lock", o.value);
                return false;
            }
            r.colorLock = !o.negated;
        } else if (!IsAccepted(o.name,
                               {"lighting interpolation", "color interpolation", "color index interpolation",
                                "hsra", "technology", "quantization", "lighting"})) {
            Unknown("rendering option", o.name);
            return false;
        }
    }
    // Set for any text that parses, even when its options have no effect, so it records that the
    // call was made on this segment.
    r.hasRendering = true;
    a = r;
    return true;
}

bool ParseDriverOptions(std::string_view text, Attributes& a) {
    std::vector<Option> options;
    if (!Parse(text, options)) return false;
    Attributes r = a;
    for (const Option& o : options) {
        std::vector<float> n;
        if (o.name == "selection proximity") {
            // The numbers are read only after ParseNumbers succeeds; the order of the conditions
            // keeps n[0] from being read in an empty vector. NaN is refused by the negated
            // comparison.
            if (!OptionString::ParseNumbers(o.value, n, 1) || !(n[0] >= 0) || n[0] > 1000) {
                Unknown("selection proximity", o.value);
                return false;
            }
            r.proximity = n[0];
        } else if (o.name == "physical size") {
            if (!OptionString::ParseNumbers(o.value, n, 2) || !(n[0] > 0) || !(n[1] > 0)) {
                Unknown("physical size", o.value);
                return false;
            }
            r.physicalSize = std::pair{n[0], n[1]};
        } else if (!IsAccepted(o.name, {"double-buffering", "debug", "disable input", "update interrupts",
                                        "use window id", "subscreen", "border"})) {
            Unknown("driver option", o.name);
            return false;
        }
    }
    a = r;
    return true;
}

bool ParseCallback(std::string_view text, Attributes& a) {
    std::vector<Option> options;
    if (!Parse(text, options)) return false;
    Attributes r = a;
    for (const Option& o : options) {
        // The name is stored without checking that such a callback is defined; State::Apply does
        // the lookup.
        const std::string name = Trim(o.value);
        if (o.name == "draw dc marker" && o.hasValue) {
            r.markerCallback = name;
        } else if (o.name == "draw dc polyline" && o.hasValue) {
            r.polylineCallback = name;
        } else {
            Unknown("callback", o.name);
            return false;
        }
    }
    a = r;
    return true;
}

// The state before the first segment is applied: all types are visible and selectable, and windows
// are white.
State::State() {
    visible.fill(true);
    selectable.fill(true);
    color[kWindows].rgb = {1, 1, 1};
}

void State::Apply(const Attributes& a) {
    // Under a lock both the colours and the colour map of the segment are passed over; its other
    // attributes still apply.
    if (!colorLock) {
        for (int t = 0; t < kTypeCount; ++t)
            if (a.color[t]) color[t] = *a.color[t];
        // Only the address is kept, so the attributes must outlive the state and their map must
        // not be replaced while it is in use.
        if (a.colorMap) colorMap = &*a.colorMap;
    }
    for (int t = 0; t < kTypeCount; ++t) {
        if (a.visibility[t]) visible[t] = *a.visibility[t];
        if (a.selectability[t]) selectable[t] = *a.selectability[t];
    }
    if (a.linePattern) linePattern = *a.linePattern;
    if (a.lineWeight) lineWeight = *a.lineWeight;
    if (a.markerSymbol) markerSymbol = *a.markerSymbol;
    if (a.markerSize) markerSize = *a.markerSize;
    if (a.font.name) fontName = *a.font.name;
    if (a.font.size) fontSize = *a.font.size;
    if (a.font.unit) fontUnit = *a.font.unit;
    if (a.font.transforms) fontTransforms = *a.font.transforms;
    if (a.font.followPath) followPath = *a.font.followPath;
    if (a.alignment) alignment = *a.alignment;
    if (a.textPath) textPath = *a.textPath;
    if (a.leftHanded) leftHanded = *a.leftHanded;
    if (a.relatedLimit) relatedLimit = *a.relatedLimit;
    if (a.hiddenSurfaces) hiddenSurfaces = *a.hiddenSurfaces;
    if (a.quickMoves) quickMoves = *a.quickMoves;
    if (a.proximity) proximity = *a.proximity;
    if (a.physicalSize) physicalSize = a.physicalSize;
    // The segment's own matrix acts on its points first, then the outer ones. With an outer offset
    // of 10 and an own scale of 2, x = 1 goes to 2 and then to 12.
    if (a.matrix) matrix = matrix * *a.matrix;
    const Engine& engine = Engine::Get();
    if (a.markerCallback) {
        const auto it = engine.markerCallbacks.find(*a.markerCallback);
        // An undefined name gives null instead of the inherited callback, so it also switches off
        // one set further out.
        markerCallback = it == engine.markerCallbacks.end() ? nullptr : &it->second;
    }
    if (a.polylineCallback) {
        const auto it = engine.polylineCallbacks.find(*a.polylineCallback);
        polylineCallback = it == engine.polylineCallbacks.end() ? nullptr : &it->second;
    }
    // Kept last, so the segment that sets the lock still applies its own colours. A false value is
    // ignored: an inner segment cannot lift an outer lock.
    if (a.colorLock && *a.colorLock) colorLock = true;
}

// Without a map, or with an index outside it, the result is a default Rgb rather than an error.
Rgb State::IndexColor(int index) const {
    if (colorMap && index >= 0 && index < static_cast<int>(colorMap->size())) return (*colorMap)[index];
    return {};
}

// An index of 0 or more takes precedence over the colour stored in the spec, and uses the map of
// this state, which may come from another segment than the index.
Rgb State::Resolve(const ColorSpec& c) const {
    return c.index >= 0 ? IndexColor(c.index) : c.rgb;
}

} // namespace plg
