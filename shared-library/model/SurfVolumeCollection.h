#pragma once
// The surface volumes of a volume group by name.
#include "shared-library/model/TypedPtrMap.h"

class SurfVolume;

class SurfVolumeCollection : public TypedPtrMap<CString, SurfVolume> {};
