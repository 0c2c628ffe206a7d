#pragma once
// Writing the attributes of point elements: ` name="value"`, texts escaped, codes as their text.
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/StringObject.h"

namespace PointAttributeWriter {

// A stored staked point has no LandXML role text of its own.
inline constexpr int kStoredStakedRole = 8;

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

template <class E> void writeEnum(FStream& stream, const wchar_t* name, int value) {
    openAttribute(stream, name);
    E::streamOut(value, stream);
    stream.write(L"\"");
}

// Role 8 is written as "staked out" and so reads back as 3.
inline void writeRole(FStream& stream, int role) {
    writeEnum<EnumSurveyRoleType>(stream, L"role",
                                  role == kStoredStakedRole ? int(EnumSurveyRoleType::kStakedOut) : role);
}

} // namespace PointAttributeWriter
