#pragma once
// The vertical elements of a profile (PVI, parabolic and circular curves).
#include "shared-library/model/ObjectList.h"

class PVIElementCollection : public ObjectList<Object> {
public:
    using ObjectList<Object>::ObjectList;
};
