/*
 * Turns a template's zones into offsets and elevations at a station and uses them for three
 * results: a cross-section polyline, the points of a design section, and ribbons of polygons along
 * the alignment. All three walk the zones from the centreline outward. For the ribbons,
 * DrawAlongAlignment prepares the template's segment, SetZoneColours gives the zones their child
 * segments, and sweepZone fills these at the stations RibbonStations picks. Offsets count outward
 * on both sides, and the left side gets its minus sign where they are used.
 */
#include "program/projectmodel/ZonesQV.h"

#include "outside/plgraphics/Graphics.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CrossSectSurfQV.h"
#include "program/projectmodel/CrossSectsQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/stacalc.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/Chain.h"
#include "shared-library/model/CoordGeomType.h"
#include "shared-library/model/LXDoc.h"
#include "shared-library/model/PntList2D.h"
#include "shared-library/model/SegmentAccessServices.h"
#include "shared-library/model/VerticalElement.h"
#include "shared-library/model/Zone.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {
// How far a distance may pass the end of the last span and still count as on the alignment.
constexpr double kEndTolerance = 0.001;
// An edge with a smaller offset than this counts as lying on the centreline.
constexpr double kOnCentreline = 0.001;
constexpr double kStepMetres = 5.0;
constexpr double kMetresPerFoot = 0.3048;
// The innermost zone gets this colour index and the next ones count up from it; the right side has
// its own start, so the sides differ.
constexpr int kFirstLeftColour = 23;
constexpr int kFirstRightColour = 33;
constexpr int kZoneLineColour = 5;
constexpr int kCurveGeometry = 2;
constexpr int kArcThroughPoint = 2;

// The edge-marker bitmap, loaded once.
struct EdgeMarker {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

// Without a map model nothing is remembered, and the next call tries again. Once a model was there
// the result stays, even an empty one: a bitmap that gave no pixels is not loaded a second time,
// and callers get null.
const EdgeMarker* edgeMarker() {
    static std::optional<EdgeMarker> marker;
    if (!marker) {
        NDCModel* model = CMapServices::Current().GetMapModel();
        if (!model) return nullptr;
        EdgeMarker loaded;
        loaded.pixels = model->LoadBitmapImage(ZonesQV::kEdgeMarkerBitmap, loaded.width, loaded.height);
        marker = std::move(loaded);
    }
    return marker->pixels.empty() ? nullptr : &*marker;
}

void insertEdgeMarker(plg::Point at) {
    if (const EdgeMarker* marker = edgeMarker())
        plg::InsertImage(at, "rgb", marker->width, marker->height, marker->pixels);
}

// Removes the drawn geometry and keeps the segment, so the key stays valid for the next drawing.
void flushGeometry(long key) {
    if (key == 0) return;
    plg::OpenSegmentByKey(key);
    plg::FlushContents(".", "geometry");
    plg::CloseSegment();
}

void createChildSegment(Object& child, long parentKey) {
    SegmentAccessServices& graphics = SegmentAccessServices::Current();
    graphics.OpenSegmentByKey(parentKey);
    child.setNDCkey(graphics.OpenSubSegment(""));
    // The segment carries a pointer to its object, so the child must not be deleted while the
    // segment can still be looked up.
    graphics.SetUserData(0, &child);
    // Two closes match the two opens: first the new child segment, then the parent.
    graphics.CloseSegment();
    graphics.CloseSegment();
}

// Takes a distance along the alignment, not a station. Where the profile gives no elevation, for
// example beyond its end, the elevation of its last element is used; without a profile the result
// is 0.
double profileElevation(AlignmentQV& alignment, double distance) {
    ProfAlignQV* profile = alignment.GetVerticalProfile();
    if (!profile) return 0.0;
    double elevation = 0.0;
    if (profile->GetElevationAtStation(&elevation, distance)) return elevation;
    const int count = profile->PVIElements().GetCount();
    auto* last = dynamic_cast<VerticalElement*>(profile->PVIElements().GetAt(count - 1));
    return last ? last->getElevation() : 0.0;
}

struct Origin {
    double x = 0, y = 0, z = 0;
};

Origin modelOrigin() {
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (!model) return {};
    return {model->OriginEasting(), model->OriginNorthing(), model->OriginElevation()};
}

// The stations at which a zone's ribbon is sampled along its alignment.
class RibbonStations {
public:
    RibbonStations(AlignmentQV& alignment, double zoneEnd, double step)
        : alignment_(alignment), zoneEnd_(zoneEnd), step_(step) {}

