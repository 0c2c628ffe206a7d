#pragma once
// One field descriptor of a shapefile's attribute table.
#include "platform/framework/CString.h"

#include <cstdint>

class CShapeDBFRecordInfo {
public:
    virtual ~CShapeDBFRecordInfo() = default;

    CString name;
    CString type; // one character
    std::uint8_t length = 0;
};
