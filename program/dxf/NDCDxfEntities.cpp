// The entities of a drawing, from the ENTITIES section or a block definition, into map geometry.
#include "platform/system/WideText.h"
#include "program/drawing/NDCModel.h"
#include "program/dxf/CDxfInsert.h"
#include "program/dxf/DxfLayerTarget.h"
#include "program/dxf/NDCDxf.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"

#include <array>
#include <cmath>
#include <numeric>
#include <string_view>

namespace {

// What the current entity is; None after VIEWPORT and names not recognised.
enum class Kind {
    None,
    Line,
    Point,
    Circle,
    Arc,
    Trace,
    Text,
    Shape,
    Insert,
    Polyline,
    Face,
    Vertex,
    Seqend,
    LwPolyline
};
enum PolylineKind { kOpen, kClosed, kMesh, kMeshClosedN, kPolyface };

constexpr double kShortLine = 0.01;
// In drawing units. It holds for ARC entities and for the arcs of bulges; circles are not tested
// against it.
constexpr double kSmallestArcRadius = 0.4;
// In degrees, between the start and the end angle.
constexpr double kSmallestSweep = 0.1;
constexpr double kTinyRadius = 0.0001;
// The value that stands for a missing elevation; elevationOf and code 38 turn it into 0.
constexpr double kNoElevation = -999999.0;
constexpr std::size_t kMostTextBytes = 255;
// The start of a block's segment path; completeInsert adds the escaped block name.
constexpr const char* kBlockLibrary = "?include library/block/";

// The insert counter lasts the program's run, so segment names stay unique across drawings.
int gInsertCounter = 0;

// Names are compared whole, so "LINE" does not catch "POLYLINE" or "LWPOLYLINE".
struct Match {
    std::string_view name;
    Kind kind;
};
// In the order of the tests; SOLID is deliberately not among them.
constexpr Match kMatches[] = {
    {"POLYLINE", Kind::Polyline}, {"VERTEX", Kind::Vertex},
    {"SEQEND", Kind::Seqend},     {"LWPOLYLINE", Kind::LwPolyline},
    {"3DFACE", Kind::Face},       {"TRACE", Kind::Trace},
    {"LINE", Kind::Line},         {"POINT", Kind::Point},
    {"CIRCLE", Kind::Circle},     {"ARC", Kind::Arc},
    {"INSERT", Kind::Insert},     {"TEXT", Kind::Text},
    {"SHAPE", Kind::Shape},
};

// False for a name that is none of the entities read.
bool matchKind(std::string_view name, Kind& kind) {
    for (const Match& m : kMatches)
        if (name == m.name) {
            kind = m.kind;
            return true;
        }
    // Set on a miss too, so the caller's variable has a value in either case.
    kind = Kind::None;
    return false;
}

// Anything at or below the marker becomes 0, and so does NaN, since the comparison is false for
// it.
double elevationOf(double z) {
    return z > kNoElevation ? z : 0.0;
}

using Vec = std::array<double, 3>;

// The arbitrary-axis algorithm: object coordinates of the extrusion to world coordinates.
class Ocs {
public:
    // Builds the plane's X axis at right angles to the normal, then Y as normal cross X. For the
    // normal (0, 0, -1), X is (-1, 0, 0) and Y is (0, 1, 0), so the point (5, 2, 0) comes out as
    // (-5, 2, 0): the mirrored view from below.
    explicit Ocs(const double* n) : n_{n[0], n[1], n[2]} {
        if (n[0] == 0 && n[1] == 0 && n[2] == 1) {
            identity_ = true;
            return;
        }
        double ax[3];
        // Near the vertical, X is world Y cross the normal; otherwise it is world Z cross the
        // normal. World Z would be almost parallel to such a normal and leave a vector too short
        // to divide by.
        if (std::fabs(n[0]) < 1.0 / 64 && std::fabs(n[1]) < 1.0 / 64) {
            const double d = std::sqrt(n[0] * n[0] + n[2] * n[2]);
            ax[0] = n[2] / d, ax[1] = 0, ax[2] = -n[0] / d;
        } else {
            const double d = std::sqrt(n[0] * n[0] + n[1] * n[1]);
            ax[0] = -n[1] / d, ax[1] = n[0] / d, ax[2] = 0;
        }
        // A zero normal divides 0 by 0 above. The NaN shows in the sum, and the coordinates then
        // pass through unchanged.
        identity_ = !std::isfinite(ax[0] + ax[1] + ax[2]);
        x_ = {ax[0], ax[1], ax[2]};
        y_ = {n[1] * ax[2] - n[2] * ax[1], n[2] * ax[0] - n[0] * ax[2], n[0] * ax[1] - n[1] * ax[0]};
    }
    Vec ToWcs(double x, double y, double z) const {
        if (identity_) return {x, y, z};
        return {x * x_[0] + y * y_[0] + z * n_[0], x * x_[1] + y * y_[1] + z * n_[1],
                x * x_[2] + y * y_[2] + z * n_[2]};
    }
    bool IsIdentity() const { return identity_; }
    // ToWcs as a modelling matrix of the graphics engine: row-major, the plane's axes as columns.
    std::array<float, 16> Matrix() const {
        std::array<float, 16> m{};
        m[15] = 1;
        // The comparisons yield 1 or 0, so the three calls transform the unit vectors of X, Y and
        // Z in turn. The last row and column stay those of a matrix without translation.
        for (int column = 0; column < 3; ++column) {
            const Vec axis = ToWcs(column == 0, column == 1, column == 2);
            for (int row = 0; row < 3; ++row)
                m[row * 4 + column] = float(axis[row]);
        }
        return m;
    }

private:
    Vec n_{}, x_{}, y_{};
    bool identity_ = false;
};

// Every kind of "%%" control code, in either case.
std::string replaceControlCodes(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%%" with nothing behind it is ordinary text and is copied.
        if (text.compare(i, 2, "%%") != 0 || i + 2 >= text.size()) {
            out += text[i];
            continue;
        }
        // Setting this bit turns a capital letter into its small one, so "45%%D" and "45%%d" both
        // give 45 and a degree sign.
        const char c = char(text[i + 2] | 0x20);
        if (c == 'd')
            out += "\xC2\xB0";
        else if (c == 'c')
            out += "\xC3\x98";
        else if (c == 'p')
            out += "\xC2\xB1";
        else if (c != 'o' && c != 'u') {
            // Only one percent sign is copied and the scan moves on by one byte, so the second
            // sign can still open a code: "%%%d" gives a percent sign and a degree sign.
            out += text[i];
            continue;
        }
        // Together with the loop's own step this passes the three bytes of the code. For o and u
        // nothing has been added, so they vanish from the text.
        i += 2;
    }
    return out;
}

