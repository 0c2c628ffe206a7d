#pragma once
// The cut and fill entries of a zone.
#include "shared-library/model/TypedPtrList.h"

class ZoneCutFill;

class ZoneCutFillCollection : public TypedPtrList<ZoneCutFill> {};
