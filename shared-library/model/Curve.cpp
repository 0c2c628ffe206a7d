/*
 * Models a circular arc by its start, centre, end and intersection points plus stored measures
 * such as radius, length and delta. Measures are solved by CalcCurv, which solveWith runs under a
 * chosen method. Queries along the arc go from points to distances through the station calculator,
 * which initStationing must load first. XML attributes pass through the setters on reading, and
 * only values flagged as set are written back.
 */
#include "shared-library/model/Curve.h"

#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/intersect.h"
#include "shared-library/computation/stacalc.h"
#include "shared-library/computation/tscalc.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/Center.h"
#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/LXFeature.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/POI.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/Start.h"

namespace {
constexpr double kDirectionTol = 1e-6;
// A query this far beyond the end still lies on the curve.
constexpr double kEndSlack = 0.001;

bool within(double a, double b, double tolerance) {
    return dblsWithinTolerance(&a, &b, tolerance) != 0;
}

// Two missing points count as equal, a missing and a present one do not.
template <class T> bool samePoint(const T* a, const T* b) {
    return (!a && !b) || (a && b && *a == *b);
}

void setPlan(PointType* point, double easting, double northing) {
    point->setEasting(easting);
    point->setNorthing(northing);
}
} // namespace

Curve::Curve(Object* parent) : CoordGeomType(parent) {
    lowInit();
}

// lowInit must come before the assignment, which deletes center_ and pi_ and so needs them to hold
// real objects.
Curve::Curve(const Curve& other) : CoordGeomType(nullptr) {
    lowInit();
    *this = other;
}

void Curve::lowInit() {
    center_ = new Center();
    pi_ = new POI();
    setType(kCurve);
    calcMethod_ = kRadiusLength;
}

Curve& Curve::operator=(const Curve& other) {
    // Without this test, self-assignment would delete the centre and intersection points before
    // copying them.
    if (this == &other) return *this;
    CoordGeomType::operator=(other);
    delete center_;
    delete pi_;
    center_ = other.center_ ? new Center(*other.center_) : nullptr;
    pi_ = other.pi_ ? new POI(*other.pi_) : nullptr;
    rot_ = other.rot_;
    hasRot_ = other.hasRot_;
    chord_ = other.chord_;
    hasChord_ = other.hasChord_;
    crvType_ = other.crvType_;
    hasCrvType_ = other.hasCrvType_;
    delta_ = other.delta_;
    hasDelta_ = other.hasDelta_;
    desc_ = other.desc_;
    hasDesc_ = other.hasDesc_;
    dirEnd_ = other.dirEnd_;
    hasDirEnd_ = other.hasDirEnd_;
    dirStart_ = other.dirStart_;
    hasDirStart_ = other.hasDirStart_;
    external_ = other.external_;
    hasExternal_ = other.hasExternal_;
    length_ = other.length_;
    hasLength_ = other.hasLength_;
    midOrd_ = other.midOrd_;
    hasMidOrd_ = other.hasMidOrd_;
    name_ = other.name_;
    hasName_ = other.hasName_;
    radius_ = other.radius_;
    hasRadius_ = other.hasRadius_;
    staStart_ = other.staStart_;
    hasStaStart_ = other.hasStaStart_;
    state_ = other.state_;
    hasState_ = other.hasState_;
    tangent_ = other.tangent_;
    hasTangent_ = other.hasTangent_;
    oID_ = other.oID_;
    hasOID_ = other.hasOID_;
    degreeArc_ = other.degreeArc_;
    degreeChord_ = other.degreeChord_;
    dirChord_ = other.dirChord_;
    return *this;
}

