#include "shared-library/model/PntList2D.h"

#include "shared-library/model/DoubleObject.h"
#include "shared-library/model/FStream.h"

#include <cwchar>

namespace {

// No number needs more; a longer piece is not one.
constexpr size_t kMaxToken = 63;
// The list takes part in the graphics and starts as constructed, not shown.
constexpr int kPntList2DFlags = 0x5;

bool isXmlSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

} // namespace

PntList2D::PntList2D(Object* parent) : Object(parent) {
    setType(kPntList2D);
    setLoadFlag(kPntList2DFlags);
}

void PntList2D::toXml(FStream& stream) const {
    stream.write(L"<PntList2D>");
    const auto& values = values_.values();
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) stream.write(L" ");
        DoubleObject::streamOut(values[i], stream);
    }
    stream.write(L"</PntList2D>");
}

void PntList2D::OnEndElement(const wchar_t* text) {
    if (!text) return;
    const wchar_t* p = text;
    while (*p) {
        while (*p && isXmlSpace(*p))
            ++p;
        const wchar_t* start = p;
        while (*p && !isXmlSpace(*p))
            ++p;
        const size_t length = size_t(p - start);
        if (length == 0 || length > kMaxToken) continue;
        wchar_t token[kMaxToken + 1];
        std::wmemcpy(token, start, length);
        token[length] = L'\0';
        double value = 0.0;
        if (std::swscanf(token, L"%lf", &value) == 1) values_.Add(value);
    }
}

void PntList2D::Sort() {
    // An insertion sort on whole pairs: stable, and it only asks "greater than", so a value that
    // is not a number cannot upset it.
    auto& values = values_.values();
    const size_t pairs = values.size() / 2;
    for (size_t k = 1; k < pairs; ++k) {
        const double x = values[2 * k], y = values[2 * k + 1];
        size_t j = k;
        for (; j > 0 && values[2 * (j - 1)] > x; --j) {
            values[2 * j] = values[2 * (j - 1)];
            values[2 * j + 1] = values[2 * (j - 1) + 1];
        }
        values[2 * j] = x;
        values[2 * j + 1] = y;
    }
}
