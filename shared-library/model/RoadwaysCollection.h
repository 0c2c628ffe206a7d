#pragma once
// The document's road groups by name.
#include "shared-library/model/ObjectMap.h"

class Roadways;

class RoadwaysCollection : public ObjectMap<Roadways> {
public:
    using ObjectMap<Roadways>::ObjectMap;
};
