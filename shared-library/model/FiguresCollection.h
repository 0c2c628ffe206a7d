#pragma once
// The document's figures by a key of the document's choosing. The library writes none of them:
// the main program's own collection supplies the writing.
#include "shared-library/model/ObjectMap.h"

class FiguresCollection : public ObjectMap<Object> {
public:
    explicit FiguresCollection(Object* parent = nullptr) : ObjectMap<Object>(parent) {
        setType(kFiguresCollection);
    }
    void toXml(FStream& stream) const override {}
};