// Cut to the byte limit without splitting a character.
std::string limitText(std::string text) {
    if (text.size() <= kMostTextBytes) return text;
    std::size_t end = kMostTextBytes;
    // The text is UTF-8, where bytes of the form 10xxxxxx continue a character. If a two-byte
    // character lies at 254 and 255, the byte at 255 is a continuation, the end moves back to 254,
    // and the whole character is dropped.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

} // namespace

// One object serves a whole run of readEntities. beginEntity resets most fields for the next
// entity; the layer and the poly fields carry over, and later entities rely on that.
struct NDCDxf::Entity {
    Kind kind = Kind::None;
    bool started = false;
    // 256 means the colour of the layer: openTarget then adds no colour segment.
    int colour = 256;
    int flags = 0;
    int paper = 0;
    double bulge = 0;
    double lwElevation = 0;
    // Codes 10, 20 and 30 fill the first point; codes such as 11 or 23 fill the others.
    double p[4][3] = {};
    double extrusion[3] = {0, 0, 1};
    // Not cleared between entities, so one without a layer pair goes to the layer of the entity
    // before it. It stays 0 while a block is read.
    plg::Key layer = 0;
    double value40 = 0;
    double radius = 0;
    double angle50 = 0;
    double angle51 = 0;
    double scale[3] = {1, 1, 1};
    std::string text;
    std::string blockName;
    int attributesFollow = 0;
    int polylineKind = kOpen;
    int vertexFlags = 0;
    int lwFlags = 0;
    // A POLYLINE's own colour, layer, extrusion and space, for its vertices and SEQEND.
    int polyColour = 256;
    int polyPaper = 0;
    plg::Key polyLayer = 0;
    // A 2D polyline's vertices lie at its header's elevation.
    bool poly2d = true;
    double polyElevation = 0;
    double polyExtrusion[3] = {0, 0, 1};
    std::vector<Vertex> vertices;
};

