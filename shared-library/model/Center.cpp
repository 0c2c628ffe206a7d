#include "shared-library/model/Center.h"

Center::Center(Object* parent) : PointType(parent) {
    setType(kCenter);
}

void Center::toXml(FStream& stream) const {
    writeElement(stream, L"Center");
}
