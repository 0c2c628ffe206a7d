#pragma once
// The vertical alignments of a profile, by name.
#include "program/projectmodel/KeyedCollectionQV.h"
#include "program/projectmodel/ProfAlignQV.h"

class ProfAlignCollectionQV : public KeyedCollectionQV<ProfAlignQV> {
public:
    using KeyedCollectionQV<ProfAlignQV>::KeyedCollectionQV;
};