// The number the next insert will take for its segment name; asking does not use it up.
int NDCDxf::NextInsertNumber() {
    return gInsertCounter;
}

// Expects the first pair to be read already. An entity's pairs are gathered until the next code 0,
// and only then is it drawn. Returns kBlockResult at ENDBLK, 1 at ENDSEC and 0 when no further
// pair can be read; an entity still being gathered at that moment is not drawn.
int NDCDxf::readEntities(int inBlock) {
    Entity e;
    for (;;) {
        if (code_ == 0) {
            std::string name = value();
            if (name.empty()) name = "NO_NAME";
            // Must come before beginEntity, which wipes the values of the finished entity. ENDBLK
            // and ENDSEC are tested after it, so the last entity is drawn too.
            if (e.started) completeEntity(e, inBlock);
            if (name == "ENDBLK") return kBlockResult;
            if (name == "ENDSEC") return 1;
            Kind kind;
            // matchKind stands first in the condition because it also sets the kind that
            // beginEntity needs.
            if (!matchKind(name, kind) && name != "VIEWPORT") noteUnsupportedEntity(name);
            // Kind is local to this source, so it travels through the class's interface as an int
            // and is cast back there.
            beginEntity(e, int(kind));
        } else if (code_ == 8) {
            if (drawGate_ == 0) {
                if (!skipEntity(e)) return 0;
                // skipEntity stops on the next code 0 pair. Reading another pair here would lose
                // that entity's name.
                continue;
            }
            // The contents of a block belong to no layer segment; they are drawn into the segment
            // that is already open.
            if (!inBlock) e.layer = cachedLayerSegment();
        } else {
            entityCode(e);
        }
        if (!readPair()) return 0;
    }
}

// Leaves the reader on the code 0 pair of the next entity, or returns 0 when the input ends first.
// For a POLYLINE it reads past the vertices up to SEQEND, as these would otherwise be taken for
// entities of their own.
int NDCDxf::skipEntity(Entity& e) {
    if (e.kind == Kind::Polyline || (e.kind == Kind::Insert && e.attributesFollow)) {
        do {
            if (!readPair()) return 0;
        } while (!isPair(0, "SEQEND"));
    }
    do {
        if (!readPair()) return 0;
    } while (code_ != 0);
    // The entity still counts as started, so completeEntity will see it; with this kind it draws
    // nothing.
    e.kind = Kind::None;
    return 1;
}

void NDCDxf::beginEntity(Entity& e, int kindNumber) {
    const auto kind = Kind(kindNumber);
    // The list grows from the POLYLINE through its VERTEX entities and is drawn at SEQEND, so
    // neither of these may clear it.
    const bool keepLists =
        kind == Kind::Vertex || kind == Kind::Seqend || (kind == Kind::Face && e.kind == Kind::Face);
    if (!keepLists) e.vertices.clear();
    e.kind = kind;
    e.started = true;
    e.colour = 256;
    e.flags = e.paper = 0;
    e.bulge = e.lwElevation = 0;
    for (auto& point : e.p)
        point[0] = point[1] = point[2] = 0;
    e.extrusion[0] = e.extrusion[1] = 0, e.extrusion[2] = 1;
    switch (kind) {
    case Kind::Circle:
        e.radius = 0;
        break;
    case Kind::Arc:
        e.radius = e.angle50 = e.angle51 = 0;
        break;
    case Kind::Text:
        // Shown when the entity brings no text. The rest of the reset is shared with INSERT.
        e.text = "?";
        [[fallthrough]];
    case Kind::Insert:
        e.angle50 = 0;
        e.scale[0] = e.scale[1] = e.scale[2] = 1;
        e.attributesFollow = 0;
        e.blockName.clear();
        break;
    case Kind::Polyline:
        // Reset only here, so that VERTEX and SEQEND still see the kind of their POLYLINE.
        e.polylineKind = kOpen;
        break;
    case Kind::Vertex:
        e.vertexFlags = 0;
        break;
    case Kind::LwPolyline:
        e.lwFlags = 0;
        break;
    default:
        break;
    }
}

