#pragma once
// Writes one attribute of a start tag: a blank, the name, "=" and the quoted value; texts
// escaped, numbers in the C locale, codes as their enumeration text.
#include "shared-library/model/AngleObject.h"
#include "shared-library/model/DoubleObject.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/IntegerObject.h"
#include "shared-library/model/StringObject.h"

namespace AttributeWriter {

inline void openAttribute(FStream& stream, const wchar_t* name) {
    stream.write(L" ");
    stream.write(name);
    stream.write(L"=\"");
}

inline void writeText(FStream& stream, const wchar_t* name, const CString& value) {
    openAttribute(stream, name);
    StringObject::streamOut(value, stream);
    stream.write(L"\"");
}

inline void writeDouble(FStream& stream, const wchar_t* name, double value) {
    openAttribute(stream, name);
    DoubleObject::streamOut(value, stream);
    stream.write(L"\"");
}

inline void writeAngle(FStream& stream, const wchar_t* name, double value) {
    openAttribute(stream, name);
    AngleObject::streamOut(value, stream);
    stream.write(L"\"");
}

inline void writeInteger(FStream& stream, const wchar_t* name, int value) {
    openAttribute(stream, name);
    IntegerObject::streamOut(value, stream);
    stream.write(L"\"");
}

template <class E> void writeEnum(FStream& stream, const wchar_t* name, int code) {
    openAttribute(stream, name);
    E::streamOut(code, stream);
    stream.write(L"\"");
}

} // namespace AttributeWriter
