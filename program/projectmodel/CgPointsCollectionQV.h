#pragma once
// The document's point groups, by group name.
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/KeyedCollectionQV.h"

class CgPointsCollectionQV : public KeyedCollectionQV<CgPointsQV> {
public:
    using KeyedCollectionQV<CgPointsQV>::KeyedCollectionQV;
};
