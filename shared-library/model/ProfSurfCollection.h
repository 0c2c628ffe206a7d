#pragma once
// A profile's surfaces by name.
#include "shared-library/model/ObjectMap.h"

class ProfSurf;

class ProfSurfCollection : public ObjectMap<ProfSurf> {
public:
    using ObjectMap<ProfSurf>::ObjectMap;
};
