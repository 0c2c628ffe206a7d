#include "shared-library/model/IntegerObject.h"

#include "shared-library/model/FStream.h"

#include <charconv>

CString IntegerObject::toString() const {
    char text[16];
    auto end = std::to_chars(text, text + sizeof text, value_).ptr;
    return CString(std::string(text, end));
}

void IntegerObject::toStream(FStream& stream) const {
    if (!isNothing()) streamOut(value_, stream);
}

void IntegerObject::streamOut(int value, FStream& stream) {
    stream.write(IntegerObject(value).toString().view());
}
