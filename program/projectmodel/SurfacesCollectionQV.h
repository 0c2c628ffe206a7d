#pragma once
// The document's surface groups, by group name or the key of a surface file, and whether a
// surface file was loaded into it.
#include "program/projectmodel/KeyedCollectionQV.h"
#include "shared-library/model/Surfaces.h"

class SurfacesCollectionQV : public KeyedCollectionQV<Surfaces> {
public:
    using KeyedCollectionQV<Surfaces>::KeyedCollectionQV;
    int HasFileSurfaces() const { return loadedFromFile_; }
    void SetFileSurfaces(int loaded) { loadedFromFile_ = loaded; }

private:
    int loadedFromFile_ = 0;
};
