#pragma once
// The project's LandXML background documents, in load order: their loading (with the check of the
// file's linear unit and of its alignments) and removal. Owns the documents.
#include "platform/framework/CString.h"

#include <memory>
#include <vector>

class AlignmentQV;
class CgPointsQV;
class LXDocQV;
class Surfaces;
class Units;

class CBackgroundManager {
public:
    CBackgroundManager();
    ~CBackgroundManager();
    CBackgroundManager(const CBackgroundManager&) = delete;
    CBackgroundManager& operator=(const CBackgroundManager&) = delete;

    // 1 and the new document, or 0 (nothing kept).
    int AddLandXML(const CString& path, LXDocQV** document);
    // 1 when the file was read into the document and accepted.
    int LoadLandXML(const CString& path, LXDocQV* document);
    // 1 to accept a file of these units, 0 to refuse it.
    int CheckUnits(const Units& units);

    int GetCount() const { return int(documents_.size()); }
    LXDocQV* GetLayer(int index) const;
    int RemoveLayer(int index);
    int RemoveLayer(LXDocQV* document);
    void RemoveAll();

    // The surface sets of the project's document, then those of each layer in layer order (each
    // document's in its collection's order); GetSurfaces gives the set and its key, null past the end.
    int GetSurfacesCount() const;
    Surfaces* GetSurfaces(int index, CString* key = nullptr) const;
    // The same over the layers' point groups (the project's own points are not among them).
    int GetPointGroupCount() const;
    CgPointsQV* GetPointGroup(int index) const;

    // The file of the document that holds the alignment, empty when none does.
    static CString DocumentFileOf(const AlignmentQV* alignment);

private:
    // The project's document (when asked for) and the layers, in order.
    std::vector<LXDocQV*> documents(bool withProject) const;

    std::vector<std::unique_ptr<LXDocQV>> documents_;
    int segmentCounter_ = 1;
};