void NDCDxf::entityCode(Entity& e) {
    const double r = realValue_;
    switch (code_) {
    case 62:
        e.colour = intValue_;
        return;
    case 67:
        // Only the value 1 means paper space; such entities are left off the map.
        if (intValue_ == 1) e.paper = 1;
        return;
    case 1:
        e.text = textValue();
        if (e.text.empty()) e.text = "?";
        return;
    case 38:
        e.p[0][2] = r == kNoElevation ? 0.0 : r;
        // A vertex copies the elevation at the moment its code 10 arrives, so this pair counts for
        // the vertices that come after it.
        if (e.kind == Kind::LwPolyline) e.lwElevation = e.p[0][2];
        return;
    case 10:
        e.p[0][0] = r;
        // Code 10 opens a new vertex; codes 20 and 42 then complete the latest one and are ignored
        // while there is none.
        if (e.kind == Kind::LwPolyline) e.vertices.push_back({r, 0, e.lwElevation, 0});
        return;
    case 20:
        e.p[0][1] = r;
        if (e.kind == Kind::LwPolyline && !e.vertices.empty()) e.vertices.back().y = r;
        return;
    case 30:
        e.p[0][2] = elevationOf(r);
        return;
    case 40:
        e.value40 = r;
        if (e.kind == Kind::Circle || e.kind == Kind::Arc || e.kind == Kind::Text || e.kind == Kind::Shape)
            e.radius = r;
        return;
    case 210:
    case 220:
    case 230:
        // 210, 220 and 230 give the indexes 0, 1 and 2.
        e.extrusion[(code_ - 210) / 10] = r;
        return;
    default:
        break;
    }
    // The last digit picks the point and the tens the axis: 21 is Y of point 1, 33 is Z of point
    // 3. Other kinds do not store these codes, so a TEXT's second alignment point is ignored.
    if (code_ >= 11 && code_ <= 33 && code_ % 10 >= 1 && code_ % 10 <= 3 &&
        (e.kind == Kind::Line || e.kind == Kind::Trace || e.kind == Kind::Face)) {
        e.p[code_ % 10][code_ / 10 - 1] = r;
        return;
    }
    switch (e.kind) {
    case Kind::Arc:
    case Kind::Text:
    case Kind::Shape:
    case Kind::Insert:
        if (code_ == 50) e.angle50 = r;
        if (code_ == 51) e.angle51 = r;
        if (code_ >= 41 && code_ <= 43) e.scale[code_ - 41] = r;
        if (e.kind == Kind::Insert && code_ == 2) e.blockName = EscapeBlockName(textValue());
        if (e.kind == Kind::Insert && code_ == 66) e.attributesFollow = intValue_ != 0 ? 1 : 0;
        break;
    case Kind::Face:
        if (code_ == 70) e.flags = intValue_;
        break;
    case Kind::Polyline:
        if (code_ != 70) break;
        e.flags = intValue_;
        // The first bit that matches wins: 9, closed and 3D, gives kClosed; 8 gives kOpen; 48
        // gives kMeshClosedN.
        e.polylineKind = (intValue_ & 1)    ? kClosed
                         : (intValue_ & 8)  ? kOpen
                         : (intValue_ & 16) ? ((intValue_ & 32) ? kMeshClosedN : kMesh)
                         : (intValue_ & 64) ? kPolyface
                                            : kOpen;
        break;
    case Kind::Vertex:
        if (code_ == 42) e.bulge = r;
        if (code_ == 70) e.vertexFlags = intValue_;
        break;
    case Kind::LwPolyline:
        if (code_ == 70) e.lwFlags = intValue_;
        if (code_ == 42 && !e.vertices.empty()) e.vertices.back().bulge = r;
        break;
    default:
        break;
    }
}

