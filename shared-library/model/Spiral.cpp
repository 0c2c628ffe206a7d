/*
 * Carries the data of a transition spiral through construction, deep copying, tolerant comparison,
 * reading from a start tag and writing back. An attribute is a value paired with a flag that says
 * whether it was given; a setter such as setLength raises the flag, and toXml writes flagged
 * values only. A radius has a third part, the infinite marker, which takes the place of its number
 * in the output. The PI point and the feature list are owned through raw pointers, so the
 * constructors, assignment, setPI and the destructor depend on each other. A new attribute has to
 * be added to assignment, comparison, reading and writing alike.
 */
#include "shared-library/model/Spiral.h"

#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/POI.h"
#include "shared-library/model/Start.h"

namespace {
// Used for the two directions and theta; lengths, radii, the station and the other distances are
// compared with GetLinearTol() instead.
constexpr double kDirectionTol = 1e-6;

bool within(double a, double b, double tolerance) {
    return dblsWithinTolerance(&a, &b, tolerance) != 0;
}

// The sign is not kept: both spellings set the same marker, and toXml writes "INF" for either.
bool isInfiniteText(const CString& text) {
    return text == L"INF" || text == L"-INF";
}
} // namespace

Spiral::Spiral(Object* parent) : CoordGeomType(parent), pi_(new POI(this)), features_(new FeatureCollection) {
    setType(kSpiral);
}

// The point and list are allocated before the assignment because operator= deletes whatever the
// two pointers hold; left uninitialised, they would make that delete undefined.
Spiral::Spiral(const Spiral& other)
    : CoordGeomType(other), pi_(new POI(this)), features_(new FeatureCollection) {
    *this = other;
}

Spiral& Spiral::operator=(const Spiral& other) {
    // Without this test a self-assignment would delete pi_ and then copy from the deleted point.
    if (this == &other) return *this;
    CoordGeomType::operator=(other);
    delete pi_;
    pi_ = other.pi_ ? new POI(*other.pi_) : nullptr;
    delete features_;
    features_ = other.features_ ? new FeatureCollection(*other.features_) : nullptr;
    length_ = other.length_;
    // Values and flags are copied separately, so a number that is stored but not marked as given
    // stays that way in the copy.
    hasLength_ = other.hasLength_;
    radiusEnd_ = other.radiusEnd_;
    hasRadiusEnd_ = other.hasRadiusEnd_;
    radiusStart_ = other.radiusStart_;
    hasRadiusStart_ = other.hasRadiusStart_;
    rot_ = other.rot_;
    hasRot_ = other.hasRot_;
    spiType_ = other.spiType_;
    hasSpiType_ = other.hasSpiType_;
    chord_ = other.chord_;
    hasChord_ = other.hasChord_;
    constant_ = other.constant_;
    hasConstant_ = other.hasConstant_;
    desc_ = other.desc_;
    hasDesc_ = other.hasDesc_;
    dirEnd_ = other.dirEnd_;
    hasDirEnd_ = other.hasDirEnd_;
    dirStart_ = other.dirStart_;
    hasDirStart_ = other.hasDirStart_;
    name_ = other.name_;
    hasName_ = other.hasName_;
    theta_ = other.theta_;
    hasTheta_ = other.hasTheta_;
    totalY_ = other.totalY_;
    hasTotalY_ = other.hasTotalY_;
    totalX_ = other.totalX_;
    hasTotalX_ = other.hasTotalX_;
    staStart_ = other.staStart_;
    hasStaStart_ = other.hasStaStart_;
    state_ = other.state_;
    hasState_ = other.hasState_;
    tanLong_ = other.tanLong_;
    hasTanLong_ = other.hasTanLong_;
    tanShort_ = other.tanShort_;
    hasTanShort_ = other.hasTanShort_;
    oID_ = other.oID_;
    hasOID_ = other.hasOID_;
    radiusStartInfinite_ = other.radiusStartInfinite_;
    radiusEndInfinite_ = other.radiusEndInfinite_;
    calcMethod_ = other.calcMethod_;
    return *this;
}

