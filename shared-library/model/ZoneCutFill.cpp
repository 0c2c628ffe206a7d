/*
 * Adds a cut and a fill slope to the station range of ZoneEntry, whose helpers handle the range
 * part of comparing, reading and writing.
 */
#include "shared-library/model/ZoneCutFill.h"

#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/ElementAttributes.h"

// The same tolerance is passed on to rangeEquals, so stations and slopes are judged alike.
bool ZoneCutFill::operator==(const ZoneCutFill& other) const {
    const double t = GetLinearTol();
    return rangeEquals(other, t) && dblsWithinTolerance(&cutSlope_, &other.cutSlope_, t) &&
           dblsWithinTolerance(&fillSlope_, &other.fillSlope_, t);
}

void ZoneCutFill::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readRange(attrs);
    readDouble(L"cutSlope", attrs, [this](double v) { setCutSlope(v); });
    readDouble(L"fillSlope", attrs, [this](double v) { setFillSlope(v); });
}

void ZoneCutFill::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<ZoneCutFill");
    // Range attributes go inside the still open start tag, which the last write closes together
    // with the element, as there are no children.
    writeRange(stream);
    if (hasValue_CutSlope()) writeDouble(stream, L"cutSlope", getCutSlope());
    if (hasValue_FillSlope()) writeDouble(stream, L"fillSlope", getFillSlope());
    stream.write(L"></ZoneCutFill>");
}
