#include "program/projectmodel/AlignmentQV.h"

#include "program/projectmodel/CStationChoice.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/model/AlignmentStation.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/CoordGeomType.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"
#include "shared-library/model/Start.h"
#include "shared-library/model/SuperelevationCollection.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr unsigned kTextNoSuchStation = 16148;
// Element boundaries are found with each element taken this much longer.
constexpr double kBoundarySlack = 0.001;
constexpr double kStartSlack = 0.0001;
} // namespace

AlignmentQV::AlignmentQV(Object* parent) : Alignment(parent), coordGeoms_(this) {}

AlignmentQV::~AlignmentQV() = default;

template <class Visit> void AlignmentQV::forEachElement(Visit visit) const {
    CoordGeom* head = Geometry();
    if (!head) return;
    const ObjectCollection& list = head->GeomList();
    int index = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        auto* element = dynamic_cast<CoordGeomType*>(list.GetAt(i));
        if (!element) continue;
        if (!visit(element, index)) return;
        ++index;
    }
}

int AlignmentQV::GetElementCount() {
    int count = 0;
    forEachElement([&](CoordGeomType*, int) {
        ++count;
        return true;
    });
    return count;
}

CoordGeomType* AlignmentQV::GetElement(int index) const {
    CoordGeomType* found = nullptr;
    forEachElement([&](CoordGeomType* element, int i) {
        if (i == index) found = element;
        return i < index;
    });
    return found;
}

double AlignmentQV::GetLength() const {
    double length = 0.0;
    forEachElement([&](CoordGeomType* element, int) {
        length += element->getLength();
        return true;
    });
    return length;
}

int AlignmentQV::StationOffsetToPoint(double station, double offset, Pnt* result, int noExtension) {
    const double d = StationToDistance(station);
    const int last = GetElementCount() - 1;
    double cum = 0.0;
    CoordGeomType* chosen = nullptr;
    double chosenStart = 0.0;
    forEachElement([&](CoordGeomType* element, int i) {
        const double length = element->getLength();
        bool take = cum <= d && d <= cum + length;
        if (!noExtension) take = take || (i == 0 && d <= cum + length) || (i == last && d >= cum);
        if (take) {
            chosen = element;
            chosenStart = cum;
            return false;
        }
        cum += length;
        return true;
    });
    if (!chosen) return 0;
    return chosen->getPntAtDistanceOffset(result, d - chosenStart, offset);
}

int AlignmentQV::PointToStationOffset(const Pnt& point, double* station, double* offset, int noExtension,
                                      const double* reference) {
    const int last = GetElementCount() - 1;
    bool haveBest = false;
    double bestOffset = kUndefined;
    double bestDistance = kUndefined;
    double bestGap = kUndefined;
    double cum = 0.0;
    forEachElement([&](CoordGeomType* element, int i) {
        const double length = element->getLength();
        double e = 0.0;
        double o = 0.0;
        if (element->getDistanceOffsetAtPnt(&e, &o, point.east, point.north) == 1) {
            bool candidate = 0.0 <= e && e <= length;
            if (!noExtension && element->getType() == kLine)
                candidate = candidate || (i == 0 && e <= length) || (i == last && e >= 0.0);
            if (candidate && (!haveBest || std::abs(bestOffset) > std::abs(o))) {
                const double gap = reference ? std::abs(*reference - DistanceToStation(cum + e)) : 0.0;
                if (!haveBest || !reference || gap < bestGap + 1e-6) {
                    haveBest = true;
                    bestOffset = o;
                    bestDistance = cum + e;
                    bestGap = gap;
                }
            }
        }
        cum += length;
        return true;
    });
    if (station) *station = haveBest ? DistanceToStation(bestDistance) : kUndefined;
    if (offset) *offset = bestOffset;
    return haveBest ? 1 : 0;
}

double AlignmentQV::GetNormalAzimuth(double station) {
    Pnt p1;
    Pnt p2;
    if (!StationOffsetToPoint(station, 0.0, &p1) || !StationOffsetToPoint(station, 10.0, &p2))
        return kUndefined;
    return azm(&p1, &p2);
}

double AlignmentQV::GetInternalStartSta_Element(CoordGeomType* element) {
    if (auto* equation = dynamic_cast<StaEquation*>(element)) return equation->getStaInternal();
    double station = kUndefined;
    double cum = getStaStart();
    forEachElement([&](CoordGeomType* each, int) {
        if (each == element) {
            station = cum;
            return false;
        }
        cum += each->getLength();
        return true;
    });
    return station;
}

double AlignmentQV::GetInternalEndSta_Element(CoordGeomType* element) {
    if (auto* equation = dynamic_cast<StaEquation*>(element)) return equation->getStaInternal();
    const double start = GetInternalStartSta_Element(element);
    return start == kUndefined ? kUndefined : start + element->getLength();
}

double AlignmentQV::GetDistanceToElement(int n) {
    if (n < 1 || n > GetElementCount()) return kUndefined;
    double distance = 0.0;
    forEachElement([&](CoordGeomType* element, int i) {
        if (i >= n - 1) return false;
        distance += element->getLength();
        return true;
    });
    return distance;
}

int AlignmentQV::GetElementIndexAtStation(double station) {
    const double d = StationToDistance(station);
    if (d < kStartSlack) return 0;
    int found = -1;
    double cum = 0.0;
    forEachElement([&](CoordGeomType* element, int i) {
        const double length = element->getLength() + kBoundarySlack;
        if (cum < d && d <= cum + length) {
            found = i;
            return false;
        }
        cum += length;
        return true;
    });
    return found;
}

