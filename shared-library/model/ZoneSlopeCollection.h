#pragma once
// The slope entries of a zone.
#include "shared-library/model/TypedPtrList.h"

class ZoneSlope;

class ZoneSlopeCollection : public TypedPtrList<ZoneSlope> {};
