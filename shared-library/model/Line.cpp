#include "shared-library/model/Line.h"

#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/stacalcLine.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/Start.h"

namespace {
constexpr double kDirectionTol = 1e-6;
// A query point this far beyond the end still lies on the element.
constexpr double kEndSlack = 0.001;
} // namespace

Line::Line(Object* parent) : CoordGeomType(parent) {
    setType(kLine);
}

Line::Line(const Line& other) : CoordGeomType(other) {
    *this = other;
}

Line& Line::operator=(const Line& other) {
    if (this == &other) return *this;
    CoordGeomType::operator=(other);
    delete features_;
    features_ = other.features_ ? new FeatureCollection(*other.features_) : nullptr;
    desc_ = other.desc_;
    name_ = other.name_;
    oID_ = other.oID_;
    state_ = other.state_;
    length_ = other.length_;
    staStart_ = other.staStart_;
    dir_ = other.dir_;
    hasDesc_ = other.hasDesc_;
    hasDir_ = other.hasDir_;
    hasLength_ = other.hasLength_;
    hasName_ = other.hasName_;
    hasStaStart_ = other.hasStaStart_;
    hasState_ = other.hasState_;
    hasOID_ = other.hasOID_;
    return *this;
}

int Line::operator==(const Line& other) const {
    double linearTol = GetLinearTol();
    bool featuresEqual =
        (!features_ && !other.features_) || (features_ && other.features_ && *features_ == *other.features_);
    return CoordGeomType::operator==(other) && featuresEqual && desc_ == other.desc_ &&
           hasDesc_ == other.hasDesc_ && dblsWithinTolerance(&dir_, &other.dir_, kDirectionTol) &&
           hasDir_ == other.hasDir_ && dblsWithinTolerance(&length_, &other.length_, linearTol) &&
           hasLength_ == other.hasLength_ && name_ == other.name_ && hasName_ == other.hasName_ &&
           dblsWithinTolerance(&staStart_, &other.staStart_, linearTol) &&
           hasStaStart_ == other.hasStaStart_ && state_ == other.state_ && hasState_ == other.hasState_ &&
           oID_ == other.oID_ && hasOID_ == other.hasOID_;
}

Line::~Line() {
    delete features_;
}

CString Line::GetTypeStr() const {
    return ModelHost::Current().LoadText(20082);
}

double Line::getLength() {
    if (hasLength_) return length_;
    Pnt start = pntOf(getStart());
    Pnt end = pntOf(getEnd());
    if (cogoCalc_samePnts(&start, &end) == 0) length_ = dist(&start, &end, kUnscaled);
    return length_;
}

void Line::setLength(double value) {
    length_ = value;
    hasLength_ = true;
}

double Line::getDir() {
    if (hasDir_) return dir_;
    Pnt start = pntOf(getStart());
    Pnt end = pntOf(getEnd());
    if (cogoCalc_samePnts(&start, &end) == 0) {
        dir_ = azm(&start, &end);
        hasDir_ = true;
    }
    return dir_;
}

void Line::setDir(double value) {
    dir_ = value;
    hasDir_ = true;
}

int Line::getPntAtDistanceOffset(Pnt* result, double distance, double offset) {
    Pnt start = pntOf(getStart());
    Pnt end = pntOf(getEnd());
    if (!result || cogoCalc_samePnts(&start, &end) != 0) return 0;
    Pnt point;
    stacalc_lineXYZ(distance, offset, &start, &end, &point);
    result->SetCoords(point.east, point.north, point.elev);
    return distance < getLength() + kEndSlack ? 1 : 0;
}

int Line::getDistanceOffsetAtPnt(double* distance, double* offset, double easting, double northing) {
    Pnt start = pntOf(getStart());
    Pnt end = pntOf(getEnd());
    if (cogoCalc_samePnts(&start, &end) != 0) return 0;
    Pnt point(easting, northing, UNDEFINED_VALUE);
    stacalc_lineDistOff(&start, &end, &point, distance, offset);
    return 1;
}

FeatureCollection& Line::Feature() {
    if (!features_) features_ = new FeatureCollection();
    return *features_;
}

void Line::UpdateLengthAndDir() {
    Pnt start = pntOf(getStart());
    Pnt end = pntOf(getEnd());
    length_ = dist(&start, &end, kUnscaled);
    dir_ = azm(&start, &end);
}

void Line::Validate() {
    Pnt start = pntOf(getStart());
    Pnt end = pntOf(getEnd());
    setDir(azm(&start, &end));
}

void Line::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readText(L"OID", attrs, [this](const CString& v) { setOID(v); });
    readNameDescState(*this, attrs);
    readFiniteDouble(L"length", attrs, [this](double v) { setLength(v); });
    readFiniteDouble(L"dir", attrs, [this](double v) { setDir(v); });
    readFiniteDouble(L"staStart", attrs, [this](double v) { setStaStart(v); });
    if (loadNDC() && !isLoadedNDC()) Object::CreateNDCSegment(CString());
}

void Line::toXml(FStream& stream) const {
    stream.write(L"<Line");
    if (hasValue_Desc()) AttributeWriter::writeText(stream, L"desc", getDesc());
    if (hasValue_Dir()) AttributeWriter::writeDouble(stream, L"dir", dir_);
    if (hasValue_Length()) AttributeWriter::writeDouble(stream, L"length", length_);
    if (hasValue_Name()) AttributeWriter::writeText(stream, L"name", getName());
    if (hasValue_StaStart()) AttributeWriter::writeDouble(stream, L"staStart", getStaStart());
    if (hasValue_State()) AttributeWriter::writeEnum<EnumStateType>(stream, L"state", getState());
    if (hasValue_OID()) AttributeWriter::writeText(stream, L"oID", getOID());
    stream.write(L">");
    getStart()->toXml(stream);
    getEnd()->toXml(stream);
    if (features_) features_->toXml(stream);
    stream.write(L"</Line>");
}
