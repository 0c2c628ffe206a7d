#pragma once
// The document's parcel groups, by group name.
#include "program/projectmodel/KeyedCollectionQV.h"
#include "program/projectmodel/ParcelsQV.h"

class ParcelsCollectionQV : public KeyedCollectionQV<ParcelsQV> {
public:
    using KeyedCollectionQV<ParcelsQV>::KeyedCollectionQV;
};
