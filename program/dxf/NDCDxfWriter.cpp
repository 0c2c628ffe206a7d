// The drawing export: the project's points with their labels, its figures and contours as DXF.
#include "outside/plsurface/SurfaceLibrary.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/WideText.h"
#include "program/dxf/NDCDxf.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/spline.h"
#include "shared-library/computation/stacalc.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <set>

namespace {

constexpr UINT kTextWriting = 28191;
constexpr UINT kTextPoints = 28192;
constexpr UINT kTextFigures = 28195;
constexpr UINT kTextContours = 28196;
constexpr double kDefaultHeight = 0.2;
// The radius that arc() takes as "no arc could be computed".
constexpr double kUndefinedRadius = -99999999.0;
// In DXF, 32 marks a vertex of a 3D polyline; it goes with the 8 in the header that Write puts
// out.
constexpr int kVertexFlags = 32;
// One degree in radians, 2 pi / 360. Multiplied by a radius it gives the length of one degree of
// arc: 1.745 for a radius of 100.
constexpr double kDegreeOfArc = 6.2831853071796 * 0.002777777777777778;

// The three contour formats go to the surface library and not through Put. Their conversions must
// keep their number and order: one elevation here, three coordinates in a vertex.
constexpr const char* kContourPolyline =
    " 0\nPOLYLINE\n 8\nCONTOUR\n 10\n0.0\n 20\n0.0\n 30\n%f\n 66\n1\n 70\n0\n";
constexpr const char* kContourEnd = " 0\nSEQEND\n 8\nCONTOUR\n";
constexpr const char* kContourVertex = " 0\nVERTEX\n 8\nCONTOUR\n 10\n%f\n 20\n%f\n 30\n%f\n 70\n0\n";

// Only a null pointer takes the fallback; an empty text is kept as it is.
CString orDefault(const CString* text, const wchar_t* fallback) {
    return text ? *text : CString(fallback);
}

// The height as the shortest text that reads back as the same number.
std::string numberText(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0.2");
}

// Falls back to 0.2 for null, blank, unreadable or infinite input. A number at the start is
// enough: "2.5 m" gives 2.5.
double parseHeight(const CString* text) {
    if (!text) return kDefaultHeight;
    const std::string narrow = pl::sys::ToUtf8(text->view());
    std::size_t begin = narrow.find_first_not_of(" \t");
    if (begin == std::string::npos) return kDefaultHeight;
    // from_chars does not accept a leading plus sign.
    if (narrow[begin] == '+') ++begin;
    double value = kDefaultHeight;
    const auto [end, error] = std::from_chars(narrow.data() + begin, narrow.data() + narrow.size(), value);
    return error == std::errc() && std::isfinite(value) ? value : kDefaultHeight;
}

CString figureCode(const FigInfo& figure) {
    return figure.feature ? figure.feature->code : CString();
}

} // namespace

// One export: the file (through a temporary one), the progress window and the layer names.
class NDCDxf::Writer {
public:
    // Borrows the stream; opening, closing and replacing the file stay with Write's
    // FileReplacement.
    Writer(NDCDxf& dxf, std::FILE* file) : dxf_(dxf), file_(file) {}

    // The writer's formats hold only %s, %d and %f, each value written as fprintf writes it in the
    // C locale, but without printf's multi-precision digits: a large export writes millions of
    // coordinates.
    void Put(const char* format, auto... values) {
        // The values are taken from left to right, each moving the format past its conversion; the
        // text left over follows at the end. "a%db%sc" with 5 and "x" gives "a5bxc". There must be
        // one value for each conversion.
        text_.clear();
        (append(format, values), ...);
        text_ += format;
        // The failure is remembered, so callers can write many lines and ask Failed once.
        if (std::fwrite(text_.data(), 1, text_.size(), file_) != text_.size()) failed_ = true;
    }
    // The stream's own error flag counts too, because the contours are written to the file without
    // Put.
    bool Failed() const { return failed_ || std::ferror(file_); }
    std::FILE* File() const { return file_; }

    std::string Escaped(const CString& text) { return EncodeUnicodeEscapes(text); }
    std::string Layer(const CString& code) { return Escaped(dxf_.GetCodeLayer(code)); }

