/*
 * Gives the point its end type and its element name.
 */
#include "shared-library/model/End.h"

End::End(Object* parent) : PointType(parent) {
    setType(kEnd);
}

void End::toXml(FStream& stream) const {
    writeElement(stream, L"End");
}
