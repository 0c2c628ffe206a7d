#pragma once
// The cross-section structures of a zone, by a key of the zone's choosing.
#include "shared-library/model/TypedPtrMap.h"

class ZoneCrossSectStructureCollection : public TypedPtrMap<CString, Object> {};
