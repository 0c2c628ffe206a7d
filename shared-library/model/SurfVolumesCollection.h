#pragma once
// The volume groups of a surface list by name.
#include "shared-library/model/TypedPtrMap.h"

class SurfVolumes;

class SurfVolumesCollection : public TypedPtrMap<CString, SurfVolumes> {};