    void Vertex(const Pnt& point, const CString& code) {
        Put(" 0\nVERTEX\n 8\n%s\n 10\n%f\n 20\n%f\n 30\n%f\n 62\n%d\n 70\n%d\n", Layer(code).c_str(),
            point.east, point.north, point.elev, dxf_.GetCodeLineColor(code), kVertexFlags);
    }
    void Vertex(double e, double n, double z, const CString& code) { Vertex(Pnt(e, n, z), code); }

private:
    // The format's text up to its next conversion, which the value then stands for.
    void literal(const char*& format) {
        const char* at = std::strchr(format, '%');
        const char* end = at ? at : format + std::strlen(format);
        text_.append(format, end);
        // Steps over the percent sign and one letter, so a conversion with a width or precision
        // cannot be used here.
        format = at ? at + 2 : end;
    }
    void append(const char*& format, const char* value) {
        literal(format);
        text_ += value;
    }
    void append(const char*& format, int value) {
        literal(format);
        char digits[16];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    void append(const char*& format, double value) {
        literal(format);
        // Fixed with six decimals, correctly rounded as %f is; "inf" and "nan" as %f writes them.
        char digits[400];
        // The largest double has 309 digits before the point; with sign, point and six decimals
        // that makes 317 characters, so the buffer is large enough.
        text_.append(digits,
                     std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6).ptr);
    }

    NDCDxf& dxf_;
    std::FILE* file_;
    bool failed_ = false;
    std::string text_;
};

// Puts an underscore for each character that a DXF layer name may not hold: "A/B:C" becomes
// "A_B_C". Spaces and dots stay.
CString NDCDxf::SanitizeLayerName(const CString& text) {
    CString out = text;
    for (int i = 0; i < out.GetLength(); ++i)
        if (std::wstring_view(L"<>/\\\":;?*|,='").find(out[i]) != std::wstring_view::npos) out.SetAt(i, L'_');
    return out;
}

// Keeps the output in ASCII with DXF's \U+ escapes: an e with acute accent becomes \U+00E9. Line
// breaks are escaped as well, which matters because a DXF value must stay on its one line.
std::string NDCDxf::EncodeUnicodeEscapes(const CString& text) {
    std::string out;
    char unit[16];
    auto escape = [&](unsigned value) {
        std::snprintf(unit, sizeof unit, "\\U+%04X", value);
        out += unit;
    };
    for (wchar_t c : text.view()) {
        const auto value = static_cast<std::uint32_t>(c);
        if (value >= 32 && value <= 127) {
            out += char(value);
        } else if (value > 0xFFFF) {
            // Four hex digits cannot hold such a character, so it is written as a surrogate pair:
            // 1F600 becomes \U+D83D\U+DE00. Where wchar_t has 16 bits, the text already holds the
            // two halves and they take the branch below.
            escape(0xD800 + ((value - 0x10000) >> 10));
            escape(0xDC00 + ((value - 0x10000) & 0x3FF));
        } else {
            escape(value);
        }
    }
    return out;
}

// Gives DEFAULT for an empty code, a code without a style and a style without a layer name, so the
// result is never empty.
CString NDCDxf::GetCodeLayer(const CString& code) {
    NDCDxfExportServices::CodeStyle style;
    if (code.IsEmpty() || !NDCDxfExportServices::Current().FindCodeStyle(code, style)) return L"DEFAULT";
    const CString layer = SanitizeLayerName(style.layer);
    return layer.IsEmpty() ? CString(L"DEFAULT") : layer;
}

int NDCDxf::GetCodePointColor(const CString& code) {
    NDCDxfExportServices::CodeStyle style;
    return NDCDxfExportServices::Current().FindCodeStyle(code, style) ? style.pointColour : 0;
}

int NDCDxf::GetCodeLineColor(const CString& code) {
    NDCDxfExportServices::CodeStyle style;
    return NDCDxfExportServices::Current().FindCodeStyle(code, style) ? style.lineColour : 0;
}

