#pragma once
// A group of surfaces: those a LandXML file defines, or those of one surface-library file,
// whose triangulation the library keeps and of which the group knows only the names.
#include "program/projectmodel/KeyedCollectionQV.h"
#include "shared-library/model/Surface.h"
#include "shared-library/model/Surfaces.h"

class SurfaceQV;

class SurfaceCollectionQV : public KeyedCollectionQV<Surface> {
public:
    using KeyedCollectionQV<Surface>::KeyedCollectionQV;
};

class SurfacesQV : public Surfaces {
public:
    explicit SurfacesQV(Object* parent = nullptr) : Surfaces(parent), surfaces_(this) {}

    void toXml(FStream& stream) const override;
    SurfaceCollectionQV& GetSurfaces() { return surfaces_; }
    const SurfaceCollectionQV& GetSurfaces() const { return surfaces_; }
    void CreateGroupSegment(const CString& name);

    // Enters every surface of the library file ("." and "DOT" aside) with the display switches
    // (1 shows): 1, or 0 when the library cannot read the file (nothing changes then).
    int LoadSurfaceFile(const CString& path, int edges, int faces, int lines);
    const CString& GetFileName() const { return fileName_; }
    // Reads the group's surface file into the library again (after the library was cleared); 1
    // when read.
    int RereadSurfaceFile();

private:
    bool onlyBuiltByProgram() const;

    SurfaceCollectionQV surfaces_;
    CString fileName_;
};
