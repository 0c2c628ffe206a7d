#pragma once
// Writes one attribute of a start tag: a blank, the name, "=" and the quoted value.
#include "shared-library/model/DoubleObject.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/StringObject.h"

namespace AttributeWriter {

inline void open(FStream& stream, const wchar_t* name) {
    stream.write(L" ");
    stream.write(name);
    stream.write(L"=\"");
}

inline void text(FStream& stream, const wchar_t* name, const CString& value) {
    open(stream, name);
    StringObject::streamOut(value, stream);
    stream.write(L"\"");
}

inline void number(FStream& stream, const wchar_t* name, double value) {
    open(stream, name);
    DoubleObject::streamOut(value, stream);
    stream.write(L"\"");
}

template <class E> void enumeration(FStream& stream, const wchar_t* name, int code) {
    open(stream, name);
    E::streamOut(code, stream);
    stream.write(L"\"");
}

} // namespace AttributeWriter