namespace {

// The vertices of one figure: straight nodes, arcs one vertex per degree, smooth runs.
class FigureVertices {
public:
    // A resolution of 0 or less is replaced by 10.
    FigureVertices(std::function<void(double, double, double)> vertex, int resolution)
        : vertex_(std::move(vertex)), resolution_(resolution > 0 ? resolution : 10) {}

    // Called for the figure's nodes in order. Each call writes the part that belongs to its node,
    // relying on the neighbours' own calls for the rest.
    void Node(const SegmentPnt& n, const SegmentPnt* first) {
        int role = n.nodeType;
        // A straight node after a smooth one ends the curve, so the stretch leading to it still
        // has to be drawn as a spline.
        if (role == SegmentPnt::kStraight && n.prev && n.prev->nodeType == SegmentPnt::kSmooth)
            role = SegmentPnt::kSmooth;
        // The node starts an arc if the next one is a centre or a point on the arc. The arc's
        // first vertex is this node itself, hence the return before put.
        if (n.next && n.next->nodeType >= SegmentPnt::kArcCentreShort &&
            n.next->nodeType <= SegmentPnt::kPointOnArc) {
            arc(n);
            return;
        }
        if (role == SegmentPnt::kStraight) put(n.pnt);
        if (role == SegmentPnt::kSmooth) smooth(n, first);
    }

private:
    void put(const Pnt& p) { vertex_(p.east, p.north, p.elev); }

    void arc(const SegmentPnt& n) {
        // An arc takes three nodes: this start, the centre or point on the arc, and the end.
        // Without an end nothing is written.
        const SegmentPnt* c = n.next;
        const SegmentPnt* e = c->next;
        if (!e) return;
        const int type = c->nodeType == SegmentPnt::kPointOnArc ? 2 : 1;
        const int longArc = c->nodeType == SegmentPnt::kArcCentreLong ? 1 : 0;
        if (!stacalc_initWithPnts(type, longArc, 0.0, &n.pnt, nullptr, &c->pnt, nullptr, &e->pnt)) return;
        const double radius = stacalc_getRadius();
        if (radius == kUndefinedRadius || !std::isfinite(radius)) return;
        // With the same point at both ends only two different points are left, and they do not
        // determine one arc; both are written as plain vertices.
        if (c->nodeType == SegmentPnt::kPointOnArc && e->pnt.idTxt == n.pnt.idTxt) {
            put(n.pnt);
            put(c->pnt);
            return;
        }
        const double step = std::fabs(radius) * kDegreeOfArc;
        const double length = stacalc_getTotallen();
        // A step of 0 would keep the loop below from ending. The negated test catches NaN too.
        if (!(step > 0) || !std::isfinite(length)) return;
        // Multiplying by the index keeps rounding errors from adding up. The end is left out, as
        // the end node writes its own vertex.
        for (long i = 0; double(i) * step < length; ++i) {
            Pnt at;
            if (stacalc_xy(double(i) * step, 0.0, &at)) put(at);
        }
    }

    void smooth(const SegmentPnt& n, const SegmentPnt* first) {
        const SegmentPnt* p = n.prev;
        if (!p) return;
        // The spline gets the neighbour beyond either end only where that end is itself smooth;
        // otherwise the curve starts or stops there.
        const Pnt* before = p->nodeType == SegmentPnt::kSmooth && p->prev ? &p->prev->pnt : nullptr;
        const Pnt* after = n.nodeType == SegmentPnt::kSmooth && n.next ? &n.next->pnt : nullptr;
        spline_init(before, &p->pnt, &n.pnt, after, double(resolution_));
        double e, no, z;
        bool firstPoint = true;
        while (spline_getNextXY(&e, &no, &z)) {
            // The first spline point is the previous node, which its own call has already written.
            // The exception is a smooth node at the start of the figure: with nothing before it,
            // its call wrote nothing, so it is added here.
            if (!firstPoint || (p == first && p->nodeType == SegmentPnt::kSmooth)) vertex_(e, no, z);
            firstPoint = false;
        }
        put(n.pnt);
    }

