#pragma once
// The offset and elevation lists of a section or profile surface.
#include "shared-library/model/TypedPtrList.h"

class PntList2D;

class PntList2DCollection : public TypedPtrList<PntList2D> {};
