/*
 * Holds a parcel's boundary and second child, labels the parcel in the map once it is loaded, and
 * writes parcels and their groups as XML. OnLoaded draws the name into the segment under the
 * parcel's key and uses outlineOf to turn the boundary into points for fitting that text. A
 * group's toXml writes its own attributes, then has its parcel collection and its feature write
 * themselves inside the element.
 */
#include "program/projectmodel/ParcelQV.h"

#include "outside/plgraphics/Graphics.h"
#include "platform/system/WideText.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/ParcelsQV.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/CoordGeomType.h"
#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/PointType.h"
#include "shared-library/model/Start.h"

#include <vector>

namespace {
constexpr unsigned kTextParcelInfo = 27971;
constexpr int kShiftToLocal = 1;
// Pieces a curve or spiral of the boundary is cut into for its outline.
constexpr int kCurveSamples = 8;

// The boundary as the map draws it, in its local coordinates: each element's start and, along a
// curve or spiral, points between; empty when an element's start is not known.
std::vector<plg::Point> outlineOf(CoordGeom& boundary, NDCModel& model) {
    // A straight element adds just its start, because the next element's start serves as its end
    // and the first point closes the shape. One unknown start gives up the whole outline instead
    // of leaving a gap in it; the caller then has fewer than 3 points and skips the fitting.
    std::vector<plg::Point> outline;
    ObjectCollection& list = boundary.GeomList();
    for (int i = 0; i < list.GetCount(); ++i) {
        auto* element = dynamic_cast<CoordGeomType*>(list.GetAt(i));
        if (!element) continue;
        Pnt start;
        if (!element->getStart()) return {};
        element->getStart()->getPnt(start);
        if (!defined(start.east) || !defined(start.north)) return {};
        outline.push_back(model.localPoint(start, kShiftToLocal));
        if (element->getType() == kLine) continue;
        const double length = element->getLength();
        // k runs from 1 to 7: point 0 is the start already added, and point 8 would be the next
        // element's start. A curve of length 80 gets points at 10, 20 and so on up to 70. A point
        // that cannot be computed is left out and the others stay.
        for (int k = 1; k < kCurveSamples; ++k) {
            Pnt along;
            if (element->getPntAtDistanceOffset(&along, length * k / kCurveSamples, 0))
                outline.push_back(model.localPoint(along, kShiftToLocal));
        }
    }
    return outline;
}
} // namespace

ParcelQV::ParcelQV(Object* parent) : Parcel(parent) {
    setType(kParcel);
}

// Defined here, where CoordGeomQV is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
ParcelQV::~ParcelQV() = default;

void ParcelQV::SetGeometry(CoordGeomQV* geometry) {
    // Ownership passes to the parcel, so the geometry must be allocated with new and have no other
    // owner. Null just drops the present one.
    geometry_.reset(geometry);
    if (geometry) geometry->setParent(this);
}

void ParcelQV::SetExtra(Object* extra) {
    extra_.reset(extra);
    if (extra) extra->setParent(this);
}

void ParcelQV::OnLoaded() {
    const Center* centre = getCenter();
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (getNDCkey() && centre && model && defined(centre->getEasting()) && defined(centre->getNorthing())) {
        const double z = defined(centre->getElevation()) ? centre->getElevation() : 0.0;
        // The label, its visibility and its fitting belong between this open and the close below,
        // so an early return must not be added in between.
        plg::OpenSegmentByKey(getNDCkey());
        // The parcel collection shows no text of its own; the label is the parcel's.
        plg::SetVisibility("text=on");
        const NDCModel::Key label =
            model->InsertText(centre->getEasting(), centre->getNorthing(), z,
                              pl::sys::ToCp1252(getName().GetString()).c_str(), kShiftToLocal);
        // A name larger on the map than its lot is left out rather than drawn over the lot's edges.
        if (geometry_) {
            const std::vector<plg::Point> outline = outlineOf(*geometry_, *model);
            if (label && outline.size() >= 3) plg::SetTextWithin(label, outline);
        }
        plg::CloseSegment();
    }
    // Runs even when the label was skipped for want of a key, a centre or a map model.
    setNDC();
}

void ParcelQV::getHUDInfo(CString& text) const {
    if (getParent()) getParent()->getHUDInfo(text);
    text += CString(CLoadStr(kTextParcelInfo)) + getName() + L"  " + getDesc() + L"\n";
}

void ParcelQV::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<Parcel");
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_OID()) writeText(stream, L"oID", getOID());
    if (hasValue_Area()) writeDouble(stream, L"area", getArea());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_DirClosure()) writeDouble(stream, L"dirClosure", getDirClosure());
    if (hasValue_DistClosure()) writeDouble(stream, L"distClosure", getDistClosure());
    if (hasValue_Owner()) writeText(stream, L"owner", getOwner());
    if (hasValue_ParcelType()) writeText(stream, L"parcelType", getParcelType());
    if (hasValue_SetbackFront()) writeDouble(stream, L"setbackFront", getSetbackFront());
    if (hasValue_SetbackRear()) writeDouble(stream, L"setbackRear", getSetbackRear());
    if (hasValue_SetbackSide()) writeDouble(stream, L"setbackSide", getSetbackSide());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    if (hasValue_TaxId()) writeText(stream, L"taxId", getTaxId());
    if (hasValue_Class()) writeInteger(stream, L"class", getClass());
    // The start tag ends here, so attributes belong above this line and child elements below it.
    // Unset attributes and absent children are left out.
    stream.write(L">");
    if (const Center* centre = getCenter()) centre->toXml(stream);
    if (geometry_) geometry_->toXml(stream);
    if (extra_) extra_->toXml(stream);
    stream.write(L"</Parcel>");
}

void ParcelsQV::OnLoaded() {
    // Once isLoadedNDC reports true, a further call does nothing.
    if (loadNDC() && !isLoadedNDC()) setNDC();
}

void ParcelsQV::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<Parcels");
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    parcels_.toXml(stream);
    Feature().toXml(stream);
    stream.write(L"</Parcels>");
}
