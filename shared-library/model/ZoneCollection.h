#pragma once
// The zones of a road template.
#include "shared-library/model/ObjectList.h"

class Zone;

class ZoneCollection : public ObjectList<Zone> {
public:
    using ObjectList<Zone>::ObjectList;
};
