#pragma once
// The face lists of a surface definition by name.
#include "shared-library/model/TypedPtrMap.h"

class Faces;

class FacesCollection : public TypedPtrMap<CString, Faces> {};
