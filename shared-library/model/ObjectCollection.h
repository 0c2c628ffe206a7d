#pragma once
// The generic owning list of elements: the horizontal geometry of a coordinate geometry list.
#include "shared-library/model/TypedPtrList.h"

class ObjectCollection : public TypedPtrList<Object> {
public:
    virtual void toXml(FStream& stream) const { TypedPtrList<Object>::toXml(stream); }
};
