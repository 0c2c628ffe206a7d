#pragma once
// The document's surface groups, by group name or the key of a surface file, and whether a
// surface file was loaded into it.
#include "program/projectmodel/KeyedCollectionQV.h"
#include "shared-library/model/Surfaces.h"

class SurfacesQV;

class SurfacesCollectionQV : public KeyedCollectionQV<Surfaces> {
public:
    using KeyedCollectionQV<Surfaces>::KeyedCollectionQV;
    int HasFileSurfaces() const { return loadedFromFile_; }
    void SetFileSurfaces(int loaded) { loadedFromFile_ = loaded; }
    // The group of the surface file under the key, made when missing, with the file's surfaces
    // entered; null (the group gone) when the library cannot read the file.
    SurfacesQV* AddSurfaceFile(const CString& path, const CString& key, int edges, int faces, int lines);
    // Deletes the surfaces of that source kind of the first group that has any, and that group.
    void RemoveFileSurfaces(int sourceKind);

private:
    int loadedFromFile_ = 0;
};
