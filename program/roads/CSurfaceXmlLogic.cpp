#include "program/roads/CSurfaceXmlLogic.h"

#include "platform/kits/CProgressWnd.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/Faces.h"

#include <algorithm>
#include <array>

namespace {

// How many neighbours ahead of the triangle at hand their points are fetched, and how many ahead
// the index slots of their sides.
constexpr std::size_t kReadAhead = 16;
constexpr std::size_t kLinesAhead = 6;
// How many faces are read ahead of the one at hand.
constexpr std::size_t kFaceBatch = 16;

// A point's coordinates and its place among the points, sorted without the point itself.
struct SortedPoint {
    double x, y, z;
    int index;
    bool operator<(const SortedPoint& other) const {
        if (x != other.x) return x < other.x;
        if (y != other.y) return y < other.y;
        return z < other.z;
    }
};

std::size_t hashOf(std::uint64_t key, int bits) {
    return std::size_t((key * 0x9E37'79B9'7F4A'7C15u) >> (64 - bits));
}

} // namespace

bool CPointDouble::Less(const CPointDouble* a, const CPointDouble* b) {
    if (a->x != b->x) return a->x < b->x;
    if (a->y != b->y) return a->y < b->y;
    return a->z < b->z;
}

bool CLinePtr::Connects(int a, int b) const {
    return (first->id == a && second->id == b) || (first->id == b && second->id == a);
}

std::uint64_t CLinePtrCollection::pairOf(int a, int b) {
    if (b < a) std::swap(a, b);
    return std::uint64_t(std::uint32_t(a)) << 32 | std::uint32_t(b);
}

std::size_t CLinePtrCollection::homeOf(std::uint64_t pair) const {
    return hashOf(pair, indexBits_);
}

std::size_t CLinePtrCollection::slotOf(std::uint64_t pair) const {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = homeOf(pair);
    while (index_[slot] != pair && index_[slot] != kEmpty)
        slot = (slot + 1) & mask;
    return slot;
}

void CLinePtrCollection::growTo(int bits) {
    const pl::sys::HugePageVector<std::uint64_t> held = std::move(index_);
    indexBits_ = bits;
    index_.assign(std::size_t(1) << indexBits_, kEmpty);
    for (const std::uint64_t pair : held)
        if (pair != kEmpty) index_[slotOf(pair)] = pair;
}

void CLinePtrCollection::Reserve(std::size_t lines) {
    int bits = std::max(indexBits_, 10);
    while ((std::size_t(1) << bits) < 2 * lines)
        ++bits;
    if (bits != indexBits_) growTo(bits);
}

void CLinePtrCollection::AddLine(const CPointDouble* first, const CPointDouble* second) {
    lines_.emplace_back(first, second);
    if (2 * lines_.size() > index_.size()) growTo(std::max(indexBits_ + 1, 10));
    const std::uint64_t pair = pairOf(first->id, second->id);
    index_[slotOf(pair)] = pair;
}

void CLinePtrCollection::addSide(const Corner& a, const Corner& b) {
    if (!a.point || !b.point || HasLine(a.id, b.id)) return;
    if (b.id < a.id)
        AddLine(b.point, a.point);
    else
        AddLine(a.point, b.point);
}

void CLinePtrCollection::AddTriangle(const Corner& a, const Corner& b, const Corner& c) {
    addSide(a, b);
    addSide(b, c);
    addSide(c, a);
}

void CLinePtrCollection::AddTriangle(const CPointDouble* a, const CPointDouble* b, const CPointDouble* c) {
    const auto corner = [](const CPointDouble* p) { return Corner{p, p ? p->id : 0}; };
    AddTriangle(corner(a), corner(b), corner(c));
}

void CLinePtrCollection::PrefetchLine(int a, int b) const {
    if (!index_.empty()) __builtin_prefetch(&index_[homeOf(pairOf(a, b))]);
}

bool CLinePtrCollection::HasLine(int a, int b) const {
    if (index_.empty()) return false;
    const std::uint64_t pair = pairOf(a, b);
    return index_[slotOf(pair)] == pair;
}

const CLinePtr* CLinePtrCollection::GetAt(int position) const {
    return position >= 0 && position < GetCount() ? &lines_[std::size_t(position)] : nullptr;
}

CSurfaceXmlLogic::CSurfaceXmlLogic() = default;

CSurfaceXmlLogic::~CSurfaceXmlLogic() = default;

void CSurfaceXmlLogic::AddPoint(int id, double x, double y, double z) {
    points_.emplace_back(id, -1, x, y, z);
}

std::size_t CSurfaceXmlLogic::idSlotOf(int id) const {
    const std::size_t mask = byId_.size() - 1;
    std::size_t slot = hashOf(std::uint32_t(id), idBits_);
    while (byId_[slot].index >= 0 && byId_[slot].id != id)
        slot = (slot + 1) & mask;
    return slot;
}

bool CSurfaceXmlLogic::MatchPoints(int n, const double* x, const double* y, const double* z) {
    if (n != int(points_.size()) || (n > 0 && (!x || !y || !z))) return false;
    // Copies that lie together are sorted, rather than the points; a copy's index is where its
    // original is.
    std::vector<SortedPoint> library, own;
    library.reserve(std::size_t(n));
    own.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        library.push_back({x[i], y[i], z[i], i});
        const CPointDouble& p = points_[std::size_t(i)];
        own.push_back({p.x, p.y, p.z, i});
    }
    std::sort(library.begin(), library.end());
    std::sort(own.begin(), own.end());
    idBits_ = 1;
    while ((std::size_t(1) << idBits_) < 2 * std::size_t(n))
        ++idBits_;
    byId_.assign(std::size_t(1) << idBits_, IdSlot{0, -1});
    byLibraryIndex_.assign(std::size_t(n), {nullptr, 0});
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        CPointDouble& point = points_[std::size_t(own[i].index)];
        point.libraryIndex = library[i].index;
        // A later point of the same id takes the earlier one's place.
        byId_[idSlotOf(point.id)] = {point.id, own[i].index};
        byLibraryIndex_[std::size_t(point.libraryIndex)] = {&point, point.id};
    }
    return true;
}