// Linear measures are compared within the project's linear tolerance and angles within 1e-6. The
// has-flags must agree as well, so a length set to 0 differs from one never set. Being tolerant,
// equality does not carry over: a may equal b and b equal c while a and c differ.
int Curve::operator==(const Curve& other) const {
    const double tol = GetLinearTol();
    return CoordGeomType::operator==(other) && samePoint(center_, other.center_) &&
           samePoint(pi_, other.pi_) && rot_ == other.rot_ && hasRot_ == other.hasRot_ &&
           within(chord_, other.chord_, tol) && hasChord_ == other.hasChord_ && crvType_ == other.crvType_ &&
           hasCrvType_ == other.hasCrvType_ && within(delta_, other.delta_, kDirectionTol) &&
           hasDelta_ == other.hasDelta_ && desc_ == other.desc_ && hasDesc_ == other.hasDesc_ &&
           within(dirEnd_, other.dirEnd_, kDirectionTol) && hasDirEnd_ == other.hasDirEnd_ &&
           within(dirStart_, other.dirStart_, kDirectionTol) && hasDirStart_ == other.hasDirStart_ &&
           within(external_, other.external_, tol) && hasExternal_ == other.hasExternal_ &&
           within(length_, other.length_, tol) && hasLength_ == other.hasLength_ &&
           within(midOrd_, other.midOrd_, tol) && hasMidOrd_ == other.hasMidOrd_ && name_ == other.name_ &&
           hasName_ == other.hasName_ && within(radius_, other.radius_, tol) &&
           hasRadius_ == other.hasRadius_ && within(staStart_, other.staStart_, tol) &&
           hasStaStart_ == other.hasStaStart_ && state_ == other.state_ && hasState_ == other.hasState_ &&
           within(tangent_, other.tangent_, tol) && hasTangent_ == other.hasTangent_ && oID_ == other.oID_ &&
           hasOID_ == other.hasOID_ && within(degreeArc_, other.degreeArc_, kDirectionTol) &&
           within(degreeChord_, other.degreeChord_, kDirectionTol) &&
           within(dirChord_, other.dirChord_, kDirectionTol);
}

Curve::~Curve() {
    delete center_;
    delete pi_;
    delete feature_;
}

CString Curve::GetTypeStr() const {
    return ModelHost::Current().LoadText(20083);
}

// A length that was set is returned as it stands, without a check against the points. Only an
// unset one is first solved from the three points, which is why this method is not const.
double Curve::getLength() {
    if (!hasLength_) solveWith(kThreePoints);
    return length_;
}

void Curve::setLength(double value) {
    length_ = value;
    hasLength_ = true;
}

// Creates the feature on first use, and the curve owns it. Even a plain get therefore makes toXml
// write a feature from then on.
LXFeature* Curve::getFeature() {
    if (!feature_) feature_ = new LXFeature();
    return feature_;
}

// Copies the contents into the curve's own feature, so the caller keeps its object; null changes
// nothing.
void Curve::setFeature(const LXFeature* feature) {
    if (!feature) return;
    if (!feature_) feature_ = new LXFeature();
    *feature_ = *feature;
}

// CalcCurv takes its method from calcMethod_, so the member is swapped for one run and put back.
// The method chosen for the curve thus survives a solve by another one.
int Curve::solveWith(unsigned method) {
    const unsigned saved = calcMethod_;
    calcMethod_ = method;
    const int result = CalcCurv();
    calcMethod_ = saved;
    return result;
}

void Curve::Validate() {
    solveWith(kThreePoints);
}

// Moves the start and solves the curve again from radius and length, so the other values follow
// the new start. With a null point only the direction can change, and it is taken only when
// setDirection is exactly 1.
void Curve::UpdateStart(const PointType* from, double dirStart, int setDirection) {
    if (from) {
        Start* start = getStart();
        // A point reference wins over coordinates: when the source has one, its own coordinates
        // are not copied.
        if (from->hasValue_PntRef()) {
            start->setPntRef(from->getPntRef());
        } else {
            // Only coordinates set in the source are copied; a source without an elevation leaves
            // the old one in place.
            if (from->hasValue_Easting()) start->setEasting(from->getEasting());
            if (from->hasValue_Northing()) start->setNorthing(from->getNorthing());
            if (from->hasValue_Elevation()) start->setElevation(from->getElevation());
        }
    }
    if (setDirection == 1) setDirStart(dirStart);
    solveWith(kRadiusLength);
}

