#pragma once
// The faces of a face list; the face list decides what of them is written.
#include "shared-library/model/TypedPtrList.h"

class LXF;

class FCollection : public TypedPtrList<LXF> {};
