// Drawing figures into the drawing segments of their feature codes and the active-figure layer.
#include "program/points/CFigures.h"

#include "program/points/CFigureServices.h"
#include "program/projectmodel/CFigureDrawingServices.h"
#include "program/projectmodel/FeatureSettings.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

namespace {

constexpr UINT kNoCodeLabel = 22087;
constexpr int kActiveColour = 8;
constexpr int kHighlightColour = 5;
constexpr const wchar_t* kArrowLine = L"draw dc polyline = arrow_line";
constexpr const wchar_t* kArrowCw = L"draw dc polyline = arrow_cw";
constexpr const wchar_t* kArrowCcw = L"draw dc polyline = arrow_ccw";

// DrawActiveFigure clears its markers kind by kind, so a kind added here must also join the list
// there, or its old markers stay in the map.
enum MarkerKind { kLastMarker = 6, kStraightMarker = 11, kArcMarker = 12, kSmoothMarker = 13 };

// Follows the turn convention of GetCurveTurn: 1 is counter-clockwise, and other values take the
// clockwise arrow.
const wchar_t* arcArrow(int turn) {
    return turn == 1 ? kArrowCcw : kArrowCw;
}

// Marker kind and bitmap of a vertex that is not the active figure's last.
std::pair<int, int> markerOf(short type) {
    if (type == SegmentPnt::kArcCentreShort || type == SegmentPnt::kArcCentreLong) return {kArcMarker, 3182};
    if (type == SegmentPnt::kPointOnArc) return {kArcMarker, 3180};
    if (type == SegmentPnt::kSmooth || type == 7) return {kSmoothMarker, 3181};
    return {kStraightMarker, 3179};
}

// The last smooth vertex of the run that follows the vertex.
SegmentPnt* smoothRunEnd(SegmentPnt* start) {
    // Needs a vertex with a successor, since the first step is taken without a test. With A,
    // smooth B, smooth C and straight D, a start at A gives C.
    SegmentPnt* v = start->next;
    while (v->next && v->next->nodeType == SegmentPnt::kSmooth)
        v = v->next;
    return v;
}

// Brings the vertices that stand on project points to those points' present place.
void refreshVertices(FigInfo* figure) {
    CFigureServices& services = CFigureServices::Current();
    for (SegmentPnt* v = figure->firstNode; v; v = v->next) {
        if (!v->pnt.cgPoint) continue;
        Pnt fresh;
        // The lookup fills a separate Pnt, so a vertex whose point is not found keeps its last
        // coordinates.
        if (services.GetPoint(v->pnt.idTxt, fresh)) v->pnt = fresh;
    }
}

} // namespace

// Leaves the returned segment open on both paths, found or new, and the caller has to close it. A
// new one is opened inside whatever segment is open at the time, so the caller opens the parent
// first.
long CFigures::codeSegment(const FigInfo* figure) {
    CFigureDrawingServices& drawing = *CFigureDrawingServices::Current();
    FeatureControl* f = figure->feature;
    const CString code = f ? f->code : CString();
    // A missing definition, an empty code, a single blank and the label text itself all count as
    // no code, so such figures share one segment registered under the label.
    const bool noCode = code.IsEmpty() || code == L" " || code == CLoadStr(kNoCodeLabel);
    const CString name = noCode ? CString(CLoadStr(kNoCodeLabel)) : code;
    if (const long key = drawing.FindCodeSegment(name)) {
        drawing.OpenByKey(key);
        return key;
    }
    const long key = drawing.OpenSubSegment();
    FeatureControl* style = f;
    if (noCode) {
        CEdFcfDocBase* library = CFigureServices::Current().GetFeatureLibrary();
        style = library ? library->GetFeatNoCode() : nullptr;
    } else {
        // The definition cannot be null here, because a null one gives an empty code and so takes
        // the other branch.
        feature::figureDrawKey(*f) = int(key);
    }
    if (style && !drawing.HasStyle(key)) drawing.SetStyle(feature::styleKey(*style));
    drawing.RegisterCodeSegment(name, key);
    return key;
}

