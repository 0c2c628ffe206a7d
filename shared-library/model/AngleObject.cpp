/*
 * Turns an angle into text with twelve decimals; the member toStream writes nothing while no value
 * is set, whereas toString formats the number regardless.
 */
#include "shared-library/model/AngleObject.h"

#include "shared-library/model/DoubleObject.h"
#include "shared-library/model/FStream.h"

CString AngleObject::toString() const {
    return DoubleObject::fixedText(value_, 12);
}

void AngleObject::toStream(FStream& stream) const {
    if (!isNothing()) streamOut(value_, stream);
}

void AngleObject::streamOut(double value, FStream& stream) {
    stream.write(DoubleObject::fixedText(value, 12).view());
}
