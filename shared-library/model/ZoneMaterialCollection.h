#pragma once
// The material entries of a zone.
#include "shared-library/model/TypedPtrList.h"

class ZoneMaterial;

class ZoneMaterialCollection : public TypedPtrList<ZoneMaterial> {};