// Flags must match exactly even where the values agree: a length of 0.0 that was set differs from
// an untouched length of 0.0. Because numbers match within a tolerance, two spirals that each
// equal a third need not equal one another.
int Spiral::operator==(const Spiral& other) const {
    const double linearTol = GetLinearTol();
    // Two missing points count as equal, one missing point does not, and two present ones are
    // compared by content rather than by address.
    auto samePoint = [](const POI* a, const POI* b) { return (!a && !b) || (a && b && *a == *b); };
    auto sameFeatures = [](const FeatureCollection* a, const FeatureCollection* b) {
        return (!a && !b) || (a && b && *a == *b);
    };
    return CoordGeomType::operator==(other) && samePoint(pi_, other.pi_) &&
           sameFeatures(features_, other.features_) && within(length_, other.length_, linearTol) &&
           hasLength_ == other.hasLength_ && within(radiusEnd_, other.radiusEnd_, linearTol) &&
           hasRadiusEnd_ == other.hasRadiusEnd_ && within(radiusStart_, other.radiusStart_, linearTol) &&
           hasRadiusStart_ == other.hasRadiusStart_ && rot_ == other.rot_ && hasRot_ == other.hasRot_ &&
           spiType_ == other.spiType_ && hasSpiType_ == other.hasSpiType_ &&
           within(chord_, other.chord_, linearTol) && hasChord_ == other.hasChord_ &&
           within(constant_, other.constant_, linearTol) && hasConstant_ == other.hasConstant_ &&
           desc_ == other.desc_ && hasDesc_ == other.hasDesc_ &&
           within(dirEnd_, other.dirEnd_, kDirectionTol) && hasDirEnd_ == other.hasDirEnd_ &&
           within(dirStart_, other.dirStart_, kDirectionTol) && hasDirStart_ == other.hasDirStart_ &&
           name_ == other.name_ && hasName_ == other.hasName_ &&
           within(theta_, other.theta_, kDirectionTol) && hasTheta_ == other.hasTheta_ &&
           within(totalY_, other.totalY_, linearTol) && hasTotalY_ == other.hasTotalY_ &&
           within(totalX_, other.totalX_, linearTol) && hasTotalX_ == other.hasTotalX_ &&
           within(staStart_, other.staStart_, linearTol) && hasStaStart_ == other.hasStaStart_ &&
           state_ == other.state_ && hasState_ == other.hasState_ &&
           within(tanLong_, other.tanLong_, linearTol) && hasTanLong_ == other.hasTanLong_ &&
           within(tanShort_, other.tanShort_, linearTol) && hasTanShort_ == other.hasTanShort_ &&
           oID_ == other.oID_ && hasOID_ == other.hasOID_ &&
           radiusStartInfinite_ == other.radiusStartInfinite_ &&
           radiusEndInfinite_ == other.radiusEndInfinite_ && calcMethod_ == other.calcMethod_;
}

Spiral::~Spiral() {
    delete pi_;
    delete features_;
}

CString Spiral::GetTypeStr() const {
    return ModelHost::Current().LoadText(20084);
}

FeatureCollection& Spiral::Feature() {
    if (!features_) features_ = new FeatureCollection;
    return *features_;
}

void Spiral::setLength(double value) {
    length_ = value;
    hasLength_ = true;
}

void Spiral::setPI(POI* point) {
    // Handing back the point already held must change nothing, since the delete below would leave
    // pi_ dangling. Null is accepted: it removes the PI, and toXml then leaves it out.
    if (point == pi_) return;
    delete pi_;
    pi_ = point;
}

void Spiral::setRadiusStartInfinite(bool infinite) {
    radiusStartInfinite_ = infinite;
    // The flag is raised for false as well, so toXml then writes the stored number where it would
    // otherwise write "INF".
    hasRadiusStart_ = true;
}

void Spiral::setRadiusEndInfinite(bool infinite) {
    radiusEndInfinite_ = infinite;
    hasRadiusEnd_ = true;
}

void Spiral::Init() {
    // The casts bring three different point classes to their common base, which the initializer
    // list needs; a point that is absent is skipped.
    for (PointType* point : {static_cast<PointType*>(getStart()), static_cast<PointType*>(pi_),
                             static_cast<PointType*>(getEnd())}) {
        if (!point) continue;
        point->setEasting(0.0);
        point->setNorthing(0.0);
    }
    setStaStart(0.0);
    setRot(EnumClockwise::kCw);
    setSpiType(EnumSpiralType::kClothoid);
    setRadiusStart(0.0);
    setRadiusEnd(0.0);
    setLength(0.0);
}

