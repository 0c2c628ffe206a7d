#pragma once
// The chains of a surface's source data, by chain name. They are written with the figures, so the
// collection writes nothing of its own.
#include "program/projectmodel/ChainQV.h"
#include "program/projectmodel/KeyedCollectionQV.h"

class ChainCollectionQV : public KeyedCollectionQV<ChainQV> {
public:
    explicit ChainCollectionQV(Object* parent = nullptr)
        : KeyedCollectionQV<ChainQV>(parent, kChainCollection) {}
    void toXml(FStream&) const override {}
};
