#pragma once
// The id map of a point group: point id to the point, owning its points. A hash index sized to
// the table, kept in insertion order, since the "first point met" rules of the coordinate search,
// the labels and the LandXML writer must not depend on hashing.
#include "platform/framework/CString.h"
#include "program/projectmodel/PointIdSlots.h"
#include "shared-library/model/CompactText.h"

#include <cstddef>
#include <vector>

class CgPoint;

class CgPointCollectionQV {
public:
    // Lookup modes: exact key, a case-folded walk, or by the alphanumeric-id settings.
    enum { kByIdSettings = 0, kExact = 1, kCaseFolded = 2 };

    CgPointCollectionQV() = default;
    CgPointCollectionQV(const CgPointCollectionQV&) = delete;
    CgPointCollectionQV& operator=(const CgPointCollectionQV&) = delete;
    // Deletes every point it holds.
    ~CgPointCollectionQV();

    void Reserve(std::size_t count);
    // Enters the point under the id; the point an entry of that id held is handed back, not
    // deleted (null when there was none).
    CgPoint* SetAt(const CString& id, CgPoint* point);
    // Enters the point under the id when no entry holds the id: null then, else the point held
    // (the new one is not entered). One search where Lookup and SetAt take two.
    CgPoint* TryAdd(const CString& id, CgPoint* point);
    // Mode 1 the exact id; mode 2 the first id equal without regard to case; otherwise the exact
    // id and, with alphanumeric ids that ignore case, its upper and then its lower case.
    int Lookup(const CString& id, CgPoint*& point, int mode) const;
    // Moves the point to the new id, the old entry first: 1, or 0 when the old id is absent or
    // the new one is held by another point.
    int Rekey(const CString& oldId, const CString& newId);
    // Takes the entry out; the caller keeps the point.
    int RemoveKey(const CString& id);
    // Deletes every point and empties the map.
    void DeleteAll();

    std::size_t GetCount() const { return index_.Size(); }
    bool IsEmpty() const { return index_.Size() == 0; }
    // Points in insertion order; removed entries are skipped.
    template <typename F> void ForEach(F&& visit) const {
        for (const Entry& entry : order_)
            if (entry.point) visit(entry.id.Get(), entry.point);
    }

private:
    struct Entry {
        CompactText id; // a short id without an allocation of its own
        CgPoint* point;
    };

    static std::size_t hashOf(const CString& id) { return std::hash<CString>()(id); }
    // The id's position in the order, PointIdSlots::npos when absent.
    std::size_t find(const CString& id, std::size_t hash) const;
    CgPoint* exact(const CString& id) const;
    void append(const CString& id, CgPoint* point, std::size_t hash);
    void compact();

    PointIdSlots index_;
    std::vector<Entry> order_;
    std::size_t removed_ = 0;
};
