#pragma once
// The width entries of a zone.
#include "shared-library/model/TypedPtrList.h"

class ZoneWidth;

class ZoneWidthCollection : public TypedPtrList<ZoneWidth> {};
