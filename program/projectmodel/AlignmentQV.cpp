#include "program/projectmodel/AlignmentQV.h"

#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CComboBox.h"
#include "program/projectmodel/AlignmentCrossSects.h"
#include "program/projectmodel/Alignments.h"
#include "program/projectmodel/CAlignmentDisplayServices.h"
#include "program/projectmodel/CStationChoiceServices.h"
#include "program/projectmodel/ChainQV.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/LineQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "program/projectmodel/SpiralQV.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/model/AlignmentStation.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/CoordGeomType.h"
#include "shared-library/model/CrossSect.h"
#include "shared-library/model/CrossSectSurf.h"
#include "shared-library/model/Curve.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/LXDoc.h"
#include "shared-library/model/Line.h"
#include "shared-library/model/Spiral.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"
#include "shared-library/model/Start.h"
#include "shared-library/model/SuperelevationCollection.h"
#include "shared-library/model/UnsetValue.h"
#include "shared-library/model/VerticalElement.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

namespace {
constexpr unsigned kTextNoSuchStation = 16148;
// Element boundaries are found with each element taken this much longer.
constexpr double kBoundarySlack = 0.001;
constexpr double kStartSlack = 0.0001;
constexpr double kCrossSectTol = 0.001;
} // namespace

AlignmentQV::AlignmentQV(Object* parent) : Alignment(parent), coordGeoms_(this) {}

void AlignmentQV::CreateNDCSegment(const CString& name) {
    Object::CreateNDCSegment(name);
    if (getNDCkey() == 0) return;
    coordGeoms_.setNDCkey(getNDCkey());
    coordGeoms_.setLoadFlag(
        int(coordGeoms_.loadAny() | kLoadedNDC | kLinesVisible | kMarkersVisible | kTextVisible));
    coordGeoms_.setVisible();
    if (!profiles_) return;
    profiles_->setNDCkey(getNDCkey());
    profiles_->setNDC();
}

void AlignmentQV::DeleteNDCSegment(const CString&) {
    const plg::Key key = getNDCkey();
    if (key == 0) return;
    setNDCkey(0);
    resetNDC();
    coordGeoms_.setNDCkey(0);
    if (profiles_) profiles_->setNDCkey(0);
    // The document may have removed its whole segment tree first.
    if (getParent() && getParent()->getNDCkey() != 0 && plg::ShowKeyType(key) == "segment")
        plg::DeleteByKey(key);
}

ProfileCollection& AlignmentQV::Profiles() {
    if (!profiles_) {
        profiles_ = std::make_unique<ProfileCollection>(this);
        // The profiles draw under the alignment's segment.
        profiles_->setNDCkey(getNDCkey());
        if (getNDCkey() != 0) profiles_->setNDC();
    }
    return *profiles_;
}

AlignmentCrossSects& AlignmentQV::GetCrossSects() {
    if (!crossSects_) crossSects_ = AlignmentCrossSects::Make(this);
    return *crossSects_;
}

int AlignmentQV::SelectFirstProfAlign() {
    verticalProfileName_.Empty();
    return GetVerticalProfile() ? 1 : 0;
}

ProfAlignQV* AlignmentQV::GetVerticalProfile() {
    ProfAlignQV* found = nullptr;
    if (!profiles_) return nullptr;
    profiles_->ForEach([&](const CString&, Profile* profile) {
        if (!verticalProfileName_.IsEmpty() && !found)
            found = profile->ProfAligns().Find(verticalProfileName_);
    });
    if (found) return found;
    profiles_->ForEach([&](const CString&, Profile* profile) {
        if (found) return;
        profile->ProfAligns().ForEach([&](const CString& name, ProfAlignQV* vertical) {
            if (found) return;
            found = vertical;
            verticalProfileName_ = name;
        });
    });
    return found;
}

AlignmentQV::~AlignmentQV() {
    DeleteNDCSegment(getName());
    // The stake manager must not keep a deleted alignment as its current one.
    CQVBaseApp* app = CQVBaseApp::Current();
    StkManagerBase* stake = app ? app->GetStakeManagerBase() : nullptr;
    if (stake && stake->GetCurrentAlignment() == this) stake->SetCurrentAlignment(nullptr);
}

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

