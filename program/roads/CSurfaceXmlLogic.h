#pragma once
// Keeping a LandXML surface's own triangles: the surface's points are paired with the points the
// surface library triangulated, the library's triangle edges are collected from its neighbour
// lists, and every edge of the surface's faces that the library lacks is listed, to be handed back
// to the library as a two-point breakline. Lives for one surface build.
//
// The library's edges are gathered as pairs of library indices and sorted, and each face's ids are
// turned into library indices once for its three sides, so that a surface of a million triangles
// looks a side up in small arrays rather than a large index; the few lines added are found by both
// end ids together, hashed.
#include "platform/system/HugePages.h"
#include "program/projectmodel/SurfaceQV.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class CProgressWnd;
class Definition;

// One point: its LandXML id (for a library point, its index there), the library's index of the
// same point (-1 until matched), easting x, northing y and elevation z in project units.
class CPointDouble {
public:
    CPointDouble(int id, int libraryIndex, double x, double y, double z)
        : id(id), libraryIndex(libraryIndex), x(x), y(y), z(z) {}
    virtual ~CPointDouble() = default;
    // Order by x, then y, then z, compared exactly.
    static bool Less(const CPointDouble* a, const CPointDouble* b);

    int id;
    int libraryIndex;
    double x, y, z;
};

// One edge between two points it does not own, the smaller id first.
class CLinePtr {
public:
    CLinePtr(const CPointDouble* first, const CPointDouble* second) : first(first), second(second) {}
    virtual ~CLinePtr() = default;
    // True when the ends' ids are (a, b) or (b, a).
    bool Connects(int a, int b) const;

    const CPointDouble* first;
    const CPointDouble* second;
};

class CLinePtrCollection {
public:
    virtual ~CLinePtrCollection() = default;

    // Appends a line between the two, the first with the smaller id.
    void AddLine(const CPointDouble* first, const CPointDouble* second);
    bool HasLine(int a, int b) const;
    int GetCount() const { return int(lines_.size()); }
    const CLinePtr* GetAt(int position) const;

private:
    // The two ids, the smaller in the high half; kEmpty, whose high half is above its low half, is
    // no line's.
    static std::uint64_t pairOf(int a, int b);
    static constexpr std::uint64_t kEmpty = 0x7FFF'FFFF'8000'0000u;
    // The slot holding the pair, or the empty slot where it would go.
    std::size_t slotOf(std::uint64_t pair) const;
    void growTo(int bits);

    // Lines stay where they were made, in blocks rather than one allocation each: a surface has
    // millions.
    std::deque<CLinePtr> lines_;
    // Open addressing with linear probing over a power of two of slots, at most half of them used.
    pl::sys::HugePageVector<std::uint64_t> index_;
    int indexBits_ = 0;
};

// The library's triangle sides, each between two places (library indices) once: the higher places
// of each lower place's sides lie together and sorted, so that a side is found by one short scan
// of a small array, read at once, rather than a read of a large index.
class CTinSides {
public:
    // A side's pair: the smaller place in the high half.
    static std::uint64_t PairOf(int a, int b);
    // Takes the sides of the pairs, repeats allowed, every place from 0 to places - 1; the pairs
    // are left sorted by their lower place.
    void Assign(pl::sys::HugePageVector<std::uint64_t>& pairs, int places);
    bool Has(int a, int b) const;
    // Starts reading where the side would be, for a look-up soon after.
    void Prefetch(int a, int b) const;
    int GetCount() const { return int(count_); }

private:
    // A lower place's higher places, sorted: up to kSlots inline, so that a look-up reads the one
    // place its prefetch started, within one cache line; more are in crowded_, from slot[0] on.
    struct alignas(32) Run {
        static constexpr std::uint32_t kSlots = 7;
        std::uint32_t count = 0;
        std::uint32_t slot[kSlots] = {};
    };
    pl::sys::HugePageVector<Run> runs_;
    std::vector<std::uint32_t> crowded_;
    std::size_t count_ = 0;
};

class CSurfaceXmlLogic {
public:
    CSurfaceXmlLogic();
    virtual ~CSurfaceXmlLogic();

    // Before MatchPoints only: the points are then referred to where they lie.
    void AddPoint(int id, double x, double y, double z);
    // Pairs the library's n points (easting x, northing y, elevation z) with the own points by
    // their sorted order; false (nothing matched) when n is not the number of own points.
    bool MatchPoints(int n, const double* x, const double* y, const double* z);
    // The library's triangle edges from its neighbour lists (see qsGetNeighboursCurrentSurface);
    // an entry outside 0 to n - 1 (the gap marker among them) makes no triangle. False when the
    // user cancelled.
    bool BuildTinEdges(int n, const std::vector<int>& neighbours, const std::vector<int>& ends,
                       CProgressWnd& progress);
    // Adds the face edges of the definition's first face list that neither the library's edges nor
    // the lines added so far hold; returns how many were added, 0 when the user cancelled. A face
    // naming an id without a point is left out and counted (SkippedFaces).
    int FindMissingEdges(const Definition& definition, CProgressWnd& progress);

    const CPointDouble* GetPointByLibraryIndex(int index) const;
    const CPointDouble* GetPointById(int id) const;
    const CLinePtr* GetAddedLine(int position) const { return added_.GetAt(position); }
    int GetAddedCount() const { return added_.GetCount(); }
    // The library's sides found by BuildTinEdges, and whether one joins the points of ids a and b.
    int GetTinSideCount() const { return tin_.GetCount(); }
    bool HasTinSide(int a, int b) const;
    int SkippedFaces() const { return skippedFaces_; }

private:
    // The slot of byId_ holding the id, or the empty slot where it would go.
    std::size_t idSlotOf(int id) const;
    void prefetchId(int id) const;
    // The library index of the point of the id, -1 for none.
    int placeOf(int id) const;
    // The place that stands for library index l in the sides: the place of its point's id.
    int sidePlace(int l) const { return idPlaces_.empty() ? l : idPlaces_[std::size_t(l)]; }

    // In the order added; none is added once they are matched, so their places stay.
    std::vector<CPointDouble> points_;
    // Open addressing with linear probing over a power of two of slots, at most half of them used,
    // each an id beside its point's library index (-1 empty): the faces look up three ids each.
    struct IdSlot {
        int id;
        int place;
    };
    pl::sys::HugePageVector<IdSlot> byId_;
    int idBits_ = 0;
    // By library index (0 to n - 1), none where none was matched.
    std::vector<const CPointDouble*> byLibraryIndex_;
    // Empty while every id is one point's; else by library index, the place of the point that
    // stands for the same id, so that sides join ids as the faces name them.
    std::vector<int> idPlaces_;
    CTinSides tin_;
    CLinePtrCollection added_;
    int skippedFaces_ = 0;
};

// Installed as the surfaces' face keeping: one logic per surface build.
class CSurfaceXmlServices : public CSurfaceServices {
public:
    void KeepFacesStart() override;
    void KeepFacesPoint(int id, double e, double n, double z) override;
    int KeepFacesSides(const Definition& definition, const LibraryTriangulation& tin,
                       std::vector<SurfaceSide>& sides, CProgressWnd& progress) override;

private:
    std::unique_ptr<CSurfaceXmlLogic> logic_;
};
