#pragma once
// The roadways of a road group by name; the group decides what of them is written.
#include "shared-library/model/TypedPtrMap.h"

class Roadway;

class RoadwayCollection : public TypedPtrMap<CString, Roadway> {};