std::vector<CoordGeomType*> AlignmentQV::elementList() const {
    std::vector<CoordGeomType*> elements;
    forEachElement([&](CoordGeomType* element, int) {
        elements.push_back(element);
        return true;
    });
    return elements;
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

namespace {
// Whether element i of those up to last, starting at start, holds the distance d; without
// noExtension the first also takes what lies before it and the last what lies beyond it.
bool holds(double d, double start, double length, int i, int last, int noExtension) {
    const bool inside = start <= d && d <= start + length;
    return inside || (!noExtension && ((i == 0 && d <= start + length) || (i == last && d >= start)));
}
} // namespace

int AlignmentQV::StationOffsetToPoint(double station, double offset, Pnt* result, int noExtension) {
    const double d = StationToDistance(station);
    const int last = GetElementCount() - 1;
    double cum = 0.0;
    CoordGeomType* chosen = nullptr;
    double chosenStart = 0.0;
    forEachElement([&](CoordGeomType* element, int i) {
        const double length = element->getLength();
        if (holds(d, cum, length, i, last, noExtension)) {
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

std::vector<AlignmentQV::ElementSpan> AlignmentQV::ElementSpans() const {
    std::vector<ElementSpan> spans;
    double cum = 0.0;
    forEachElement([&](CoordGeomType* element, int) {
        spans.push_back({element, cum, element->getLength()});
        cum += spans.back().length;
        return true;
    });
    return spans;
}

int AlignmentQV::SpanOffsetToPoint(const std::vector<ElementSpan>& spans, double distance, double offset,
                                   Pnt* result, int noExtension) {
    const int last = int(spans.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const ElementSpan& span = spans[std::size_t(i)];
        if (holds(distance, span.start, span.length, i, last, noExtension))
            return span.element->getPntAtDistanceOffset(result, distance - span.start, offset);
    }
    return 0;
}

namespace {
// Offsets of spirals are computed, not exact: an element is passed over only this clear of the best.
constexpr double kPruneMargin = 0.01;

// A distance that the point lies at least from the element: every point of an element of length L
// lies within L / 2 of the middle of its chord. 0 when the element's ends are not known.
double distanceBelow(const CoordGeomType& element, double length, const Pnt& point) {
    const LandXMLElemType type = element.getType();
    if (type != kLine && type != kCurve && type != kSpiral) return 0.0;
    const PointType* from = element.getStart();
    const PointType* to = element.getEnd();
    if (!from || !to) return 0.0;
    Pnt start;
    Pnt end;
    from->getPnt(start);
    to->getPnt(end);
    for (double value : {start.east, start.north, end.east, end.north})
        if (value == AlignmentQV::kUndefined) return 0.0;
    const double east = (start.east + end.east) / 2.0 - point.east;
    const double north = (start.north + end.north) / 2.0 - point.north;
    return std::sqrt(east * east + north * north) - length / 2.0;
}
} // namespace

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
        const bool extends = !noExtension && element->getType() == kLine && (i == 0 || i == last);
        // An element that lies farther away than the best offset cannot give a smaller one.
        if (haveBest && !extends &&
            distanceBelow(*element, length, point) > std::abs(bestOffset) + kPruneMargin) {
            cum += length;
            return true;
        }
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
    if (candidates.size() > 1 &&
        !CStationChoiceServices::Current().Choose(display, candidates, this, &chosen)) {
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
    // The starts are taken in one walk: asking each element for its own would walk them all again.
    std::unordered_map<const CoordGeomType*, double> starts;
    double station = getStaStart();
    forEachElement([&](CoordGeomType* element, int) {
        starts.emplace(element, station);
        station += element->getLength();
        return true;
    });
    auto startOf = [&](CoordGeomType* element) {
        if (auto* equation = dynamic_cast<StaEquation*>(element)) return equation->getStaInternal();
        return starts.at(element);
    };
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
    if (profiles_) profiles_->toXml(stream);
    if (crossSects_) crossSects_->toXml(stream);
    self->Superelevation().toXml(stream);
    self->Feature().toXml(stream);
    stream.write(L"</Alignment>");
}

namespace {

constexpr unsigned kTextTangencyTitle = 15837;
constexpr unsigned kTextTangencyIntro = 15838;
constexpr unsigned kTextTurnedLine = 15839;
constexpr unsigned kTextTurnedCurve = 15840;
constexpr unsigned kTextTurnedSpiral = 15841;
constexpr double kTangentTol = 1e-5;
constexpr double kFullCircleTol = 1e-6;

bool isStationed(const CoordGeomType* element) {
    const LandXMLElemType type = element->getType();
    return type == kLine || type == kCurve || type == kSpiral;
}

double startDirection(CoordGeomType* element) {
    if (auto* line = dynamic_cast<Line*>(element)) return line->getDir();
    if (auto* curve = dynamic_cast<Curve*>(element)) return curve->getDirStart();
    if (auto* spiral = dynamic_cast<Spiral*>(element)) return spiral->getDirStart();
    return 0.0;
}

double endDirection(CoordGeomType* element) {
    if (auto* line = dynamic_cast<Line*>(element)) return line->getDir();
    if (auto* curve = dynamic_cast<Curve*>(element)) return curve->getDirEnd();
    if (auto* spiral = dynamic_cast<Spiral*>(element)) return spiral->getDirEnd();
    return 0.0;
}

double storedStaStart(CoordGeomType* element) {
    if (auto* line = dynamic_cast<Line*>(element)) return line->getStaStart();
    if (auto* curve = dynamic_cast<Curve*>(element)) return curve->getStaStart();
    if (auto* spiral = dynamic_cast<Spiral*>(element)) return spiral->getStaStart();
    return 0.0;
}

void setStaStartOf(CoordGeomType* element, double station) {
    if (auto* line = dynamic_cast<Line*>(element)) line->setStaStart(station);
    if (auto* curve = dynamic_cast<Curve*>(element)) curve->setStaStart(station);
    if (auto* spiral = dynamic_cast<Spiral*>(element)) spiral->setStaStart(station);
}

// Makes the element begin at the point, turned to the direction when setDirection is 1.
void moveStart(CoordGeomType* element, const PointType& from, double direction, int setDirection) {
    if (auto* curve = dynamic_cast<Curve*>(element))
        return curve->UpdateStart(&from, direction, setDirection);
    if (auto* spiral = dynamic_cast<Spiral*>(element))
        return spiral->UpdateStart(&from, direction, setDirection);
    auto* line = dynamic_cast<Line*>(element);
    if (!line) return;
    const double length = line->getLength();
    const double dir = setDirection == 1 ? direction : line->getDir();
    line->getStart()->setEasting(from.getEasting());
    line->getStart()->setNorthing(from.getNorthing());
    line->getEnd()->setEasting(from.getEasting() + length * std::sin(dir * angles::kRadiansPerDegree));
    line->getEnd()->setNorthing(from.getNorthing() + length * std::cos(dir * angles::kRadiansPerDegree));
    line->setDir(dir);
    line->setLength(length);
}

CSurveyUtilityBase* utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->UtilBase() : nullptr;
}

CString stationText(double station) {
    CSurveyUtilityBase* util = utility();
    CString text = util ? util->FormatUnitLen(station, 1, 0, 0, -1) : CString();
    if (text.IsEmpty()) text.Format(L"%.3f", station);
    return text;
}

CString angleText(double degrees) {
    CSurveyUtilityBase* util = utility();
    CString text = util ? util->FormatUnitAng(degrees, 0, 0, 0, -1) : CString();
    if (text.IsEmpty()) text.Format(L"%.7f", degrees);
    return text;
}

unsigned turnedText(const CoordGeomType* element) {
    if (element->getType() == kLine) return kTextTurnedLine;
    return element->getType() == kCurve ? kTextTurnedCurve : kTextTurnedSpiral;
}

StkManagerBase* stakeManager() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetStakeManagerBase() : nullptr;
}

} // namespace

int AlignmentQV::UpdateGeometry(int report) {
    StkManagerBase* stake = stakeManager();
    const int force = stake ? stake->GetForceTangential() : 0;
    const Start* start = Alignment::getStart();
    double station = getStaStart();
    CoordGeomType* previous = nullptr;
    double previousEnd = 0.0;
    int turned = 0;
    CString lines;
    for (CoordGeomType* element : elementList()) {
        if (!isStationed(element)) continue;
        const bool testTangency =
            force == 1 && previous && !(element->getType() == kLine && previous->getType() == kLine);
        double diff = testTangency ? previousEnd - startDirection(element) : 0.0;
        if (diff > 360.0 - kFullCircleTol) diff -= 360.0;
        if (diff < -360.0 + kFullCircleTol) diff += 360.0;
        if (testTangency && std::abs(diff) >= kTangentTol) {
            const double storedStation = storedStaStart(element);
            if (ForceTangency(element, diff, 1, 1) == 1) {
                ++turned;
                lines += CString(CLoadStr(turnedText(element))) + stationText(storedStation) + L" [" +
                         angleText(diff) + L"]" + L"\r\n";
            }
        } else if (start) {
            moveStart(element, *start, 0.0, 0);
        }
        start = nullptr;
        setStaStartOf(element, station);
        station += element->getLength();
        previousEnd = endDirection(element);
        previous = element;
    }
    if (turned > 0 && report == 1) {
        CString intro;
        intro.Format(CLoadStr(kTextTangencyIntro).GetString(), getName());
        CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextTangencyTitle),
                                                      intro + L"\r\n\r\n" + lines);
    }
    return turned > 0 ? 1 : 0;
}

int AlignmentQV::ForceTangency(CoordGeomType* element, double angle, int includeElement, int setDirection) {
    std::vector<CoordGeomType*> elements = elementList();
    auto at = std::find(elements.begin(), elements.end(), element);
    if (at == elements.end()) return 0;
    Start joint;
    bool haveJoint = false;
    auto remember = [&](const CoordGeomType* from) {
        joint.setEasting(from->getEnd()->getEasting());
        joint.setNorthing(from->getEnd()->getNorthing());
        haveJoint = true;
    };
    if (at != elements.begin()) remember(*(at - 1));
    if (includeElement == 0) remember(*at++);
    for (; at != elements.end(); ++at) {
        CoordGeomType* each = *at;
        if (!isStationed(each)) continue;
        if (!haveJoint) {
            joint.setEasting(each->getStart()->getEasting());
            joint.setNorthing(each->getStart()->getNorthing());
        }
        moveStart(each, joint, startDirection(each) + angle, setDirection);
        remember(each);
    }
    return 1;
}

int AlignmentQV::GetElementEnd(CoordGeomType* element, Pnt* end, double* direction) {
    if (auto* chain = dynamic_cast<ChainQV*>(element)) {
        if (!chain->GetEndPoint(end)) return 0;
        *direction = chain->GetEndDirection();
        return 1;
    }
    if (!element || !isStationed(element) || !element->getEnd()) return 0;
    const End* point = element->getEnd();
    if (!point->hasValue_Easting() || !point->hasValue_Northing()) return 0;
    *end = Pnt();
    end->east = point->getEasting();
    end->north = point->getNorthing();
    *direction = endDirection(element);
    return 1;
}

void AlignmentQV::ChainElement(CoordGeomType* element, CoordGeomType* predecessor) {
    if (!element || !isStationed(element)) return;
    Start from;
    double direction = 0.0;
    double station = getStaStart();
    if (predecessor) {
        Pnt end;
        if (!GetElementEnd(predecessor, &end, &direction)) return;
        from.setEasting(end.east);
        from.setNorthing(end.north);
        station = storedStaStart(predecessor) + predecessor->getLength();
        if (auto* chain = dynamic_cast<Chain*>(predecessor))
            station = chain->getStaStart() + chain->getLength();
    } else {
        const Start* start = Alignment::getStart();
        from.setEasting(start->getEasting());
        from.setNorthing(start->getNorthing());
    }
    setStaStartOf(element, station);
    moveStart(element, from, direction, 1);
}

void AlignmentQV::RechainElements(CoordGeomType* from) {
    const std::vector<CoordGeomType*> elements = elementList();
    auto at = std::find(elements.begin(), elements.end(), from);
    if (!from || at == elements.end()) {
        if (elements.empty()) return;
        at = elements.begin();
        ChainElement(*at, nullptr);
    }
    for (auto it = at + 1; it != elements.end(); ++it)
        ChainElement(*it, *(it - 1));
}

void AlignmentQV::UpdateFollowingElements(CoordGeomType* edited, double rotation, int turn) {
    const std::vector<CoordGeomType*> elements = elementList();
    auto at = std::find(elements.begin(), elements.end(), edited);
    if (at == elements.end()) return;
    for (auto it = at + 1; it != elements.end(); ++it) {
        CoordGeomType* element = *it;
        Pnt end;
        double ignored = 0.0;
        if (!isStationed(element) || !GetElementEnd(*(it - 1), &end, &ignored)) continue;
        Start from;
        from.setEasting(end.east);
        from.setNorthing(end.north);
        moveStart(element, from, startDirection(element) + rotation, turn == 1 ? 1 : 0);
    }
}

std::vector<AlignmentQV::StationedEntry> AlignmentQV::CollectElementsByStation() {
    std::vector<StationedEntry> elements;
    double station = getStaStart();
    forEachElement([&](CoordGeomType* element, int) {
        StationedEntry entry;
        entry.element = element;
        entry.start = station;
        station += element->getLength();
        entry.display = station;
        elements.push_back(entry);
        return true;
    });
    StaEquationCollection* equations = staequation();
    const std::vector<double> backs = equations->BackStations();
    std::vector<StationedEntry> stations;
    for (unsigned i = 0; i < equations->GetStaEquationCount(); ++i) {
        StaEquation* equation = equations->GetStaEquationByIdx(i);
        stations.push_back({equation, 1, equation->getStaInternal(), backs[i]});
    }
    const double tol = GetLinearTol();
    auto before = [tol](const StationedEntry& a, const StationedEntry& b) {
        if (a.start < b.start - tol) return true;
        return std::fabs(a.start - b.start) <= tol && a.equation > b.equation;
    };
    std::stable_sort(stations.begin(), stations.end(), before);
    // The elements follow each other along the alignment, so they merge with the equations in one
    // pass; only lengths that step back (undefined ones) need the whole list sorted.
    std::vector<StationedEntry> entries;
    entries.reserve(elements.size() + stations.size());
    std::merge(elements.begin(), elements.end(), stations.begin(), stations.end(),
               std::back_inserter(entries), before);
    if (!std::is_sorted(elements.begin(), elements.end(), before))
        std::stable_sort(entries.begin(), entries.end(), before);
    // Element ends grow along the list, so the equations at or before them form a growing prefix.
    size_t passed = 0;
    double sum = 0.0;
    for (StationedEntry& entry : entries) {
        if (entry.equation) continue;
        if (!UnsetValue::isSet(entry.start) || !UnsetValue::isSet(entry.display)) {
            entry.display = kUndefined;
            continue;
        }
        while (passed < stations.size() && stations[passed].start < entry.display + tol) {
            auto* equation = static_cast<StaEquation*>(stations[passed].element);
            sum += equation->getStaAhead() - stations[passed].display;
            ++passed;
        }
        entry.display += sum;
    }
    return entries;
}

int AlignmentQV::SetStartPointAndStation(double staStart, double easting, double northing) {
    Start* start = Alignment::getStart();
    start->setNorthing(northing);
    start->setEasting(easting);
    const double delta = staStart - getStaStart();
    setStaStart(staStart);
    Start from;
    from.setNorthing(start->getNorthing());
    from.setEasting(start->getEasting());
    from.setElevation(start->getElevation());
    double station = staStart;
    for (CoordGeomType* element : elementList()) {
        if (!isStationed(element)) continue;
        moveStart(element, from, 0.0, 0);
        from.setEasting(element->getEnd()->getEasting());
        from.setNorthing(element->getEnd()->getNorthing());
        setStaStartOf(element, station);
        station += element->getLength();
    }
    StaEquationCollection* equations = staequation();
    for (unsigned i = 0; i < equations->GetStaEquationCount(); ++i)
        if (StaEquation* equation = equations->GetStaEquationByIdx(i))
            equation->setStaInternal(equation->getStaInternal() + delta);
    shiftProfileStations(delta);
    return 1;
}

void AlignmentQV::shiftProfileStations(double delta) {
    if (!profiles_) return;
    profiles_->ForEach([&](const CString&, Profile* profile) {
        profile->ProfAligns().ForEach([&](const CString&, ProfAlignQV* vertical) {
            auto& elements = vertical->PVIElements();
            for (int i = 0; i < elements.GetCount(); ++i)
                if (auto* element = dynamic_cast<VerticalElement*>(elements.GetAt(i)))
                    element->setStation(element->getStation() + delta);
        });
    });
}

int AlignmentQV::IntersectLine(const Pnt& from, double azimuth, Pnt* first, Pnt* second) {
    Pnt point = from;
    for (CoordGeomType* element : elementList()) {
        int found = 0;
        if (auto* own = dynamic_cast<LineQV*>(element))
            found = own->IntersectWithBearing(from, azimuth, first, second);
        else if (auto* line = dynamic_cast<Line*>(element))
            found = LineQV(*line).IntersectWithBearing(from, azimuth, first, second);
        else if (auto* spiral = dynamic_cast<Spiral*>(element))
            found = spiral->getIntersect(&point, azimuth, first, second);
        else if (auto* curve = dynamic_cast<Curve*>(element))
            found = curve->getIntersect(&point, azimuth, first, second);
        if (found > 0) return found;
    }
    return 0;
}

int AlignmentQV::HasValidStart() {
    if (!hasValue_StaStart()) return 0;
    Start* start = Alignment::getStart();
    if (!start) return 0;
    if (start->hasValue_PntRef()) {
        LXDoc* doc = GetLXDocParent();
        return doc && doc->ResolvePntRef(start->getPntRef()) ? 1 : 0;
    }
    return start->hasValue_Easting() && start->hasValue_Northing() ? 1 : 0;
}

void AlignmentQV::OnLoaded() {
    if (loadNDC()) setNDC();
    StkManagerBase* stake = stakeManager();
    if (stake && !stake->GetCurrentAlignment()) stake->SetCurrentAlignment(this);
}

namespace {
constexpr int kStartMarkKind = 7;
constexpr int kMarkKind = 8;
constexpr unsigned kTextEquationBack = 16161;
constexpr unsigned kTextEquationAhead = 16162;
} // namespace

namespace {
// The elements with their start distances, made once for a run of queries in station order: the
// element of a distance is found by a binary search, by the rule of StationOffsetToPoint.
class ElementWalk {
public:
    explicit ElementWalk(const std::vector<CoordGeomType*>& elements) : elements_(elements) {
        double cum = 0.0;
        for (CoordGeomType* element : elements_) {
            starts_.push_back(cum);
            cum += element->getLength();
            ends_.push_back(cum);
        }
    }
    int PointAt(double distance, double offset, Pnt* result) const {
        if (elements_.empty()) return 0;
        const auto at = std::lower_bound(ends_.begin(), ends_.end(), distance);
        const size_t i = at == ends_.end() ? ends_.size() - 1 : size_t(at - ends_.begin());
        return elements_[i]->getPntAtDistanceOffset(result, distance - starts_[i], offset);
    }
    // The distance at which the element ends, or -1 when it is not one of them. Asked in station
    // order, the search starts after the element found last.
    double EndOf(const CoordGeomType* element) const {
        for (size_t tried = 0; tried < elements_.size(); ++tried) {
            const size_t i = (next_ + tried) % elements_.size();
            if (elements_[i] != element) continue;
            next_ = i + 1;
            return ends_[i];
        }
        return -1.0;
    }

private:
    std::vector<CoordGeomType*> elements_;
    std::vector<double> starts_;
    std::vector<double> ends_;
    mutable size_t next_ = 0;
};

double labelAngleBySetting(unsigned rotation, bool* byAzimuth) {
    *byAzimuth = false;
    switch (rotation) {
    case 1:
        return 90.0;
    case 2:
        return 0.0;
    case 3:
        return 45.0;
    default:
        *byAzimuth = true;
        return AlignmentQV::kUndefined;
    }
}
} // namespace

double AlignmentQV::GetLabelAngle(double station) {
    bool byAzimuth = false;
    const double angle =
        labelAngleBySetting(CAlignmentDisplayServices::Current().StationTextRotation(), &byAzimuth);
    return byAzimuth ? GetNormalAzimuth(station) : angle;
}

double AlignmentQV::GetLabelTextSize() {
    switch (CAlignmentDisplayServices::Current().StationTextSize()) {
    case 0:
        return 6.0;
    case 2:
        return 10.0;
    default:
        return 8.0;
    }
}

void AlignmentQV::DrawStationMarks(int clearOnly) {
    if (!Geometry()) return;
    CAlignmentDisplayServices& display = CAlignmentDisplayServices::Current();
    const int legacy = display.UseLegacyBitmaps() == 1;
    const int startImage = legacy ? 3178 : 1448;
    const int markImage = legacy ? 3176 : 1443;
    display.ClearMarkers(kStartMarkKind);
    display.ClearMarkers(kMarkKind);
    if (clearOnly) return;
    const int elementLabels = display.ElementStationLabels() == 1;
    const unsigned interval = display.StationMarkInterval();
    if (!elementLabels && interval == 0) return;
    const double size = GetLabelTextSize();
    const ElementWalk walk(elementList());
    bool byAzimuth = false;
    const double fixedAngle = labelAngleBySetting(display.StationTextRotation(), &byAzimuth);
    auto angleAt = [&](double station) {
        if (!byAzimuth) return fixedAngle;
        Pnt p1;
        Pnt p2;
        const double d = StationToDistance(station);
        if (!walk.PointAt(d, 0.0, &p1) || !walk.PointAt(d, 10.0, &p2)) return kUndefined;
        return azm(&p1, &p2);
    };
    auto mark = [&](double station, const CString& label, int equation) {
        CAlignmentDisplayServices::Mark m;
        if (!walk.PointAt(StationToDistance(station), 0.0, &m.point)) return;
        m.imageId = markImage;
        m.kind = kMarkKind;
        m.label = label;
        m.rotation = angleAt(station);
        m.size = size;
        m.equation = equation;
        display.InsertMark(m);
    };
    if (Start* start = Alignment::getStart()) {
        CAlignmentDisplayServices::Mark m;
        m.point = Pnt(start->getEasting(), start->getNorthing(), start->getElevation());
        m.imageId = startImage;
        m.kind = kStartMarkKind;
        m.label = stationText(getStaStart());
        m.rotation = angleAt(getStaStart());
        m.size = size;
        display.InsertMark(m);
    }
    std::vector<CoordGeomType*> sorted;
    GetSortedElements(sorted);
    for (CoordGeomType* entry : sorted) {
        if (auto* equation = dynamic_cast<StaEquation*>(entry)) {
            const double t = equation->getStaInternal();
            const CString label = CString(CLoadStr(kTextEquationBack)) +
                                  stationText(ApplyStationEquations(t, 1, nullptr)) + L" " +
                                  CString(CLoadStr(kTextEquationAhead)) +
                                  stationText(ApplyStationEquations(t, 0, nullptr));
            mark(t, label, 1);
        } else if (elementLabels) {
            const double end = walk.EndOf(entry);
            if (end < 0.0) continue;
            const double t = DistanceToStation(end);
            mark(t, stationText(ApplyStationEquations(t, 0, nullptr)), 0);
        }
    }
    if (interval == 0) return;
    const double n = double(interval);
    std::vector<AlignmentStation> starts;
    std::vector<AlignmentStation> ends;
    GetRegionStations(starts, ends);
    for (size_t i = 0; i < starts.size(); ++i) {
        const double ds = starts[i].GetDisplayStation();
        const long long k = (long long)std::ceil(ds);
        const long long r = k % (long long)interval;
        const double first = double(k - r) + n;
        for (double station = starts[i].GetInternalStation() + (first - ds);
             station < ends[i].GetInternalStation(); station += n)
            mark(station, stationText(ApplyStationEquations(station, 0, nullptr)), 0);
    }
}

int AlignmentQV::AddToGroup(Alignments& group, const CString& name) {
    if (!group.alignments().SetAt(name, this)) return 0;
    setParent(&group);
    setName(name);
    CreateNDCSegment(name);
    auto* geometry = new CoordGeomQV(&coordGeoms_);
    geometry->CreateNDCSegment(name);
    coordGeoms_.Add(geometry);
    coordGeoms_.setNDC();
    return 1;
}

namespace {
constexpr unsigned kTextInfoName = 27417;
constexpr unsigned kTextInfoStart = 27418;
constexpr unsigned kTextInfoEnd = 27419;
constexpr unsigned kTextInfoLength = 27420;

CString lengthText(double length) {
    CSurveyUtilityBase* util = utility();
    CString text = util ? util->FormatUnitLen(length, 0, 0, 0, -1) : CString();
    if (text.IsEmpty()) text.Format(L"%.3f", length);
    return text;
}

std::vector<Pnt> spiralPoints(Spiral& spiral) {
    if (auto* own = dynamic_cast<SpiralQV*>(&spiral)) return own->DrawnPoints();
    return SpiralQV(spiral).DrawnPoints();
}

void drawElement(CoordGeomType* element, CAlignmentDisplayServices& display) {
    if (auto* chain = dynamic_cast<ChainQV*>(element)) return chain->DrawGeometry();
    if (auto* spiral = dynamic_cast<Spiral*>(element)) {
        const std::vector<Pnt> points = spiralPoints(*spiral);
        for (size_t i = 1; i < points.size(); ++i)
            display.InsertLine(points[i - 1], points[i]);
        return;
    }
    const double length = element->getLength();
    Pnt start;
    Pnt end;
    if (!element->getPntAtDistanceOffset(&start, 0.0, 0.0)) return;
    if (element->getType() == kLine) {
        if (element->getPntAtDistanceOffset(&end, length, 0.0)) display.InsertLine(start, end);
    } else if (element->getType() == kCurve) {
        Pnt middle;
        if (element->getPntAtDistanceOffset(&middle, length / 2.0, 0.0) &&
            element->getPntAtDistanceOffset(&end, length, 0.0))
            display.InsertArc(start, middle, end);
    }
}
} // namespace

void AlignmentQV::getHUDInfo(CString& text) const {
    auto* self = const_cast<AlignmentQV*>(this);
    const double length = GetLength();
    text += CString(CLoadStr(kTextInfoName)) + getName() + L"  " + getDesc() + L"\r\n";
    text += CString(CLoadStr(kTextInfoStart)) + stationText(getStaStart());
    text += CString(CLoadStr(kTextInfoEnd)) +
            stationText(self->ApplyStationEquations(getStaStart() + length, 0, nullptr)) + L"\r\n";
    text += CString(CLoadStr(kTextInfoLength)) + lengthText(length);
}

void AlignmentQV::CreateElementSegments() {
    CAlignmentDisplayServices& display = CAlignmentDisplayServices::Current();
    for (CoordGeomType* element : elementList())
        drawElement(element, display);
}

int AlignmentQV::isCurrent() const {
    return CAlignmentDisplayServices::Current().CurrentAlignment() == this ? 1 : 0;
}

namespace {
bool marksOn(CAlignmentDisplayServices& display) {
    return display.ElementStationLabels() == 1 || display.StationMarkInterval() != 0;
}
} // namespace

void AlignmentQV::Draw() {
    if (getNDCkey() == 0) CreateNDCSegment(getName());
    if (getNDCkey() == 0) return;
    CreateElementSegments();
    DrawStationMarks(1);
    if (marksOn(CAlignmentDisplayServices::Current()) && isCurrent()) DrawStationMarks(0);
}

void AlignmentQV::DrawCurrent(int show) {
    CAlignmentDisplayServices& display = CAlignmentDisplayServices::Current();
    display.OpenCurrentLayer(show == 1);
    if (show == 1) {
        CreateElementSegments();
        DrawStationMarks(1);
        if (marksOn(display) && isCurrent()) DrawStationMarks(0);
    }
    display.CloseCurrentLayer();
}

void AlignmentQV::UpdateDisplay() {
    CAlignmentDisplayServices& display = CAlignmentDisplayServices::Current();
    for (CoordGeomType* element : elementList()) {
        if (auto* chain = dynamic_cast<ChainQV*>(element)) {
            chain->RebuildSegment();
            continue;
        }
        display.RebuildElement(*element, [&] { drawElement(element, display); });
    }
    if (isCurrent()) DrawCurrent(1);
    display.UpdateMap();
}

CrossSect* AlignmentQV::GetCrossSectAtStation(double station) {
    const AlignmentCrossSects& sections = GetCrossSects();
    for (int i = 0; i < sections.GetSectionCount(); ++i) {
        CrossSect* section = sections.GetSection(i);
        if (section && std::abs(section->getSta() - station) <= kCrossSectTol) return section;
    }
    return nullptr;
}

CString AlignmentQV::SurfaceLabel(const CrossSectSurf& surface) {
    if (!surface.hasValue_Desc() || surface.getDesc().IsEmpty()) return surface.getName();
    CString label;
    label.Format(L"%s (%s)", surface.getName(), surface.getDesc());
    return label;
}

void AlignmentQV::FillCrossSectStationCombo(CComboBox& combo, const CString& label) {
    combo.ResetContent();
    const AlignmentCrossSects& sections = GetCrossSects();
    for (int i = 0; i < sections.GetSectionCount(); ++i) {
        const CrossSect* section = sections.GetSection(i);
        if (!section) continue;
        for (int k = 0; k < sections.GetSurfaceCount(*section); ++k) {
            CrossSectSurf* surface = sections.GetSurface(*section, k);
            if (!surface || !(label.IsEmpty() || SurfaceLabel(*surface) == label)) continue;
            const int entry = combo.AddString(stationText(section->getSta()));
            combo.SetItemData(entry, DWORD_PTR(surface));
            break;
        }
    }
}

int AlignmentQV::ListCrossSectSurfaceNames(std::vector<CString>& labels) {
    const AlignmentCrossSects& sections = GetCrossSects();
    for (int i = 0; i < sections.GetSectionCount(); ++i) {
        const CrossSect* section = sections.GetSection(i);
        for (int k = 0; section && k < sections.GetSurfaceCount(*section); ++k) {
            const CrossSectSurf* surface = sections.GetSurface(*section, k);
            if (!surface) continue;
            const CString label = SurfaceLabel(*surface);
            if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
        }
    }
    return int(labels.size());
}
