#pragma once
// Writing the attributes of point elements: the common attribute writer and the survey role.
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/Enumerations.h"

namespace PointAttributeWriter {

using AttributeWriter::openAttribute;
using AttributeWriter::writeEnum;
using AttributeWriter::writeText;

// A stored staked point has no LandXML role text of its own.
inline constexpr int kStoredStakedRole = 8;

// Role 8 is written as "staked out" and so reads back as 3.
inline void writeRole(FStream& stream, int role) {
    writeEnum<EnumSurveyRoleType>(stream, L"role",
                                  role == kStoredStakedRole ? int(EnumSurveyRoleType::kStakedOut) : role);
}

} // namespace PointAttributeWriter