// Layer lines repeat throughout a drawing: each one is looked up once per read.
plg::Key NDCDxf::cachedLayerSegment() {
    // The undecoded line serves as the key, so the name is decoded only when the cache has no
    // usable entry.
    const std::string_view raw = trimmedLine();
    const auto found = layerKeys_.find(std::string(raw));
    // A segment can be gone although its key is still stored. The layer is then looked up again
    // and the entry overwritten.
    if (found != layerKeys_.end() && plg::IsValidKey(found->second)) return found->second;
    const plg::Key key = layerSegment(nameValue());
    layerKeys_[std::string(raw)] = key;
    return key;
}

// Finds the layer's segment for this drawing or makes it, returning 0 if that fails. A new one
// starts in the foreground colour, which entities of colour 256 then show.
plg::Key NDCDxf::layerSegment(const std::string& name) {
    const CString layerName(pl::sys::FromUtf8(name));
    if (const plg::Key layer = collection_->LayerSegment(layerName, fileName_)) return layer;
    const plg::Key layer = collection_->AddLayerSegment(layerName, fileName_);
    if (!layer) return 0;
    plg::OpenSegmentByKey(layer);
    plg::SetColorByIndex("markers,text,edges,lines,faces,polylines", model_->ForegroundIndex());
    plg::CloseSegment();
    return layer;
}

// Runs when the next entity's name has been read, so the order of the pairs within an entity does
// not matter here. Key 0, used inside blocks, means the segment that is open.
void NDCDxf::completeEntity(Entity& e, int inBlock) {
    e.started = false;
    if (!inBlock && e.layer == 0) {
        // Entities before any layer pair go to layer "0".
        if (!defaultLayer_) defaultLayer_ = layerSegment("0");
        e.layer = defaultLayer_;
    }
    if (e.kind == Kind::Polyline) {
        // The header draws nothing itself. Its values are set aside because beginEntity resets the
        // originals for the first VERTEX.
        e.polyColour = e.colour, e.polyPaper = e.paper, e.polyLayer = e.layer;
        e.poly2d = (e.flags & (8 | 16 | 64)) == 0;
        e.polyElevation = e.p[0][2];
        std::copy(std::begin(e.extrusion), std::end(e.extrusion), e.polyExtrusion);
        return;
    }
    // Comes after the POLYLINE branch: a header in paper space must still record that, since
    // completeSeqend tests it.
    if (e.paper) return;
    const plg::Key key = inBlock ? 0 : e.layer;
    switch (e.kind) {
    case Kind::Line: {
        // LINE end points are world coordinates whatever the extrusion says.
        const double dx = e.p[1][0] - e.p[0][0], dy = e.p[1][1] - e.p[0][1], dz = e.p[1][2] - e.p[0][2];
        // Squares are compared, which spares the root: a length below 0.01 is a square below
        // 0.0001.
        if (dx * dx + dy * dy + dz * dz < kShortLine * kShortLine) return;
        e.vertices.assign({{e.p[0][0], e.p[0][1], e.p[0][2], 0}, {e.p[1][0], e.p[1][1], e.p[1][2], 0}});
        static const double up[3] = {0, 0, 1};
        insertVertexList(key, e.vertices, e.colour, up);
        return;
    }
    case Kind::Point:
        insertPoint(key, e.p[0], e.colour);
        return;
    case Kind::Circle:
        insertCircle(key, e.p[0], e.radius, e.colour, e.extrusion);
        return;
    case Kind::Arc:
        if (e.radius > kSmallestArcRadius)
            insertArc(key, e.p[0], e.radius, e.angle50, e.angle51, e.colour, e.extrusion);
        return;
    case Kind::Text: {
        // The insertion point lies in the text's own plane.
        const Vec at = Ocs(e.extrusion).ToWcs(e.p[0][0], e.p[0][1], e.p[0][2]);
        insertText(key, e.text, at.data(), e.colour);
        return;
    }
    case Kind::Insert:
        completeInsert(e, inBlock);
        return;
    case Kind::Vertex:
        // In DXF, vertex flag 16 marks a control point of a spline frame, which does not lie on
        // the drawn curve.
        if (!(e.polylineKind == kOpen && (e.vertexFlags & 16)))
            e.vertices.push_back({e.p[0][0], e.p[0][1], e.poly2d ? e.polyElevation : e.p[0][2], e.bulge});
        return;
    case Kind::Seqend:
        completeSeqend(e, inBlock);
        return;
    case Kind::LwPolyline:
        // Closing repeats the first vertex at the end, so a square of 4 vertices becomes a list of
        // 5 and the last corner's bulge shapes the closing side. The copy has bulge 0 because no
        // side starts from it.
        if ((e.lwFlags & 1) && e.vertices.size() >= 3) {
            Vertex first = e.vertices.front();
            first.bulge = 0;
            e.vertices.push_back(first);
        }
        insertVertexList(key, e.vertices, e.colour, e.extrusion);
        return;
    default:
        // 3DFACE, TRACE, SHAPE and meshes have no map geometry.
        return;
    }
}

