#pragma once
// One point of a HeXML block read from a LandXML file: its id, code and grid coordinates as the
// file wrote them. The background layer manager can import them as project points.
#include "platform/framework/CString.h"

class CHexPoint {
public:
    CHexPoint() = default;
    virtual ~CHexPoint() = default;

    CString uniqueId;
    CString code;
    CString n;
    CString e;
    CString hghthO;
    CString hghtE;
};
