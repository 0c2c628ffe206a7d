/*
 * Fills a grading surface from its start tag and finishes it at the end tag through the shared
 * steps of GradeModel. The start point is a member, so setStart copies into it and does not take
 * over the caller's pointer.
 */
#include "shared-library/model/GradeSurface.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/GradeModel.h"

GradeSurface::GradeSurface(Object* parent) : Object(parent), start_(this) {
    setLoadFlag(GradeModel::kGradingFlags);
}

void GradeSurface::setStart(const Start* start) {
    // getStart hands out this very address, so a caller may pass the own point back; there is
    // nothing to copy then.
    if (!start || start == &start_) return;
    start_ = *start;
    // The owned point stays this surface's child whoever the source's owner was.
    start_.setParent(this);
}

void GradeSurface::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readNameDescState(*this, attrs);
    readText(L"alignmentRef", attrs, [this](const CString& v) { setAlignmentRef(v); });
    readText(L"stationAlignmentRef", attrs, [this](const CString& v) { setStationAlignmentRef(v); });
    readEnum<EnumZoneSurfaceType>(L"surfaceType", attrs, [this](int v) { setSurfaceType(v); });
    readText(L"surfaceRef", attrs, [this](const CString& v) { setSurfaceRef(v); });
    GradeModel::CreateSegmentOnce(*this, getName());
}

void GradeSurface::OnEndElement() {
    GradeModel::EndElement(*this);
}
