#pragma once
// Reading and writing the attributes of the design elements: numbers are set only when their
// text scans as one "%lf" field, enumerations only when the text is in the table (case counts).
#include "shared-library/model/DoubleObject.h"
#include "shared-library/model/IntegerObject.h"
#include "shared-library/model/Object.h"
#include "shared-library/model/PointAttributeWriter.h"

#include <cwchar>

namespace ElementAttributes {

// 1 and the number when the text starts with one (after blanks), else 0 and value unchanged.
inline int scanDouble(const CString& text, double& value) {
    double read = 0.0;
    if (std::swscanf(text.GetString(), L"%lf", &read) != 1) return 0;
    value = read;
    return 1;
}

template <class Setter> void readDouble(const wchar_t* name, const wchar_t* const* attrs, Setter set) {
    CString text;
    double value = 0.0;
    if (Object::xmlGetAttr(text, name, attrs) && scanDouble(text, value)) set(value);
}

template <class E, class Setter> void readEnum(const wchar_t* name, const wchar_t* const* attrs, Setter set) {
    CString text;
    if (!Object::xmlGetAttr(text, name, attrs)) return;
    if (const int code = E::parseString(text); code >= 0) set(code);
}

template <class Setter> void readText(const wchar_t* name, const wchar_t* const* attrs, Setter set) {
    CString text;
    if (Object::xmlGetAttr(text, name, attrs)) set(text);
}

inline void writeDouble(FStream& stream, const wchar_t* name, double value) {
    PointAttributeWriter::openAttribute(stream, name);
    DoubleObject::streamOut(value, stream);
    stream.write(L"\"");
}

inline void writeInteger(FStream& stream, const wchar_t* name, int value) {
    PointAttributeWriter::openAttribute(stream, name);
    IntegerObject::streamOut(value, stream);
    stream.write(L"\"");
}

using PointAttributeWriter::writeEnum;
using PointAttributeWriter::writeText;

} // namespace ElementAttributes