// Draws the gathered vertices with the colour, layer and extrusion saved from the header, as
// SEQEND's own are not the polyline's. Meshes, and lists of fewer than two vertices, draw nothing.
void NDCDxf::completeSeqend(Entity& e, int inBlock) {
    if (e.polyPaper || e.vertices.size() < 2) return;
    if (e.polylineKind != kOpen && e.polylineKind != kClosed) return;
    if (e.polylineKind == kClosed && e.vertices.size() > 2) e.vertices.push_back(e.vertices.front());
    insertVertexList(inBlock ? 0 : e.polyLayer, e.vertices, e.polyColour, e.polyExtrusion);
}

void NDCDxf::completeInsert(Entity& e, int inBlock) {
    const std::string block = kBlockLibrary + plg::EscapeName(e.blockName.empty() ? "NO_NAME" : e.blockName);
    // The block's segment has to exist before an insert can refer to it; otherwise the insert is
    // dropped.
    if (!plg::SegmentExists(block)) return;
    const Ocs ocs(e.extrusion);
    const Vec at = ocs.ToWcs(e.p[0][0], e.p[0][1], e.p[0][2]);
    // A factor of 0 would flatten the block to nothing, so it counts as 1.
    auto scale = [](double s) { return float(s == 0 ? 1.0 : s); };
    // A placement beyond single precision would put infinities into the map's transforms.
    const std::array<float, 16> axes = ocs.Matrix();
    // One sum tests all the values: an infinity or NaN in one term stays in the total, and
    // opposite infinities add up to NaN.
    const float check = scale(e.scale[0]) + scale(e.scale[1]) + scale(e.scale[2]) + float(e.angle50) +
                        float(at[0] - model_->OriginEasting()) + float(at[1] - model_->OriginNorthing()) +
                        float(at[2] - model_->OriginElevation()) +
                        std::accumulate(axes.begin(), axes.end(), 0.0f);
    if (!std::isfinite(check)) return;
    // Scaled and turned about the plane's normal in the insert's own plane, that plane's axes
    // taken to the world's, then moved to the insertion point in world coordinates.
    auto place = [&](double x, double y, double z) {
        plg::IncludeSegment(block);
        plg::ScaleObject(scale(e.scale[0]), scale(e.scale[1]), scale(e.scale[2]));
        plg::RotateObject(0, 0, float(e.angle50));
        if (!ocs.IsIdentity()) plg::AppendModellingMatrix(axes);
        plg::TranslateObject(float(x), float(y), float(z));
    };
    if (inBlock) {
        // A block never includes itself.
        if (plg::OpenSegmentKey() == plg::OpenSegment(block)) {
            plg::CloseSegment();
            return;
        }
        plg::CloseSegment();
        plg::OpenSegment("");
        // Within a block the position stays in the block's own coordinates; only a placement on
        // the map itself goes through ToLocal.
        place(at[0], at[1], at[2]);
        plg::CloseSegment();
        return;
    }
    // With the counter at 7 the segment is named Ins7 and the counter moves on to 8.
    const CString name = CString(L"Ins") + CString(std::to_wstring(gInsertCounter++));
    plg::OpenSegmentByKey(e.layer);
    const plg::Key key = plg::OpenSegment(pl::sys::ToUtf8(name.view()));
    // Copies, because the insert's record below keeps the world position while the transform takes
    // the local one.
    double x = at[0], y = at[1], z = at[2];
    model_->ToLocal(x, y, z);
    place(x, y, z);
    // Two closes for two opens: first the insert's segment, then the layer's.
    plg::CloseSegment();
    plg::CloseSegment();
    inserts_.push_back(std::make_unique<CDxfInsert>(name, key, at[0], at[1], at[2]));
}