    std::vector<double> From(double start) {
        stations_ = {start};
        double s = start;
        const int first = alignment_.GetElementIndexAtStation(start);
        const int last = alignment_.GetElementIndexAtStation(zoneEnd_);
        if (first < 0 || last < 0 || first > last) return {};
        for (int i = first; i <= last; ++i) {
            CoordGeomType* element = alignment_.GetElement(i);
            if (!element) continue;
            switch (element->getType()) {
            case kLine:
            case kCurve:
            case kSpiral:
                sweep(s, std::min(s + element->getLength(), zoneEnd_));
                s += element->getLength();
                break;
            case kChain:
                s = chain(static_cast<Chain&>(*element), s);
                break;
            default:
                break;
            }
        }
        return stations_;
    }

private:
    void sweep(double s, double end) {
        // The last value is cut to end, so an element shorter than a step still gives its end
        // point: with s 12, end 15 and step 5 only 15 is added. A length that is an exact multiple
        // of the step gives no duplicate.
        for (double t = s + step_;; t += step_) {
            stations_.push_back(std::min(t, end));
            if (t >= end) break;
        }
    }

    CgPoint* resolve(const CString& name) const {
        LXDoc* doc = alignment_.GetLXDocParent();
        return doc ? doc->ResolvePntRef(name) : nullptr;
    }

    // Walks the chain's points and returns the distance reached at its end. Names that resolve to
    // no point are left out, so their neighbours are joined directly. Straight pieces add just
    // their end point, since a flat quad needs no samples in between; arcs are swept in steps.
    double chain(const Chain& element, double s) {
        std::vector<CgPoint*> points;
        for (const CString& name : element.getList())
            if (CgPoint* point = resolve(name)) points.push_back(point);
        for (std::size_t i = 1; i < points.size(); ++i) {
            CgPoint* q = points[i - 1];
            CgPoint* p = points[i];
            const bool curved =
                p->getPointGeometry() == kCurveGeometry || q->getPointGeometry() == kCurveGeometry;
            // An arc takes three points: q, p and the one after p. With points A, B, C, D and a
            // curve mark on B, the first pass covers the arc from A through B to C, and the next
            // one the piece from C to D. Without a third point, or with an arc length of 0, the
            // piece from q to p is taken as straight.
            if (curved && i + 1 < points.size()) {
                const double length = arcLength(*q, *p, *points[i + 1]);
                if (length > 0) {
                    sweep(s, std::min(s + length, zoneEnd_));
                    s += length;
                    ++i; // the arc ends at the point after p
                    continue;
                }
            }
            s += p->Distance(q, 0);
            stations_.push_back(s);
        }
        return s;
    }

    static double arcLength(const CgPoint& start, const CgPoint& through, const CgPoint& end) {
        Pnt a, b, c;
        start.getPnt(a);
        through.getPnt(b);
        end.getPnt(c);
        // The length call takes no arguments and reads what this call has set up, so the two must
        // stay together. A failed setup gives 0, which chain treats as no arc.
        if (!stacalc_initWithPnts(kArcThroughPoint, 0, 0.0, &a, nullptr, &b, nullptr, &c)) return 0.0;
        return stacalc_getArclen();
    }

    AlignmentQV& alignment_;
    double zoneEnd_;
    double step_;
    std::vector<double> stations_;
};
} // namespace

// Lets the ForEachZoneOutward template in the header read a priority without needing the
// definition of Zone there.
int ZonesQV::zonePriority(const Zone* zone) {
    return zone->getPriority();
}

// Empties the zones' segments; the zones themselves, their keys and the template's own segment
// stay.
void ZonesQV::Clear() {
    for (int i = 0; i < zone().GetCount(); ++i)
        if (Zone* z = zone().GetAt(i)) flushGeometry(z->getNDCkey());
}

void ZonesQV::DrawSection(double station, double baseElevation, double verticalScale, int mode) {
    if (zone().IsEmpty()) return;
    std::vector<plg::Point> line{{0.0f, float(baseElevation), 0.0f}};
    ForEachZoneOutward([&](Zone* z) {
        double inner = 0;
        const double v = getZoneVertOffset(z, station, &inner, mode);
        double o = getZoneOffset(z, station, mode);
        // Offsets count outward from the centreline, so the left side is mirrored to negative x:
        // 3.5 becomes -3.5.
        if (IsLeft()) o = -o;
        line.push_back({float(o), float((v + baseElevation) * verticalScale), 0.0f});
    });
    // One polyline, then the markers: an image between ink points would break the line.
    plg::InsertPolyline(line);
    // Starts at 1 because the first point is the centreline and not a zone edge.
    for (std::size_t i = 1; i < line.size(); ++i)
        insertEdgeMarker(line[i]);
}