    std::function<void(double, double, double)> vertex_;
    int resolution_;
};

// The progress window moved on in whole percents only: pumping for every entity would cost more
// than writing it.
class Steps {
public:
    // A count of 0 becomes 1 because Step divides by it.
    Steps(CProgressWnd& window, UINT text, int count) : window_(window), count_(count > 0 ? count : 1) {
        window_.SetText(CLoadStr(text));
        window_.SetRange(0, 100);
        window_.SetPos(0);
    }
    void Step() {
        // Whole-number division: the third of 200 steps gives 1 percent. The 64-bit counters leave
        // ample room for the factor 100.
        const int percent = int(++done_ * 100 / count_);
        if (percent == shown_) return;
        shown_ = percent;
        window_.SetPos(percent);
        window_.PeekAndPump(FALSE);
    }

private:
    CProgressWnd& window_;
    long long count_;
    long long done_ = 0;
    int shown_ = 0;
};

// Stops at 2, since the caller only asks whether there are at least two nodes.
int nodeCount(const FigInfo& figure) {
    int count = 0;
    for (const SegmentPnt* n = figure.firstNode; n && count < 2; n = n->next)
        ++count;
    return count;
}

} // namespace

// Writes header, layer table and entities in that order and returns 1 only once the finished file
// is in place; a path that cannot be mapped, a missing stream or a failed write gives 0. A switch
// counts as on only when it equals 1.
int NDCDxf::Write(const CString& path, int figures, int points, int idFlag, const CString* idLayer,
                  int elevFlag, const CString* elevLayer, int descFlag, const CString* descLayer,
                  int noteFlag, const CString* noteLayer, const CString* textHeight, int contours) {
    const double h = parseHeight(textHeight);
    const std::string height = numberText(h);
    const auto host = DeviceRoot::ToHost(path.view());
    if (!host) return 0;
    pl::sys::FileReplacement replacement(*host);
    std::FILE* file = replacement.Stream();
    if (!file) return 0;
    Writer w(*this, file);
    NDCDxfExportServices& source = NDCDxfExportServices::Current();
    const CString layerId = orDefault(idLayer, L"PNT_ID"), layerElev = orDefault(elevLayer, L"PNT_ELEV");
    const CString layerNote = orDefault(noteLayer, L"PNT_NOTE"),
                  layerDesc = orDefault(descLayer, L"PNT_DESC");

    w.Put(" 0\nSECTION\n 2\nHEADER\n 9\n$PDMODE\n 70\n    3\n 9\n$PDSIZE\n 40\n%s\n 0\nENDSEC\n",
          height.c_str());
    w.Put(" 0\nSECTION\n 2\nTABLES\n 0\nTABLE\n 2\nLAYER\n");
    // Holds the names as they appear in the file, so a layer reached in several ways is declared
    // once.
    std::set<std::string> declared;
    auto layer = [&](const CString& name) {
        const std::string escaped = w.Escaped(name);
        if (!declared.insert(escaped).second) return;
        w.Put(" 0\nLAYER\n 2\n%s\n 70\n0\n 62\n7\n 6\nCONTINUOUS\n", escaped.c_str());
    };
    // An empty code yields DEFAULT, the layer of points and figures without a style, so it is
    // declared in every export.
    layer(GetCodeLayer(CString()));
    if (points == 1) {
        if (idFlag == 1) layer(layerId);
        if (elevFlag == 1) layer(layerElev);
        if (noteFlag == 1) layer(layerNote);
        if (descFlag == 1) layer(layerDesc);
    }
    for (const CString& name : source.DeclaredLayers()) {
        const CString clean = SanitizeLayerName(name);
        if (!clean.IsEmpty() && clean.Find(L' ') < 0 && clean.Find(L'.') < 0) layer(clean);
    }
    if (contours == 1) layer(L"CONTOUR");
    w.Put(" 0\nENDTAB\n 0\nENDSEC\n 0\nSECTION\n 2\nENTITIES\n");

    CProgressWnd progress;
    progress.Create(nullptr, CLoadStr(kTextWriting));
    if (points == 1) {
        Steps steps(progress, kTextPoints, source.GetPointCount());
        // Escaped once here and not again for each point.
        const std::string escId = w.Escaped(layerId), escElev = w.Escaped(layerElev);
        const std::string escNote = w.Escaped(layerNote), escDesc = w.Escaped(layerDesc);
        source.VisitPoints([&](const NDCDxfExportServices::Point& p) {
            w.Put(" 0\nPOINT\n 8\n%s\n 10\n%f\n 20\n%f\n 30\n%f\n 62\n%d\n", w.Layer(p.code).c_str(),
                  p.easting, p.northing, p.elevation, GetCodePointColor(p.code));
            // Labels start a quarter of the text height to the right of the point, and each one
            // written moves the next down by 1.25 heights. With height 0.2 and a point at (100,
            // 50), the first is at (100.05, 50) and the second at (100.05, 49.75). A label left
            // out leaves no gap.
            const double x = p.easting + 0.25 * h;
            double y = p.northing;
            auto label = [&](const char* format, const std::string& text, const std::string& on) {
                w.Put(format, text.c_str(), on.c_str(), x, y, p.elevation, height.c_str());
                y -= 1.25 * h;
            };
            constexpr const char* kLabel = " 0\nTEXT\n 1\n%s\n 8\n%s\n 10\n%f\n 20\n%f\n 30\n%f\n 40\n %s\n";
            if (idFlag == 1)
                label(" 0\nTEXT\n 1\n%s\n 8\n%s\n10\n%f\n 20\n%f\n 30\n%f\n 40\n %s\n", w.Escaped(p.id),
                      escId);
            if (descFlag == 1 && !p.code.IsEmpty()) label(kLabel, w.Escaped(p.code), escDesc);
            if (elevFlag == 1) {
                char elevation[64];
                // Formatted here because Put writes numbers with six decimals only.
                std::snprintf(elevation, sizeof elevation, "%.3f", p.elevation);
                label(kLabel, elevation, escElev);
            }
            if (noteFlag == 1 && !p.note.IsEmpty()) label(kLabel, w.Escaped(p.note), escNote);
            steps.Step();
            // False after a failed write, so that the source can end the visit early.
            return !w.Failed();
        });
    }
    if (figures == 1) {
        Steps steps(progress, kTextFigures, source.GetFigureCount());
        for (FigInfo* figure = source.GetFirstFigure(); figure && !w.Failed(); figure = figure->next) {
            if (nodeCount(*figure) < 2) continue;
            const CString code = figureCode(*figure);
            const std::string layerName = w.Layer(code);
            const int colour = GetCodeLineColor(code);
            // In DXF, 66 announces the vertices and 70 with 8 makes it a 3D polyline, so each
            // vertex keeps its own elevation. The zeros are only a placeholder point.
            w.Put(" 0\nPOLYLINE\n 8\n%s\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 62\n%d\n 66\n1\n 70\n8\n",
                  layerName.c_str(), colour);
            FigureVertices vertices([&](double e, double n, double z) { w.Vertex(e, n, z, code); },
                                    source.GetCurveResolution());
            for (const SegmentPnt* n = figure->firstNode; n; n = n->next)
                vertices.Node(*n, figure->firstNode);
            w.Put(" 0\nSEQEND\n 8\n%s\n 62\n%d\n", layerName.c_str(), colour);
            steps.Step();
        }
    }
    if (contours == 1) {
        Steps steps(progress, kTextContours, 1);
        double e0, n0, z0;
        source.GetOrigin(e0, n0, z0);
        // Sends out what has been buffered before the surface library writes to the same stream.
        std::fflush(file);
        for (const std::string& surface : source.ContourSurfaces()) {
            qsContourDefineDXF(file, kContourPolyline, kContourEnd, kContourVertex);
            qsContour(surface.c_str(), 0, e0, n0, z0, 1);
        }
        steps.Step();
    }
    w.Put(" 0\nENDSEC\n 0\nEOF");
    progress.DestroyWindow();
    // The write errors gathered along the way are judged here, before Commit, so an incomplete
    // export does not take the place of an existing file.
    if (w.Failed()) {
        replacement.Fail(EIO);
        return 0;
    }
    return replacement.Commit() ? 1 : 0;
}