// With a target the figure goes straight into that segment, and the graphics keys kept in its
// vertices stay as they are. Without one it goes under its feature code inside graphicsKey_, and
// each vertex that starts a segment remembers the key of its graphic.
void CFigures::DrawFigure(FigInfo* figure, long target, int arrows) {
    CFigureDrawingServices* drawing = CFigureDrawingServices::Current();
    if (!figure || !drawing) return;
    if (target) {
        drawing->OpenByKey(target);
    } else {
        drawing->OpenByKey(graphicsKey_);
        codeSegment(figure);
        // Must follow codeSegment: the owner is attached while the code's segment is the open one.
        drawing->SetUserData(graphicsOwner_);
    }
    refreshVertices(figure);
    drawSegments(figure, target != 0, arrows);
    // The path without a target opened two segments, the parent and the code's, so it needs this
    // extra Close to balance them.
    if (!target) drawing->Close();
    drawing->Close();
}

// The type of a segment stands on the vertex after its start, so the walk looks at v and decides
// by n. The caller must have opened the segment that receives the graphics.
void CFigures::drawSegments(FigInfo* figure, bool target, int arrows) {
    CFigureDrawingServices& drawing = *CFigureDrawingServices::Current();
    const SegmentPnt* last = GetLastSegment(figure);
    SegmentPnt* v = figure->firstNode;
    while (v && v->next) {
        SegmentPnt* n = v->next;
        SegmentPnt* next = n;
        // An arc's middle or centre vertex starts no segment of its own.
        if (SegmentPnt::IsArcNode(v->nodeType)) {
            v = n;
            continue;
        }
        const SegmentPnt* end = GetSegmentEnd(v);
        // Just the figure's final segment carries an arrow. An arc node with no vertex behind it
        // has no segment end, and it counts as final too.
        const bool arrow = arrows == 1 && (!end || end == last);
        if (!target && v->ndcKey != 0 && drawing.IsValidKey(v->ndcKey)) drawing.DeleteByKey(v->ndcKey);
        long key = 0;
        const bool smooth = n->nodeType == SegmentPnt::kSmooth;
        // The arrow callback applies to a whole drawing segment, so the arrowed line or arc gets a
        // sub-segment to itself. Otherwise the figure's other lines would share the callback.
        const bool wrap = arrow && !smooth && (n->nodeType == 0 || SegmentPnt::IsArcNode(n->nodeType));
        if (wrap) drawing.OpenSubSegment();
        const wchar_t* callback = kArrowLine;
        if (n->nodeType == 0) {
            key = drawing.InsertLine(v->pnt, n->pnt);
        } else if (SegmentPnt::IsArcNode(n->nodeType) && n->next) {
            int turn = 0;
            key = n->nodeType == SegmentPnt::kPointOnArc ? drawing.InsertFigureCurve(v, &turn)
                                                         : drawing.InsertFigureArc(v, &turn);
            callback = arcArrow(turn);
            // The arc used three vertices, so the walk goes on from its end: with A, centre C and
            // end B, the next start is B.
            next = n->next;
        } else if (SegmentPnt::IsArcNode(n->nodeType)) {
            // An arc still lacking its end vertex is shown as a straight line to the arc node.
            key = drawing.InsertLine(v->pnt, n->pnt);
        } else if (smooth) {
            key = drawing.InsertFigureSpline(v);
            SegmentPnt* runEnd = smoothRunEnd(v);
            if (!target)
                for (SegmentPnt* s = n; s != runEnd->next; s = s->next)
                    s->ndcKey = s == last ? 0 : key;
            next = runEnd->next ? runEnd->next : runEnd;
        }
        if (wrap) {
            drawing.SetCallback(callback);
            drawing.Close();
        }
        if (!target) v->ndcKey = key;
        v = next;
    }
}

void CFigures::DrawAll() {
    for (FigInfo* h = m_pFirstFig; h; h = h->next)
        DrawFigure(h, 0, 0);
}

