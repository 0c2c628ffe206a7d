#pragma once
// The hinges of a road template.
#include "shared-library/model/ObjectList.h"

class ZoneHinge;

class ZoneHingeCollection : public ObjectList<ZoneHinge> {
public:
    using ObjectList<ZoneHinge>::ObjectList;
};