const CPointDouble* CSurfaceXmlLogic::GetPointByLibraryIndex(int index) const {
    return index < 0 || index >= int(byLibraryIndex_.size()) ? nullptr
                                                             : byLibraryIndex_[std::size_t(index)].point;
}

void CSurfaceXmlLogic::prefetchId(int id) const {
    if (!byId_.empty()) __builtin_prefetch(&byId_[hashOf(std::uint32_t(id), idBits_)]);
}

const CPointDouble* CSurfaceXmlLogic::GetPointById(int id) const {
    if (byId_.empty()) return nullptr;
    const int at = byId_[idSlotOf(id)].index;
    return at < 0 ? nullptr : &points_[std::size_t(at)];
}

namespace {

// The triangles of the library's neighbour lists in turn: point j with the neighbours at k and
// k + 1 of its list, the lists ending at ends (each list starting where the one before ended).
class FanCursor {
public:
    FanCursor(int points, const std::vector<int>& neighbours, const std::vector<int>& ends)
        : points_(points), neighbours_(neighbours), ends_(ends) {
        if (points_ > 0) end_ = endOf(0);
        settle();
    }
    bool Valid() const { return j_ < points_; }
    int Point() const { return j_; }
    int First() const { return neighbours_[std::size_t(k_)]; }
    int Second() const { return neighbours_[std::size_t(k_ + 1)]; }
    int At() const { return k_; }
    void Next() {
        ++k_;
        settle();
    }

private:
    int endOf(int j) const { return std::min(ends_[std::size_t(j)], int(neighbours_.size())); }
    void settle() {
        while (j_ < points_ && k_ + 1 >= end_) {
            begin_ = std::max(begin_, end_);
            if (++j_ < points_) end_ = endOf(j_);
            k_ = begin_;
        }
    }

    int points_;
    const std::vector<int>& neighbours_;
    const std::vector<int>& ends_;
    int j_ = 0, begin_ = 0, end_ = 0, k_ = 0;
};

// Asked every so many steps whether the user cancelled: often enough to answer at once, rarely
// enough to cost nothing beside a step.
constexpr unsigned kPumpEvery = 1024;

} // namespace

