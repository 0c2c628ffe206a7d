#include "shared-library/model/DXFObject.h"

DXFObject::DXFObject(Object* parent) : Object(parent) {
    setType(kDXFObject);
    setLoadFlag(int(loadAny() | kVisible));
}