// Resets only plan positions, start station and rotation. Elevations, names and measures such as
// radius and length keep their values.
void Curve::Init() {
    for (PointType* point : {static_cast<PointType*>(getStart()), static_cast<PointType*>(center_),
                             static_cast<PointType*>(pi_), static_cast<PointType*>(getEnd())})
        if (point) setPlan(point, 0.0, 0.0);
    setStaStart(0.0);
    setRot(EnumClockwise::kCw);
}

// Clearing first means that a null argument leaves its point at 0, 0 instead of at an old
// position. The rotation is set last because the clearing made it clockwise; every value other
// than 1, including 0, means counterclockwise.
void Curve::Init(const Pnt* start, const Pnt* centre, const Pnt* end, int clockwise) {
    Init();
    const struct {
        PointType* point;
        const Pnt* from;
    } copies[] = {{getStart(), start}, {getEnd(), end}, {center_, centre}};
    for (const auto& copy : copies) {
        if (!copy.point || !copy.from) continue;
        copy.point->setEasting(copy.from->east);
        copy.point->setNorthing(copy.from->north);
        copy.point->setElevation(copy.from->elev);
        copy.point->setName(copy.from->GetIdTxt());
    }
    setRot(clockwise == 1 ? EnumClockwise::kCw : EnumClockwise::kCcw);
}

// Sets the station calculator on this arc; the turn of the points against the rotation tells
// the long arc from the short one.
int Curve::initStationing() const {
    Pnt start = pntOf(getStart());
    Pnt end = pntOf(getEnd());
    Pnt centre = pntOf(center_);
    // For a clockwise curve rotation is 1: a turn of 1 agrees and gives the short arc, a turn of
    // -1 contradicts it and gives the long one. A turn of 0 decides nothing and is treated as
    // short.
    const int turn = crvdir(&start, &centre, &end);
    const int rotation = getRot() == EnumClockwise::kCw ? 1 : -1;
    const int longArc = (turn != 0 && turn != rotation) ? 1 : 0;
    // The calculator takes no curve in its later calls and works on what was loaded last, so each
    // query loads this arc again. Stationing begins at 0.0, so distances run from the start point
    // and do not include staStart_.
    return stacalc_initWithPnts(1, longArc, 0.0, &start, nullptr, &centre, nullptr, &end);
}

// The point is stored before the end check, so a distance past the end returns 0 with result
// already filled. For a length of 50, distance 50.0005 still returns 1 and 50.01 returns 0.
int Curve::getPntAtDistanceOffset(Pnt* result, double distance, double offset) {
    if (!result) return 0;
    if (!initStationing()) return 0;
    Pnt point;
    if (!stacalc_xy(distance, offset, &point)) return 0;
    result->SetCoords(point.east, point.north, point.elev);
    return distance < getLength() + kEndSlack ? 1 : 0;
}

int Curve::getDistanceOffsetAtPnt(double* distance, double* offset, double easting, double northing) {
    if (!initStationing()) return 0;
    Pnt point;
    point.InitPnt();
    point.east = easting;
    point.north = northing;
    return stacalc_staoff(&point, distance, offset);
}

// Intersects a line from the given point with the circle around the centre. The radius is measured
// from centre to start rather than taken from radius_, so it fits the points even when the stored
// one is unset. The end point plays no part, so callers must check for themselves whether a hit
// lies on the arc.
int Curve::getIntersect(Pnt* from, double azimuth, Pnt* first, Pnt* second) {
    if (!getStart() || !center_) return 0;
    Pnt centre = pntOf(center_);
    Pnt start = pntOf(getStart());
    // intersect takes ground distances and scales them to the grid itself.
    return intersect(&centre, from, 4, first, second, dist(&centre, &start, cogo_scaleFactor()), azimuth,
                     cogo_scaleFactor());
}

