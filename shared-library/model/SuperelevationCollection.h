#pragma once
// An alignment's superelevation entries.
#include "shared-library/model/ObjectList.h"

class SuperelevationCollection : public ObjectList<Object> {
public:
    using ObjectList<Object>::ObjectList;
};
