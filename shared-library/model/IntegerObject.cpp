/*
 * Turns an integer into decimal digits; toStream writes none for a value marked as nothing, while
 * toString does not look at the mark.
 */
#include "shared-library/model/IntegerObject.h"

#include "shared-library/model/FStream.h"

#include <charconv>
#include <string>
#include <string_view>

CString IntegerObject::toString() const {
    // The longest 32-bit value, -2147483648, takes 11 characters. to_chars adds no terminator, so
    // the end pointer bounds the text.
    char text[16];
    auto end = std::to_chars(text, text + sizeof text, value_).ptr;
    return CString(std::string(text, end));
}

void IntegerObject::toStream(FStream& stream) const {
    if (!isNothing()) streamOut(value_, stream);
}

// The digits go to the stream as they are: they are ASCII.
void IntegerObject::streamOut(int value, FStream& stream) {
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    stream.writeUtf8(std::string_view(text, size_t(end - text)));
}
