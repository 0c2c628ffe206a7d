#pragma once
// Reading and writing the attributes of the design elements: numbers are set only when their
// text scans as one "%lf" field, enumerations only when the text is in the table (case counts).
#include "shared-library/model/AttributeScan.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/Object.h"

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

// As readDouble, but infinite and not-a-number texts are refused, for elements whose geometry is
// computed from the value.
template <class Setter> void readFiniteDouble(const wchar_t* name, const wchar_t* const* attrs, Setter set) {
    CString text;
    double value = 0.0;
    if (Object::xmlGetAttr(text, name, attrs) && ::scanDouble(text, &value)) set(value);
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

// The name, description and state that most elements carry.
template <class Element> void readNameDescState(Element& element, const wchar_t* const* attrs) {
    readText(L"name", attrs, [&](const CString& text) { element.setName(text); });
    readText(L"desc", attrs, [&](const CString& text) { element.setDesc(text); });
    readEnum<EnumStateType>(L"state", attrs, [&](int state) { element.setState(state); });
}

using AttributeWriter::writeDouble;
using AttributeWriter::writeEnum;
using AttributeWriter::writeInteger;
using AttributeWriter::writeText;

} // namespace ElementAttributes
