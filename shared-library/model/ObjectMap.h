#pragma once
// An owning map of elements by name that is itself an element under its owner.
#include "shared-library/model/TypedPtrMap.h"

template <class T> class ObjectMap : public Object, public TypedPtrMap<CString, T> {
public:
    explicit ObjectMap(Object* parent = nullptr) : Object(parent) {}
    void toXml(FStream& stream) const override { TypedPtrMap<CString, T>::toXml(stream); }
};