// Also creates the missing child segments, so it has to run before sweepZone, which skips a zone
// without one. With a template segment present, three left zones get 23, 24 and 25 from the
// centreline outward, and three right ones 33, 34 and 35.
void ZonesQV::SetZoneColours() {
    int index = IsLeft() ? kFirstLeftColour : kFirstRightColour;
    NDCModel* model = CMapServices::Current().GetMapModel();
    const int foreground = model ? model->ForegroundIndex() : mapForegroundIndex();
    ForEachZoneOutward([&](Zone* z) {
        if (z->getNDCkey() == 0 && getNDCkey() != 0) createChildSegment(*z, getNDCkey());
        z->SetClrIndex(index);
        if (getNDCkey() == 0) return;
        if (z->getNDCkey() != 0) {
            plg::OpenSegmentByKey(z->getNDCkey());
            plg::SetColorByIndex("faces", index);
            plg::SetColorByIndex("edges", foreground);
            plg::SetColorByIndex("lines", kZoneLineColour);
            plg::CloseSegment();
        }
        ++index;
    });
}

int ZonesQV::GetStationOffsetPoint(AlignmentQV& alignment, double station, double offset, Pnt* point) {
    return spanPoint(alignment, alignment.ElementSpans(), station, offset, point);
}

// The point is reset first, so a caller that ignores a result of 0 does not see old coordinates.
// With spans ending at 250, a distance of 250.0005 is accepted and 250.002 is refused; a negative
// distance is refused without tolerance.
int ZonesQV::spanPoint(AlignmentQV& alignment, const std::vector<AlignmentQV::ElementSpan>& spans,
                       double station, double offset, Pnt* point) {
    if (!point) return 0;
    point->InitPnt();
    const double distance = alignment.StationToDistance(station);
    const double length = spans.empty() ? 0.0 : spans.back().start + spans.back().length;
    if (distance < 0 || distance > length + kEndTolerance) return 0;
    const double elevation = profileElevation(alignment, distance);
    if (!AlignmentQV::SpanOffsetToPoint(spans, distance, offset, point)) return 0;
    // Set after SpanOffsetToPoint has filled the point, so the profile's elevation is the one that
    // remains.
    point->elev = elevation;
    return 1;
}

// Appends to the surface's first point list as a flat run of pairs, offset then elevation. The
// order of the two Add calls matters, and both must be made for a point. Left zones with edges at
// 3.5 and 5 give offsets -3.5 and -5, followed by the centreline point.
void ZonesQV::AddSectionPoints(AlignmentQV& alignment, CrossSectSurfQV& surface, double station) {
    PntList2D* list = surface.getPntList2D().GetAt(0);
    if (!list) return;
    const double sign = IsLeft() ? -1.0 : 1.0;
    bool edgeOnCentreline = false;
    ForEachZoneOutward([&](Zone* z) {
        double inner = 0;
        const double o = getZoneOffset(z, station, 1);
        const double v = getZoneVertOffset(z, station, &inner, 1);
        if (std::fabs(o) < kOnCentreline) edgeOnCentreline = true;
        Pnt point;
        // Of this point only the elevation is used. It comes from the profile at the station and
        // does not depend on the offset.
        if (!GetStationOffsetPoint(alignment, station, o, &point)) return;
        list->getCollection().Add(o * sign);
        list->getCollection().Add(point.elev + v);
    });
    Pnt centre;
    // The left template alone adds the centreline point, so left and right together give it once.
    // It is left out when a zone edge already lies there.
    if (IsLeft() && !edgeOnCentreline && GetStationOffsetPoint(alignment, station, 0.0, &centre)) {
        list->getCollection().Add(0.0);
        list->getCollection().Add(centre.elev);
    }
    Zone* outermost = nullptr;
    // The walk goes outward, so the last zone visited is the outermost, the one that gives the cut
    // and fill slopes.
    ForEachZoneOutward([&](Zone* z) { outermost = z; });
    double cut = 0, fill = 0;
    if (outermost && outermost->getCutFillAtSta(station, &cut, &fill)) surface.SetCutFill(cut, fill);
}

void ZonesQV::SetStationRange(double startStation, double length) {
    for (int i = 0; i < zone().GetCount(); ++i) {
        Zone* z = zone().GetAt(i);
        if (!z) continue;
        z->setStaStart(startStation);
        // The second argument is a length, not an end station: 100 and 250 give a range from 100
        // to 350.
        z->setStaEnd(startStation + length);
    }
}

