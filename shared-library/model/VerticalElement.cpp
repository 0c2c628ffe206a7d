/*
 * Turns the element text into station and elevation, and supplies the comparing and writing steps
 * that derived elements build their own operators and toXml from.
 */
#include "shared-library/model/VerticalElement.h"

#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/ElementAttributes.h"

#include <cwchar>

void VerticalElement::OnEndElement(const wchar_t* text) {
    double station = 0.0, elevation = 0.0;
    // Both numbers are parsed into locals first, so "100.5" alone, giving one conversion, leaves
    // the old point whole, while "100.5 20.25" sets both.
    if (!text || std::swscanf(text, L"%lf %lf", &station, &elevation) != 2) return;
    setStation(station);
    setElevation(elevation);
}

bool VerticalElement::sharedEquals(const VerticalElement& other) const {
    return DoubleCollection::operator==(other) && desc_.has == other.desc_.has &&
           desc_.value == other.desc_.value;
}

bool VerticalElement::lengthEquals(const FlaggedAttribute<double>& a,
                                   const FlaggedAttribute<double>& b) const {
    return a.has == b.has && dblsWithinTolerance(&a.value, &b.value, GetLinearTol());
}

void VerticalElement::writeDesc(FStream& stream) const {
    if (hasValue_Desc()) ElementAttributes::writeText(stream, L"desc", getDesc());
}

// The caller must already have written "<" with the same elementName and its attributes.
void VerticalElement::writeBody(FStream& stream, const wchar_t* elementName) const {
    stream.write(L">");
    toStream(stream);
    stream.write(L"</");
    stream.write(elementName);
    stream.write(L">");
}
