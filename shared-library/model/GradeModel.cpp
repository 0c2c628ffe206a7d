/*
 * Reads the start and end tags of a grading model and supplies the tag steps that grading surfaces
 * call as well.
 */
#include "shared-library/model/GradeModel.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"

GradeModel::GradeModel(Object* parent) : Object(parent) {
    setLoadFlag(kGradingFlags);
}

void GradeModel::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    // The name must be read first: the next step hands it to the new segment.
    readNameDescState(*this, attrs);
    CreateSegmentOnce(*this, getName());
}

void GradeModel::OnEndElement() {
    EndElement(*this);
}

void GradeModel::CreateSegmentOnce(Object& element, const CString& name) {
    if (element.loadNDC() && !element.isLoadedNDC()) element.CreateNDCSegment(name);
}

void GradeModel::EndElement(Object& element) {
    if (element.loadCache()) element.setCache();
    if (element.loadNDC()) element.setNDC();
}