void ZonesQV::DrawAlongAlignment(AlignmentQV& alignment, int withElevations, int facesOn) {
    if (getNDCkey() == 0) CreateNDCSegment(CString());
    if (getNDCkey() == 0) return;
    // These settings go on the template's segment, the parent of the zone segments. Colouring and
    // sweeping must wait until it is closed, since they open segments of their own.
    plg::OpenSegmentByKey(getNDCkey());
    plg::FlushContents(".", "geometry");
    plg::SetVisibility("lines=on,edges=on");
    plg::SetVisibility(facesOn ? "faces=on" : "faces=off");
    plg::SetColor("edges=black");
    plg::CloseSegment();
    SetZoneColours();
    // The step is in the alignment's own unit: 5 for metres, 5 / 0.3048 or about 16.4 for feet.
    const double step = alignment.IsMetric(nullptr) ? kStepMetres : kStepMetres / kMetresPerFoot;
    ForEachZoneOutward([&](Zone* z) { sweepZone(alignment, *z, withElevations, step); });
}

void ZonesQV::sweepZone(AlignmentQV& alignment, Zone& z, int withElevations, double step) {
    if (z.getNDCkey() == 0) return;
    flushGeometry(z.getNDCkey());
    const Origin origin = modelOrigin();
    const double sign = IsLeft() ? -1.0 : 1.0;
    const std::vector<AlignmentQV::ElementSpan> spans = alignment.ElementSpans();
    // The inner and outer edge at a station; none where the alignment gives no point.
    auto edges = [&](double t, plg::Point& inner, plg::Point& outer) {
        double innerVert = 0;
        const double o = getZoneOffset(&z, t, 1);
        const double w = z.getWidthAtSta(t);
        const double v = getZoneVertOffset(&z, t, &innerVert, 1);
        Pnt a, b;
        // The zone offset is the outer edge, and the inner one lies a width closer in. On the left
        // side, an offset of 5 and a width of 1.5 give points at -3.5 and -5.
        if (!spanPoint(alignment, spans, t, (o - w) * sign, &a)) return false;
        if (!spanPoint(alignment, spans, t, o * sign, &b)) return false;
        const double zi = withElevations ? a.elev + innerVert - origin.z : 0.0;
        const double zo = withElevations ? b.elev + v - origin.z : 0.0;
        // The origin is subtracted in double before the cast. Near 500000 a float moves in steps
        // of about 0.03, which would make the edges visibly jagged.
        inner = {float(a.east - origin.x), float(a.north - origin.y), float(zi)};
        outer = {float(b.east - origin.x), float(b.north - origin.y), float(zo)};
        return true;
    };
    RibbonStations stations(alignment, z.getStaEnd(), step);
    bool havePrevious = false;
    plg::Point previousInner, previousOuter;
    plg::OpenSegmentByKey(z.getNDCkey());
    for (double t : stations.From(z.getStaStart())) {
        plg::Point inner, outer;
        if (!edges(t, inner, outer)) {
            // A station without a point breaks the ribbon, and the next quad starts afresh instead
            // of bridging the gap.
            havePrevious = false;
            continue;
        }
        if (havePrevious) {
            // The corners run around the quad: out along the previous station, back in along this
            // one. Swapping the last two would make the sides cross.
            const plg::Point quad[] = {previousInner, previousOuter, outer, inner};
            plg::InsertPolygon(quad);
        }
        previousInner = inner;
        previousOuter = outer;
        havePrevious = true;
    }
    plg::CloseSegment();
}

void ZonesCollectionQV::CopyFrom(const ZonesCollectionQV& source) {
    // The templates present at the start are noted here, so those added below are not mistaken for
    // old ones. The variable place counts how many of them have been reused.
    std::vector<Zones*> own;
    for (int i = 0; i < GetCount(); ++i)
        if (Zones* templ = GetAt(i)) own.push_back(templ);
    std::size_t place = 0;
    for (int i = 0; i < source.GetCount(); ++i) {
        const Zones* templ = source.GetAt(i);
        if (!templ) continue;
        if (place < own.size()) {
            Zones& kept = *own[place++];
            // Values and zones are cleared before the copy, so nothing old remains where Copy
            // might not overwrite it.
            kept.resetValue_Desc();
            kept.resetValue_Name();
            kept.resetValue_Side();
            kept.resetValue_State();
            kept.zone().DeleteContents();
            kept.Copy(templ);
            continue;
        }
        auto* copy = new ZonesQV(getParent());
        copy->Copy(templ);
        AddTail(copy);
    }
    // The templates the source has no counterpart for, from the back so that places stay put.
    for (int i = GetCount() - 1; i >= 0 && place < own.size(); --i)
        if (std::find(own.begin() + std::ptrdiff_t(place), own.end(), GetAt(i)) != own.end())
            delete ReleaseAt(i);
}
