#include "program/map/FigureSegmentBuilder.h"

#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Figure.h"

#include <cmath>
#include <numbers>

namespace {

Figure* current = nullptr;
double running = kFigStationUndefined;
std::function<int(const CString&, Pnt&)> pointSource;

constexpr int kStart = 0;
constexpr int kEnd = align_figseg::kPointCount - 1;

int ProjectPoint(const CString& id, Pnt& out) {
    CQVBaseApp* app = CQVBaseApp::Current();
    if (!app) return 0;
    out.SetIdTxt(id, nullptr);
    return app->crds_readPnt(&out);
}

void SetPoint(FigSeg& s, int slot, int id) {
    s.align.pointId[slot] = id;
    s.align.pointIdText[slot].Format(L"%d", id);
}

void CopyPoint(FigSeg& to, int toSlot, const FigSeg& from, int fromSlot) {
    to.align.pointId[toSlot] = from.align.pointId[fromSlot];
    to.align.pointIdText[toSlot] = from.align.pointIdText[fromSlot];
}

bool IsLine(const FigSeg& s) {
    return s.align.elementKind == 0;
}

bool IsPoint(const FigSeg& s) {
    return s.align.pointIdText[kStart] == s.align.pointIdText[kEnd];
}

double Plan(const Pnt& a, const Pnt& b) {
    return std::hypot(b.east - a.east, b.north - a.north);
}

double Bearing(const Pnt& from, const Pnt& to) {
    return std::atan2(to.east - from.east, to.north - from.north);
}

// The sweep from a to b turning one way (1 clockwise, -1 counter-clockwise), in 0 to 2 pi.
double Sweep(double a, double b, int turn) {
    double d = turn > 0 ? b - a : a - b;
    while (d < 0)
        d += 2 * std::numbers::pi;
    while (d >= 2 * std::numbers::pi)
        d -= 2 * std::numbers::pi;
    return d;
}

} // namespace

Figure* fig_SetCurrentFigure(Figure* figure) {
    current = figure;
    return figure;
}

void fig_SetHeader(short kind, const CString& name, const CString& code, double startStation,
                   int figureType) {
    if (!current) return;
    current->grpNum = kind;
    current->desc = name;
    current->code = code;
    current->staStart = startStation;
    current->figType = figureType;
}

int fig_AddSegmentAt(int index, int type, int direction, std::initializer_list<int> ids) {
    if (!current || ids.size() == 0) return 0;
    int given[4] = {0, 0, 0, 0};
    int count = 0;
    for (int id : ids) {
        if (id == 0 || count == 4) break;
        given[count++] = id;
    }
    if (count == 0) return 0;
    FigSeg s;
    s.align.elementKind = short(type);
    SetPoint(s, kStart, given[0]);
    switch (type) {
    case 0:
        SetPoint(s, kEnd, given[1]);
        break;
    case 1:
    case 4:
        SetPoint(s, 2, given[1]);
        SetPoint(s, kEnd, given[2]);
        s.align.arcSetting = direction;
        break;
    case 2:
        SetPoint(s, 2, given[1]);
        SetPoint(s, kEnd, given[2]);
        break;
    case 3:
        SetPoint(s, 1, given[1]);
        SetPoint(s, 2, given[2]);
        SetPoint(s, 3, given[3]);
        SetPoint(s, kEnd, given[3]);
        break;
    default:
        break;
    }
    return fig_InsertSegment(index, &s);
}

int fig_AppendSegment(int type, int direction, std::initializer_list<int> ids) {
    return current ? fig_AddSegmentAt(int(current->GetSegCount()), type, direction, ids) : 0;
}

int fig_InsertSegment(int index, const FigSeg* segment) {
    if (!current || !segment || index < -1 || index > int(current->GetSegCount())) return 0;
    // The template curve segments with radii are not built here.
    if (segment->align.elementKind == 5 || segment->align.elementKind == 6) return 0;
    return fig_InsertLinkedSegment(index < 0 ? int(current->GetSegCount()) : index, *segment);
}

