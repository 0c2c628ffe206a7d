/*
 * Sets up a cross section and fills its stored values from the attributes of its XML element. Each
 * value goes through its setter, and the graphics segment is opened last because its name comes
 * from the station just read.
 */
#include "shared-library/model/CrossSect.h"

#include "shared-library/model/ElementAttributes.h"

namespace {
// A new section is neither shown nor loaded into the graphics until its owner says so.
constexpr int kCrossSectFlags = 0x4;
} // namespace

CrossSect::CrossSect(Object* parent) : Object(parent) {
    setType(kCrossSect);
    setLoadFlag(kCrossSectFlags);
}

void CrossSect::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readText(L"name", attrs, [this](const CString& v) { setName(v); });
    readText(L"desc", attrs, [this](const CString& v) { setDesc(v); });
    readDouble(L"sta", attrs, [this](double v) { setSta(v); });
    readDouble(L"angleSkew", attrs, [this](double v) { setAngleSkew(v); });
    readDouble(L"areaCut", attrs, [this](double v) { setAreaCut(v); });
    readDouble(L"areaFill", attrs, [this](double v) { setAreaFill(v); });
    readDouble(L"centroidCut", attrs, [this](double v) { setCentroidCut(v); });
    readDouble(L"centroidFill", attrs, [this](double v) { setCentroidFill(v); });
    readDouble(L"volumeCut", attrs, [this](double v) { setVolumeCut(v); });
    readDouble(L"volumeFill", attrs, [this](double v) { setVolumeFill(v); });
    // Sections are labelled by station with six decimals, so 125.5 should read 125.500000; a
    // section that already has a segment key keeps its segment.
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(DoubleObject::fixedText(getSta(), 6));
}