bool CSurfaceXmlLogic::BuildTinEdges(int n, const std::vector<int>& neighbours, const std::vector<int>& ends,
                                     CProgressWnd& progress) {
    const int points = std::min(n, int(ends.size()));
    const auto valid = [&](int index) { return index >= 0 && index < n; };
    const auto corner = [&](int index) {
        return index < int(byLibraryIndex_.size()) ? byLibraryIndex_[std::size_t(index)]
                                                   : CLinePtrCollection::Corner{nullptr, 0};
    };
    // A triangulation has about half as many edges as its neighbour lists have entries.
    tin_.Reserve(neighbours.size() / 2);
    // The neighbours lie anywhere in the library's order, and the sides anywhere in the index:
    // cursors ahead of the one at hand start reading a neighbour's point, and nearer, the index
    // slots of a triangle's sides.
    FanCursor at(points, neighbours, ends), reads(at), sides(at);
    for (std::size_t k = 0; k < kReadAhead; ++k)
        if (reads.Valid()) reads.Next();
    for (std::size_t k = 0; k < kLinesAhead; ++k)
        if (sides.Valid()) sides.Next();
    unsigned triangles = 0;
    for (; at.Valid(); at.Next()) {
        if (reads.Valid()) {
            if (std::size_t(reads.First()) < byLibraryIndex_.size())
                __builtin_prefetch(&byLibraryIndex_[std::size_t(reads.First())]);
            reads.Next();
        }
        if (sides.Valid()) {
            if (valid(sides.First()) && valid(sides.Second())) {
                const int a = corner(sides.Point()).id, b = corner(sides.First()).id,
                          c = corner(sides.Second()).id;
                tin_.PrefetchLine(a, b), tin_.PrefetchLine(b, c), tin_.PrefetchLine(c, a);
            }
            sides.Next();
        }
        const int b = at.First(), c = at.Second();
        if (!valid(b) || !valid(c)) continue;
        if (triangles++ % kPumpEvery == 0 && !progress.PeekAndPump()) return false;
        tin_.AddTriangle(corner(at.Point()), corner(b), corner(c));
    }
    return true;
}

int CSurfaceXmlLogic::FindMissingEdges(const Definition& definition, CProgressWnd& progress) {
    Faces* faces = nullptr;
    definition.Faces().ForEach([&](const CString&, Faces* list) {
        if (!faces) faces = list;
    });
    if (!faces) return 0;
    int added = 0;
    // The faces are read a batch at a time, so that the index slots of a batch's ids and sides are
    // read together before each face is taken in turn.
    struct Face {
        int ids[4];
    };
    std::array<Face, kFaceBatch> batch{};
    std::size_t count = 0;
    unsigned step = 0;
    faces->FListStart();
    do {
        count = 0;
        while (count < batch.size()) {
            int* ids = batch[count].ids;
            if (!faces->GetNextFList(&ids[0], &ids[1], &ids[2], &ids[3])) break;
            for (int k = 0; k < 3; ++k) {
                prefetchId(ids[k]);
                tin_.PrefetchLine(ids[k], ids[(k + 1) % 3]);
            }
            ++count;
        }
        for (std::size_t f = 0; f < count; ++f, ++step) {
            if (step % kPumpEvery == 0 && !progress.PeekAndPump()) return 0;
            const int* ids = batch[f].ids;
            const CPointDouble* corners[3] = {GetPointById(ids[0]), GetPointById(ids[1]),
                                              GetPointById(ids[2])};
            if (!corners[0] || !corners[1] || !corners[2]) {
                ++skippedFaces_;
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                // The ids found them, so the points are read only for a line added.
                const int ia = ids[k], ib = ids[(k + 1) % 3];
                if (tin_.HasLine(ia, ib) || added_.HasLine(ia, ib)) continue;
                const CPointDouble* a = corners[k];
                const CPointDouble* b = corners[(k + 1) % 3];
                if (ib < ia) std::swap(a, b);
                added_.AddLine(a, b);
                ++added;
            }
        }
    } while (count == batch.size());
    return added;
}

void CSurfaceXmlServices::KeepFacesStart() {
    logic_ = std::make_unique<CSurfaceXmlLogic>();
}

void CSurfaceXmlServices::KeepFacesPoint(int id, double e, double n, double z) {
    if (logic_) logic_->AddPoint(id, e, n, z);
}

int CSurfaceXmlServices::KeepFacesSides(const Definition& definition, const LibraryTriangulation& tin,
                                        std::vector<SurfaceSide>& sides, CProgressWnd& progress) {
    std::unique_ptr<CSurfaceXmlLogic> logic = std::move(logic_);
    if (!logic) return 0;
    const int n = int(tin.x.size());
    if (int(tin.y.size()) != n || int(tin.z.size()) != n ||
        !logic->MatchPoints(n, tin.x.data(), tin.y.data(), tin.z.data()))
        return -1;
    if (!logic->BuildTinEdges(n, tin.neighbours, tin.neighbourEnds, progress)) return 0;
    const int count = logic->FindMissingEdges(definition, progress);
    for (int i = 0; i < count; ++i) {
        const CLinePtr* line = logic->GetAddedLine(i);
        sides.push_back({{line->first->x, line->first->y, line->first->z},
                         {line->second->x, line->second->y, line->second->z}});
    }
    return count;
}
