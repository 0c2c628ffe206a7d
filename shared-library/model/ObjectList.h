#pragma once
// An owning element list that is itself an element under its owner.
#include "shared-library/model/TypedPtrList.h"

template <class T> class ObjectList : public Object, public TypedPtrList<T> {
public:
    explicit ObjectList(Object* parent = nullptr) : Object(parent) {}
    void toXml(FStream& stream) const override { TypedPtrList<T>::toXml(stream); }
};