// Builds a new doubly linked chain of start, centre and end and hands it to the caller, who must
// free it, since the curve keeps no pointer to it. The argument is ignored. A missing centre still
// gets a node, so the chain has three nodes in every case.
SegmentPnt* Curve::getSegment(SegmentPnt*) {
    const PointType* points[] = {getStart(), center_, getEnd()};
    SegmentPnt* first = nullptr;
    SegmentPnt* last = nullptr;
    for (const PointType* point : points) {
        auto* node = new SegmentPnt();
        const Pnt at = pntOf(point);
        node->pnt.SetCoords(at.east, at.north, at.elev);
        node->nodeType = point == center_ ? SegmentPnt::kArcCentreShort : SegmentPnt::kStraight;
        // For the first node last is still null, which ends the chain backwards and makes the next
        // line set first.
        node->prev = last;
        (last ? last->next : first) = node;
        last = node;
    }
    return first;
}

void Curve::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readNameDescState(*this, attrs);
    readEnum<EnumClockwise>(L"rot", attrs, [this](int v) { setRot(v); });
    readEnum<EnumCurveType>(L"crvType", attrs, [this](int v) { setCrvType(v); });
    // Each row pairs an attribute with its setter, so that reading also sets the has-flag. A new
    // numeric attribute needs a row here and a matching line in toXml.
    const struct {
        const wchar_t* name;
        void (Curve::*set)(double);
    } numbers[] = {{L"chord", &Curve::setChord},       {L"delta", &Curve::setDelta},
                   {L"dirEnd", &Curve::setDirEnd},     {L"dirStart", &Curve::setDirStart},
                   {L"external", &Curve::setExternal}, {L"length", &Curve::setLength},
                   {L"midOrd", &Curve::setMidOrd},     {L"radius", &Curve::setRadius},
                   {L"staStart", &Curve::setStaStart}, {L"tangent", &Curve::setTangent}};
    for (const auto& attribute : numbers)
        readFiniteDouble(attribute.name, attrs, [&](double v) { (this->*attribute.set)(v); });
    readText(L"OID", attrs, [this](const CString& v) { setOID(v); });
    if (loadNDC() && !isLoadedNDC()) CreateNDCSegment(CString());
}

void Curve::toXml(FStream& stream) const {
    using namespace AttributeWriter;
    stream.write(L"<Curve");
    if (hasValue_Rot()) writeEnum<EnumClockwise>(stream, L"rot", getRot());
    if (hasValue_Chord()) writeDouble(stream, L"chord", getChord());
    if (hasValue_CrvType()) writeEnum<EnumCurveType>(stream, L"crvType", getCrvType());
    if (hasValue_Delta()) writeDouble(stream, L"delta", getDelta());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_DirEnd()) writeDouble(stream, L"dirEnd", getDirEnd());
    if (hasValue_DirStart()) writeDouble(stream, L"dirStart", getDirStart());
    if (hasValue_External()) writeDouble(stream, L"external", getExternal());
    // Reads the member directly: getLength may solve the curve and cannot be called from a const
    // method.
    if (hasValue_Length()) writeDouble(stream, L"length", length_);
    if (hasValue_MidOrd()) writeDouble(stream, L"midOrd", getMidOrd());
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_Radius()) writeDouble(stream, L"radius", getRadius());
    if (hasValue_StaStart()) writeDouble(stream, L"staStart", getStaStart());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    if (hasValue_Tangent()) writeDouble(stream, L"tangent", getTangent());
    if (hasValue_OID()) writeText(stream, L"oID", getOID());
    // The attributes must all be written before this bracket closes the tag. Start and end always
    // follow, while centre, intersection point and feature are written only if they exist.
    stream.write(L">");
    getStart()->toXml(stream);
    if (center_) center_->toXml(stream);
    getEnd()->toXml(stream);
    if (pi_) pi_->toXml(stream);
    if (feature_) feature_->toXml(stream);
    stream.write(L"</Curve>");
}
