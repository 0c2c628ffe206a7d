#include "shared-library/model/DoubleObject.h"

#include "shared-library/model/FStream.h"

#include <charconv>

CString DoubleObject::fixedText(double value, int decimals) {
    // Room for the largest double in fixed notation.
    char text[400];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return CString();
    return CString(std::string(text, result.ptr));
}

void DoubleObject::toStream(FStream& stream) const {
    if (!isNothing()) streamOut(value_, stream);
}

void DoubleObject::streamOut(double value, FStream& stream) {
    stream.write(fixedText(value, 8).view());
}