void Spiral::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readText(L"OID", attrs, [this](const CString& v) { setOID(v); });
    readNameDescState(*this, attrs);
    readEnum<EnumClockwise>(L"rot", attrs, [this](int v) { setRot(v); });
    readEnum<EnumSpiralType>(L"spiType", attrs, [this](int v) { setSpiType(v); });
    // "INF" or "-INF" marks the radius infinite and leaves its value as it was.
    auto readRadius = [&](const wchar_t* name, void (Spiral::*markInfinite)(bool),
                          void (Spiral::*set)(double)) {
        // The marker is set on both paths, because a spiral starts with an infinite start radius.
        // For a spiral leaving a curve, radiusStart "250" turns that marker from true to false and
        // stores 250.0, and radiusEnd "INF" sets the end marker. isEntering() is then false, and
        // finiteRadius() returns the start radius, 250.0.
        readText(name, attrs, [&](const CString& text) {
            (this->*markInfinite)(isInfiniteText(text));
            // The setter runs only after a successful scan, so the initial 0.0 never replaces a
            // stored radius.
            double number = 0.0;
            if (!isInfiniteText(text) && ::scanDouble(text, &number)) (this->*set)(number);
        });
    };
    readRadius(L"radiusStart", &Spiral::setRadiusStartInfinite, &Spiral::setRadiusStart);
    readRadius(L"radiusEnd", &Spiral::setRadiusEndInfinite, &Spiral::setRadiusEnd);
    // Pairs each numeric attribute with its setter, so that another one needs just a row here. The
    // radii stay out of the table because they may hold "INF". setLength is virtual, and a call
    // through the member pointer still reaches an override.
    const struct {
        const wchar_t* name;
        void (Spiral::*set)(double);
    } numbers[] = {{L"length", &Spiral::setLength},     {L"chord", &Spiral::setChord},
                   {L"constant", &Spiral::setConstant}, {L"dirEnd", &Spiral::setDirEnd},
                   {L"dirStart", &Spiral::setDirStart}, {L"theta", &Spiral::setTheta},
                   {L"totalY", &Spiral::setTotalY},     {L"totalX", &Spiral::setTotalX},
                   {L"staStart", &Spiral::setStaStart}, {L"tanLong", &Spiral::setTanLong},
                   {L"tanShort", &Spiral::setTanShort}};
    for (const auto& attribute : numbers)
        readFiniteDouble(attribute.name, attrs, [&](double v) { (this->*attribute.set)(v); });
    // A spiral that already has its segment gets no second one. The qualified name calls the
    // version in Object directly, without virtual dispatch.
    if (loadNDC() && !isLoadedNDC()) Object::CreateNDCSegment(CString());
}

void Spiral::toXml(FStream& stream) const {
    using namespace AttributeWriter;
    stream.write(L"<Spiral");
    if (hasValue_Length()) writeDouble(stream, L"length", length_);
    if (hasValue_RadiusEnd()) {
        // An infinite radius keeps whatever number it had before, so the marker has to be tested
        // first or that number would be written as the real radius.
        if (radiusEndIsInfinite())
            writeText(stream, L"radiusEnd", L"INF");
        else
            writeDouble(stream, L"radiusEnd", getRadiusEnd());
    }
    if (hasValue_RadiusStart()) {
        if (radiusStartIsInfinite())
            writeText(stream, L"radiusStart", L"INF");
        else
            writeDouble(stream, L"radiusStart", getRadiusStart());
    }
    if (hasValue_Rot()) writeEnum<EnumClockwise>(stream, L"rot", getRot());
    if (hasValue_SpiType()) writeEnum<EnumSpiralType>(stream, L"spiType", getSpiType());
    if (hasValue_Chord()) writeDouble(stream, L"chord", getChord());
    if (hasValue_Constant()) writeDouble(stream, L"constant", getConstant());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_DirEnd()) writeDouble(stream, L"dirEnd", getDirEnd());
    if (hasValue_DirStart()) writeDouble(stream, L"dirStart", getDirStart());
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_Theta()) writeDouble(stream, L"theta", getTheta());
    if (hasValue_TotalY()) writeDouble(stream, L"totalY", getTotalY());
    if (hasValue_TotalX()) writeDouble(stream, L"totalX", getTotalX());
    if (hasValue_StaStart()) writeDouble(stream, L"staStart", getStaStart());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    if (hasValue_TanLong()) writeDouble(stream, L"tanLong", getTanLong());
    if (hasValue_TanShort()) writeDouble(stream, L"tanShort", getTanShort());
    if (hasValue_OID()) writeText(stream, L"oID", getOID());
    stream.write(L">");
    // The start and end points must exist by now, while the PI and the feature list are optional.
    getStart()->toXml(stream);
    if (pi_) pi_->toXml(stream);
    getEnd()->toXml(stream);
    if (features_) features_->toXml(stream);
    stream.write(L"</Spiral>");
}
