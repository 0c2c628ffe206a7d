/*
 * Reads, writes and compares a vertical curve whose two lengths may each be missing. The point
 * text and description come from VerticalElement: toXml writes only its own lengths and leaves the
 * rest of the element to the base helpers.
 */
#include "shared-library/model/UnsymParaCurve.h"

#include "shared-library/model/ElementAttributes.h"

namespace {
constexpr int kVerticalCurveFlags = 0x80;
} // namespace

UnsymParaCurve::UnsymParaCurve(Object* parent) : VerticalElement(parent) {
    setType(kUnsymParaCurve);
    setLoadFlag(kVerticalCurveFlags);
}

// A missing length equals only another missing one, since lengthEquals compares the has-value
// flags before the values.
bool UnsymParaCurve::operator==(const UnsymParaCurve& other) const {
    return sharedEquals(other) && lengthEquals(lengthIn_, other.lengthIn_) &&
           lengthEquals(lengthOut_, other.lengthOut_);
}

void UnsymParaCurve::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readText(L"desc", attrs, [this](const CString& v) { setDesc(v); });
    readDouble(L"lengthIn", attrs, [this](double v) { setLengthIn(v); });
    readDouble(L"lengthOut", attrs, [this](double v) { setLengthOut(v); });
}

void UnsymParaCurve::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<UnsymParaCurve");
    if (hasValue_LengthIn()) writeDouble(stream, L"lengthIn", getLengthIn());
    if (hasValue_LengthOut()) writeDouble(stream, L"lengthOut", getLengthOut());
    // Must come before writeBody, which closes the start tag and so ends the room for attributes.
    writeDesc(stream);
    writeBody(stream, L"UnsymParaCurve");
}
