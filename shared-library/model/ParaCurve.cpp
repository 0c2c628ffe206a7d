/*
 * Reads, compares and writes a parabolic curve. The length is kept here; the description, the body
 * and the rest of the comparison come from VerticalElement.
 */
#include "shared-library/model/ParaCurve.h"

#include "shared-library/model/ElementAttributes.h"

namespace {
// Curves are drawn with their profile, not on their own.
constexpr int kVerticalCurveFlags = 0x80;
} // namespace

ParaCurve::ParaCurve(Object* parent) : VerticalElement(parent) {
    setType(kParaCurve);
    setLoadFlag(kVerticalCurveFlags);
}

bool ParaCurve::operator==(const ParaCurve& other) const {
    return sharedEquals(other) && lengthEquals(length_, other.length_);
}

void ParaCurve::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readText(L"desc", attrs, [this](const CString& v) { setDesc(v); });
    readDouble(L"length", attrs, [this](double v) { setLength(v); });
}

void ParaCurve::toXml(FStream& stream) const {
    stream.write(L"<ParaCurve");
    // Without a value the attribute is left out, so no placeholder number is written. It must come
    // before writeBody, while the start tag is still open.
    if (hasValue_Length()) ElementAttributes::writeDouble(stream, L"length", getLength());
    writeDesc(stream);
    writeBody(stream, L"ParaCurve");
}