// Replaces colours that would vanish against the background by the foreground index: the window's
// own colour, and 7 and 255 in colour scheme 2.
int NDCDxf::setEntityColor(int colour) const {
    const bool white = model_ && model_->GetColourScheme() == 2;
    const int window = model_ ? model_->WindowIndex() : 0;
    if ((white && (colour == 7 || colour == 255)) || colour == window) return model_->ForegroundIndex();
    return colour;
}

// Opens the layer's segment if there is a key and, for an explicit colour, a segment for that
// colour inside it. closeTarget has to follow with the same two arguments to close just as many.
void NDCDxf::openTarget(plg::Key key, int colour) {
    if (key) plg::OpenSegmentByKey(key);
    if (colour == 256) return;
    // Taken after the layer is opened, so the same colour on two layers gives two entries. Later
    // entities of that layer and colour share one segment, whose colour is set only when it is
    // made.
    const auto slot = std::make_pair(plg::OpenSegmentKey(), colour);
    const auto found = colourSegments_.find(slot);
    if (found != colourSegments_.end() && plg::IsValidKey(found->second)) {
        plg::OpenSegmentByKey(found->second);
        return;
    }
    colourSegments_[slot] = plg::OpenSegment("");
    plg::SetColorByIndex("geometry", setEntityColor(colour));
}

void NDCDxf::closeTarget(plg::Key key, int colour) {
    if (colour != 256) plg::CloseSegment();
    if (key) plg::CloseSegment();
}

// Splits the list into straight runs and arcs. With five vertices and a bulge on number 2, it
// draws a polyline through 0 to 2, an arc from 2 to 3 and a polyline through 3 and 4. Returns the
// key of the last straight run, or -1 if there was none.
plg::Key NDCDxf::insertVertexList(plg::Key key, std::vector<Vertex>& list, int colour,
                                  const double* extrusion) {
    plg::Key result = -1;
    const std::size_t n = list.size();
    std::size_t s = 0, walked = 0;
    for (std::size_t i = 0; i < n; ++i) {
        walked = i;
        if (list[i].bulge == 0) continue;
        // A run needs at least two vertices; two bulges in a row leave nothing straight between
        // them.
        if (i > s) result = insertPolyline(key, list, s, i - s + 1, colour, extrusion);
        if (i + 1 < n) insertBulgeArc(key, list[i], list[i + 1], list[i].bulge, colour, extrusion);
        s = i + 1;
        if (i + 2 == n) break;
    }
    if (n > 0 && walked > s) result = insertPolyline(key, list, s, walked - s + 1, colour, extrusion);
    return result;
}

plg::Key NDCDxf::insertPolyline(plg::Key key, const std::vector<Vertex>& list, std::size_t first,
                                std::size_t count, int colour, const double* extrusion) {
    const Ocs ocs(extrusion);
    // The buffer is kept from call to call and filled with x, y, z in turn, three numbers for each
    // vertex.
    scratch_.clear();
    for (std::size_t i = first; i < first + count; ++i) {
        const Vec w = ocs.ToWcs(list[i].x, list[i].y, list[i].z);
        scratch_.insert(scratch_.end(), w.begin(), w.end());
    }
    openTarget(key, colour);
    const plg::Key result = model_->InsertPolyline(int(count), scratch_.data(), key ? 1 : 0);
    closeTarget(key, colour);
    return result;
}