int fig_InsertLinkedSegment(int index, const FigSeg& segment) {
    if (!current) return 0;
    const int count = int(current->GetSegCount());
    FigSeg* prev = index > 0 ? current->GetSegment(unsigned(index - 1)) : nullptr;
    FigSeg* next = index < count ? current->GetSegment(unsigned(index)) : nullptr;
    FigSeg s = segment;
    if (prev && next && IsPoint(s) && s.align.pointIdText[kStart] == prev->align.pointIdText[kEnd] &&
        s.align.pointIdText[kStart] == next->align.pointIdText[kStart])
        return 1;
    if (prev && !next && IsLine(*prev) && IsPoint(*prev) && IsLine(s) && IsPoint(s)) {
        CopyPoint(*prev, kEnd, s, kStart);
        return 1;
    }
    if (IsLine(s) && IsPoint(s)) {
        if (prev)
            CopyPoint(s, kStart, *prev, kEnd);
        else if (next)
            CopyPoint(s, kEnd, *next, kStart);
    }
    FigSeg* inserted;
    if (next) {
        if (!current->InsertNewSegment(unsigned(index))) return 0;
        inserted = current->GetSegment(unsigned(index));
        *inserted = s;
    } else {
        inserted = new FigSeg(s);
        current->AppendSegment(inserted);
    }
    if (prev) CopyPoint(*prev, kEnd, *inserted, kStart);
    if (next) CopyPoint(*current->GetSegment(unsigned(index + 1)), kStart, *inserted, kEnd);
    return 1;
}

int fig_SegmentLength(const FigSeg& segment, double& endStation) {
    auto source = pointSource ? pointSource : ProjectPoint;
    const align_figseg& a = segment.align;
    Pnt start, middle, end;
    if (!source(a.pointIdText[kStart], start) || !source(a.pointIdText[kEnd], end)) return 0;
    const bool curve = a.elementKind == 1 || a.elementKind == 2 || a.elementKind == 4;
    if (curve && !source(a.pointIdText[2], middle)) return 0;
    double length = 0;
    switch (a.elementKind) {
    case 0:
        length = Plan(start, end);
        break;
    case 1:
    case 4: {
        // About the centre, turning the way the direction value says (clockwise unless negative).
        const int turn = a.arcSetting < 0 ? -1 : 1;
        length = Plan(middle, start) * Sweep(Bearing(middle, start), Bearing(middle, end), turn);
        break;
    }
    case 2: {
        // Through the middle point: the circle through the three points.
        const double ax = start.east, ay = start.north, bx = middle.east, by = middle.north;
        const double cx = end.east, cy = end.north;
        const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
        if (std::fabs(d) < 1e-12) {
            length = Plan(start, end);
            break;
        }
        Pnt centre;
        centre.east = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) +
                       (cx * cx + cy * cy) * (ay - by)) /
                      d;
        centre.north = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) +
                        (cx * cx + cy * cy) * (bx - ax)) /
                       d;
        const double s = Bearing(centre, start), m = Bearing(centre, middle), e = Bearing(centre, end);
        const int turn = Sweep(s, m, 1) <= Sweep(s, e, 1) ? 1 : -1;
        length = Plan(centre, start) * Sweep(s, e, turn);
        break;
    }
    default:
        break;
    }
    endStation = a.staStart + length;
    return 1;
}

int fig_ComputeStations(Figure* figure) {
    if (!figure) return 0;
    running = figure->staStart;
    for (unsigned i = 0; i < figure->GetSegCount(); ++i) {
        FigSeg* s = figure->GetSegment(i);
        s->align.staStart = running;
        double end = 0;
        if (!fig_SegmentLength(*s, end)) return 0;
        running = end;
    }
    return 1;
}

double fig_RunningStation() {
    return running;
}

void fig_SetPointSource(std::function<int(const CString& id, Pnt& out)> source) {
    pointSource = std::move(source);
}