int AlignmentQV::GetStationRegions(std::vector<double>& starts, std::vector<double>& ends,
                                   std::vector<double>& offsets) {
    StaEquationCollection* equations = staequation();
    equations->Sort();
    double start = getStaStart();
    double offset = 0.0;
    for (unsigned i = 0; i < equations->GetStaEquationCount(); ++i) {
        StaEquation* equation = equations->GetStaEquationByIdx(i);
        if (!equation) continue;
        starts.push_back(start);
        ends.push_back(equation->getStaInternal());
        offsets.push_back(offset);
        start = equation->getStaInternal();
        offset += equation->getStaAhead() - equation->getStaBack();
    }
    starts.push_back(start);
    ends.push_back(getStaStart() + GetLength());
    offsets.push_back(offset);
    return 1;
}

int AlignmentQV::GetRegionStations(std::vector<AlignmentStation>& starts,
                                   std::vector<AlignmentStation>& ends) {
    std::vector<double> regionStarts;
    std::vector<double> regionEnds;
    std::vector<double> offsets;
    GetStationRegions(regionStarts, regionEnds, offsets);
    for (size_t i = 0; i < regionStarts.size(); ++i) {
        AlignmentStation start;
        start.SetStation(regionStarts[i], regionStarts[i] + offsets[i]);
        starts.push_back(start);
        AlignmentStation end;
        end.SetStation(regionEnds[i], regionEnds[i] + offsets[i]);
        ends.push_back(end);
    }
    return 1;
}

int AlignmentQV::AddUniqueStation(double station, std::vector<double>& stations) const {
    const double tol = GetLinearTol();
    for (double listed : stations)
        if (std::abs(listed - station) < tol) return 1;
    stations.push_back(station);
    return 1;
}

int AlignmentQV::GetStationCandidates(double display, std::vector<double>& candidates) {
    candidates.clear();
    const double tol = GetLinearTol();
    if (display < getStaStart() - tol) candidates.push_back(display);
    std::vector<AlignmentStation> starts;
    std::vector<AlignmentStation> ends;
    GetRegionStations(starts, ends);
    for (size_t i = 0; i < starts.size(); ++i) {
        const double ds = starts[i].GetDisplayStation();
        const double de = ends[i].GetDisplayStation();
        if (display > ds - tol && display < de - tol)
            AddUniqueStation(starts[i].GetInternalStation() + (display - ds), candidates);
        if (std::abs(display - de) < tol) AddUniqueStation(ends[i].GetInternalStation(), candidates);
    }
    const double lastEnd = ends.back().GetDisplayStation();
    if (display > lastEnd - tol)
        AddUniqueStation(ends.back().GetInternalStation() + (display - lastEnd), candidates);
    return 1;
}

int AlignmentQV::GetInternalStation(CString text, double* result, CString* message) {
    if (message) message->Empty();
    if (result) *result = 0.0;
    double display = 0.0;
    if (!StaEquation::ConvertStationStr(text, &display, message)) return 0;
    std::vector<double> candidates;
    GetStationCandidates(display, candidates);
    if (candidates.empty()) {
        if (message) message->Format(CLoadStr(kTextNoSuchStation).GetString(), text);
        return 0;
    }
    double chosen = candidates.front();
    if (candidates.size() > 1 && !CStationChoice::Current().Choose(display, candidates, this, &chosen)) {
        if (message) message->Format(L"Unclear location for station \"%s\"", text);
        return 0;
    }
    if (result) *result = chosen;
    return 1;
}

int AlignmentQV::GetSortedElements(std::vector<CoordGeomType*>& elements) {
    const size_t first = elements.size();
    forEachElement([&](CoordGeomType* element, int) {
        elements.push_back(element);
        return true;
    });
    StaEquationCollection* equations = staequation();
    for (unsigned i = 0; i < equations->GetStaEquationCount(); ++i)
        if (StaEquation* equation = equations->GetStaEquationByIdx(i)) elements.push_back(equation);
    const double tol = IsMetric(nullptr) ? 1e-6 : 1e-4;
    auto startOf = [this](CoordGeomType* element) { return GetInternalStartSta_Element(element); };
    std::sort(elements.begin() + std::ptrdiff_t(first), elements.end(),
              [&](CoordGeomType* a, CoordGeomType* b) {
                  const double sa = startOf(a);
                  const double sb = startOf(b);
                  if (std::abs(sa - sb) < tol)
                      return a->getType() == kStaEquation && b->getType() != kStaEquation;
                  return sa < sb - tol;
              });
    return 1;
}

void AlignmentQV::toXml(FStream& stream) const {
    auto* self = const_cast<AlignmentQV*>(this);
    stream.write(L"<Alignment");
    if (hasValue_Name()) AttributeWriter::writeText(stream, L"name", getName());
    AttributeWriter::writeDouble(stream, L"length", GetLength());
    if (hasValue_StaStart()) AttributeWriter::writeDouble(stream, L"staStart", getStaStart());
    if (hasValue_Desc()) AttributeWriter::writeText(stream, L"desc", getDesc());
    if (hasValue_OID()) AttributeWriter::writeText(stream, L"oID", getOID());
    if (hasValue_State()) AttributeWriter::writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    if (Start* start = self->Alignment::getStart()) start->toXml(stream);
    coordGeoms_.toXml(stream);
    self->staequation()->toXml(stream);
    self->Superelevation().toXml(stream);
    self->Feature().toXml(stream);
    stream.write(L"</Alignment>");
}
