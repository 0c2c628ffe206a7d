#pragma once
// The document's alignment groups, by group name.
#include "program/projectmodel/Alignments.h"
#include "program/projectmodel/KeyedCollectionQV.h"

class AlignmentsCollectionQV : public KeyedCollectionQV<Alignments> {
public:
    explicit AlignmentsCollectionQV(Object* parent = nullptr)
        : KeyedCollectionQV<Alignments>(parent, kAlignmentsCollection) {}
};