// Adds one segment to the drawing segment named by key, without clearing what is there and without
// touching the stored graphics keys.
void CFigures::DrawSegment(SegmentPnt* start, long key, int arrows) {
    CFigureDrawingServices* drawing = CFigureDrawingServices::Current();
    SegmentPnt* n = start ? start->next : nullptr;
    if (!drawing || !n) return;
    drawing->OpenByKey(key);
    // Changes the vertex itself, not just the picture: an arc node without an end vertex is a
    // straight vertex from here on, also for the length and station methods.
    if (SegmentPnt::IsArcNode(n->nodeType) && !n->next) n->nodeType = 0;
    int turn = 0;
    const wchar_t* callback = kArrowLine;
    bool drawn = true;
    if (n->nodeType == 0)
        drawing->InsertLine(start->pnt, n->pnt);
    else if (n->nodeType == SegmentPnt::kPointOnArc)
        drawing->InsertFigureCurve(start, &turn), callback = arcArrow(turn);
    else if (SegmentPnt::IsArcNode(n->nodeType))
        drawing->InsertFigureArc(start, &turn), callback = arcArrow(turn);
    else if (n->nodeType == SegmentPnt::kSmooth)
        drawing->InsertFigureSpline(start);
    else
        drawn = false;
    if (drawn && arrows == 1) drawing->SetCallback(callback);
    drawing->Close();
}

// Redraws the layer from scratch. A null vertex is valid and leaves both the layer and the markers
// empty, which is how the highlight is removed.
void CFigures::DrawActiveFigure(SegmentPnt* vertex) {
    CFigureDrawingServices* drawing = CFigureDrawingServices::Current();
    if (!drawing || !drawing->HasView()) return;
    drawing->OpenActiveFigureLayer();
    drawing->FlushContents();
    const FigInfo* figure = vertex ? vertex->owner : nullptr;
    if (figure) {
        drawing->SetGeometryColor(kActiveColour);
        drawing->SetActiveFigureAttributes();
        DrawActiveLines(vertex);
    }
    drawing->Close();
    // Flushing the layer does not replace this step: markers are cleared separately, by kind,
    // before the new ones go in.
    for (int kind : {kLastMarker, kStraightMarker, kArcMarker, kSmoothMarker})
        drawing->ClearMarkers(kind);
    const SegmentPnt* last = figure ? GetLastSegment(figure) : nullptr;
    for (const SegmentPnt* v = figure ? figure->firstNode : nullptr; v; v = v->next) {
        // The special end marker is for the figure being edited. When another figure is shown, its
        // last vertex gets the marker of its type.
        if (v == last && figure == m_pCurrentFig) {
            drawing->InsertMarker(v->pnt, 3174, kLastMarker);
            continue;
        }
        const auto [kind, bitmap] = markerOf(v->nodeType);
        drawing->InsertMarker(v->pnt, bitmap, kind);
    }
    drawing->UpdateDisplay();
}

void CFigures::DrawActiveLines(SegmentPnt* vertex) {
    CFigureDrawingServices& drawing = *CFigureDrawingServices::Current();
    const FigInfo* figure = vertex ? vertex->owner : nullptr;
    SegmentPnt* w = figure ? figure->firstNode : nullptr;
    while (w && w->next) {
        SegmentPnt* n = w->next;
        if (SegmentPnt::IsArcNode(w->nodeType)) {
            w = n;
            continue;
        }
        drawing.OpenSubSegment();
        // The comparison is with segment starts, so an arc node, a vertex inside a smooth run or
        // the figure's last vertex highlights nothing.
        if (w == vertex) drawing.SetGeometryColor(kHighlightColour);
        SegmentPnt* next = n;
        int turn = 0;
        if (n->nodeType == SegmentPnt::kSmooth) {
            drawing.InsertFigureSpline(w);
            // The spline covers the whole run, so the walk resumes at the run's last vertex, which
            // may start a further segment.
            next = smoothRunEnd(w);
        } else if (n->nodeType == 0 || (SegmentPnt::IsArcNode(n->nodeType) && !n->next)) {
            drawing.InsertLine(w->pnt, n->pnt);
        } else if (n->nodeType == SegmentPnt::kPointOnArc) {
            drawing.InsertFigureCurve(w, &turn);
            next = n->next;
        } else if (SegmentPnt::IsArcNode(n->nodeType)) {
            drawing.InsertFigureArc(w, &turn);
            next = n->next;
        }
        drawing.Close();
        w = next;
    }
}
