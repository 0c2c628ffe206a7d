/*
 * Writes a point through PointType's shared element writer, under the tag PI.
 */
#include "shared-library/model/POI.h"

POI::POI(Object* parent) : PointType(parent) {}

void POI::toXml(FStream& stream) const {
    writeElement(stream, L"PI");
}
