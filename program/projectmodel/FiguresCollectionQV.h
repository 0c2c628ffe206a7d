#pragma once
// The document's figures collection: it writes every figure of the project as the source data of
// one surface, so that other programs see the linework as breaklines.
#include "shared-library/model/FiguresCollection.h"

class FiguresCollectionQV : public FiguresCollection {
public:
    using FiguresCollection::FiguresCollection;
    void toXml(FStream& stream) const override;
};
