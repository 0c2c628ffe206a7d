/*
 * Maps point ids to points and owns the points it holds. The entries stand in a list in the order
 * they were added, and a hash index gives an id's position there. Removing an entry blanks its
 * point and drops it from the index but leaves the slot, so other positions stay valid until
 * compact() closes the gaps. List and index must therefore change together.
 */
#include "program/projectmodel/CgPointCollectionQV.h"

#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/CgPoint.h"

#include <cstdint>

CgPointCollectionQV::~CgPointCollectionQV() {
    DeleteAll();
}

void CgPointCollectionQV::Reserve(std::size_t count) {
    index_.Reserve(count);
    order_.reserve(count);
}

std::size_t CgPointCollectionQV::find(const CString& id, std::size_t hash) const {
    // Different ids can share a hash, so the id text decides. Removed entries are not met, as they
    // have left the index.
    return index_.Find(hash, [&](std::size_t position) { return order_[position].id.Is(id); });
}

// A replaced point is returned undeleted and passes to the caller; the entry keeps its place in
// the order.
CgPoint* CgPointCollectionQV::SetAt(const CString& id, CgPoint* point) {
    const std::size_t hash = hashOf(id);
    const std::size_t found = find(id, hash);
    if (found == PointIdSlots::npos) {
        append(id, point, hash);
        return nullptr;
    }
    CgPoint* replaced = order_[found].point;
    order_[found].point = point;
    return replaced;
}

CgPoint* CgPointCollectionQV::TryAdd(const CString& id, CgPoint* point) {
    const std::size_t hash = hashOf(id);
    const std::size_t found = find(id, hash);
    // The id is taken: the existing point is returned and the new one stays with the caller. Null
    // means it was added.
    if (found != PointIdSlots::npos) return order_[found].point;
    append(id, point, hash);
    return nullptr;
}

void CgPointCollectionQV::append(const CString& id, CgPoint* point, std::size_t hash) {
    // The size before the push is the position the new entry will get, so the index comes first.
    index_.Insert(hash, order_.size());
    order_.push_back({CompactText(id), point});
}

CgPoint* CgPointCollectionQV::exact(const CString& id) const {
    const std::size_t found = find(id, hashOf(id));
    return found == PointIdSlots::npos ? nullptr : order_[found].point;
}

int CgPointCollectionQV::Lookup(const CString& id, CgPoint*& point, int mode) const {
    point = nullptr;
    if (mode == kExact) {
        point = exact(id);
    } else if (mode == kCaseFolded) {
        CString wanted = id;
        wanted.MakeLower();
        // The index hashes ids as written, so this mode walks the whole list; of several ids
        // differing in case, the earliest added wins.
        for (const Entry& entry : order_) {
            if (!entry.point) continue;
            CString key = entry.id.Get();
            key.MakeLower();
            if (key == wanted) {
                point = entry.point;
                break;
            }
        }
    } else {
        CQVBaseApp* app = CQVBaseApp::Current();
        const bool folded = app && app->GetAlphaNumericID() && !app->GetAlphaNumericCaseSens();
        // The exact id has precedence, then all upper, then all lower case. A stored "Ab1" is not
        // found by "ab1" here, but is with kCaseFolded.
        point = exact(id);
        if (!point && folded) {
            CString upper = id;
            upper.MakeUpper();
            point = exact(upper);
            if (!point) {
                CString lower = id;
                lower.MakeLower();
                point = exact(lower);
            }
        }
    }
    return point ? 1 : 0;
}

int CgPointCollectionQV::Rekey(const CString& oldId, const CString& newId) {
    CgPoint* point = exact(oldId);
    if (!point) return 0;
    // Must come before the next test, which would find the point itself and refuse.
    if (oldId == newId) return 1;
    if (exact(newId)) return 0;
    // The point survives the removal and is added anew, so it moves to the end of the order.
    RemoveKey(oldId);
    SetAt(newId, point);
    return 1;
}

int CgPointCollectionQV::RemoveKey(const CString& id) {
    const std::size_t hash = hashOf(id);
    const std::size_t found = find(id, hash);
    if (found == PointIdSlots::npos) return 0;
    // The point is not deleted; whoever removes the key must still hold it. Null marks the slot as
    // removed.
    order_[found].point = nullptr;
    index_.Erase(hash, [found](std::size_t position) { return position == found; });
    // Compacting waits for over 64 gaps that are also more than half the list: with 200 entries at
    // the 101st removal, with 100 at the 65th.
    if (++removed_ > 64 && removed_ > order_.size() / 2) compact();
    return 1;
}

// The index keeps each id's hash: its entries are only given their new positions.
void CgPointCollectionQV::compact() {
    std::vector<Entry> kept;
    kept.reserve(index_.Size());
    std::vector<std::uint32_t> movedTo(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (!order_[i].point) continue;
        // With the middle one of three entries removed, the last moves from 2 to 1. Removed slots
        // keep 0, which the index does not ask for.
        movedTo[i] = std::uint32_t(kept.size());
        kept.push_back(std::move(order_[i]));
    }
    order_ = std::move(kept);
    index_.Renumber([&](std::size_t position) { return movedTo[position]; });
    removed_ = 0;
}

void CgPointCollectionQV::DeleteAll() {
    // Removed slots hold null, which delete ignores. A point must not be held under two ids, or it
    // would be deleted twice.
    for (Entry& entry : order_)
        delete entry.point;
    order_.clear();
    index_.Clear();
    removed_ = 0;
}