plg::Key NDCDxf::insertBulgeArc(plg::Key key, const Vertex& a, const Vertex& b, double bulge, int colour,
                                const double* extrusion) {
    // The bulge must not be 0, which insertVertexList sees to. For (0, 0) to (2, 0) with a bulge
    // of 0.41421, w is 1, the centre (1, 1) and the radius 1.41421; the arc runs from 225 to 315
    // degrees, a quarter circle.
    const double w = (1.0 / bulge - bulge) / 2.0;
    // The arc keeps the polyline's elevation.
    const double centre[3] = {(a.x + b.x - (b.y - a.y) * w) / 2.0, (a.y + b.y + (b.x - a.x) * w) / 2.0, a.z};
    const double radius = std::hypot(a.x - centre[0], a.y - centre[1]);
    auto angle = [&centre](const Vertex& v) {
        const double degrees = std::atan2(v.y - centre[1], v.x - centre[0]) / angles::kRadiansPerDegree;
        return degrees < 0 ? degrees + 360.0 : degrees;
    };
    // A positive bulge turns counterclockwise from a to b, a negative one clockwise, which is
    // counterclockwise from b to a; the bulge is the tangent of a quarter of the sweep. The sign
    // alone picks the side: the angles of the ends cannot tell a half circle's two sides apart.
    const double start = angle(bulge > 0 ? a : b);
    const double end = start + 4.0 * std::atan(std::fabs(bulge)) / angles::kRadiansPerDegree;
    // Written as a negation so that a NaN radius is turned away as well.
    if (!(radius > kSmallestArcRadius)) return -1;
    return insertArc(key, centre, radius, start, end, colour, extrusion);
}

// Hands the arc to the model as three world points: start, middle and end. Angles are in degrees,
// counterclockwise; -1 means nothing was drawn.
plg::Key NDCDxf::insertArc(plg::Key key, const double* centre, double radius, double start, double end,
                           int colour, const double* extrusion) {
    if (start == end || std::fabs(start - end) < kSmallestSweep || radius < kTinyRadius) return -1;
    // Arcs from numbers at the end of the double range have no place on the map.
    if (!std::isfinite(radius) || !std::isfinite(centre[0] + centre[1] + centre[2]) ||
        !std::isfinite(end - start))
        return -1;
    // From 350 to 10 becomes 350 to 370, which puts the middle at 360. Without this it would lie
    // at 180, on the far side of the circle.
    if (start > end) end += 360.0;
    const Ocs ocs(extrusion);
    double points[3][3];
    const double angles[3] = {start, (start + end) / 2.0, end};
    for (int i = 0; i < 3; ++i) {
        const double t = angles[i] * angles::kRadiansPerDegree;
        const Vec w =
            ocs.ToWcs(centre[0] + radius * std::cos(t), centre[1] + radius * std::sin(t), centre[2]);
        std::copy(w.begin(), w.end(), points[i]);
    }
    openTarget(key, colour);
    const plg::Key result = model_->InsertArcThroughTriples(points[0], points[1], points[2], key ? 1 : 0);
    closeTarget(key, colour);
    return result;
}

// Fixes the circle by its points at 0, 90 and 180 degrees, moved to world coordinates: centre (10,
// 5) and radius 2 give (12, 5), (10, 7) and (8, 5).
plg::Key NDCDxf::insertCircle(plg::Key key, const double* centre, double radius, int colour,
                              const double* extrusion) {
    const Ocs ocs(extrusion);
    const double c[3][2] = {{radius, 0}, {0, radius}, {-radius, 0}};
    Pnt p[3];
    for (int i = 0; i < 3; ++i) {
        const Vec w = ocs.ToWcs(centre[0] + c[i][0], centre[1] + c[i][1], centre[2]);
        p[i].SetCoords(w[0], w[1], w[2]);
    }
    openTarget(key, colour);
    const plg::Key result = model_->InsertCircleThroughPnts(&p[0], &p[1], &p[2], key ? 1 : 0);
    closeTarget(key, colour);
    return result;
}

// The extrusion plays no part: DXF gives the position of a POINT in world coordinates.
plg::Key NDCDxf::insertPoint(plg::Key key, const double* p, int colour) {
    openTarget(key, colour);
    const plg::Key result = model_->InsertDoubleMarker(p[0], p[1], p[2], key ? 1 : 0);
    closeTarget(key, colour);
    return result;
}

plg::Key NDCDxf::insertText(plg::Key key, std::string text, const double* p, int colour) {
    // Codes are replaced before the cut, so the limit applies to the text as shown and cannot
    // split a code.
    text = limitText(replaceControlCodes(std::move(text)));
    openTarget(key, colour);
    const plg::Key result = model_->InsertText(p[0], p[1], p[2], text.c_str(), key ? 1 : 0);
    closeTarget(key, colour);
    return result;
}
