#include "program/roads/CSurfaceXmlLogic.h"

#include "platform/kits/CProgressWnd.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/Faces.h"

#include <algorithm>
#include <array>

namespace {

// How many faces are read ahead of the one at hand.
constexpr std::size_t kFaceBatch = 16;
// How many matched points ahead a point, and then its id's slot, are read.
constexpr std::size_t kMatchAhead = 16;
// The digit of the sort of side pairs: its counts, and the places it writes to, stay in the
// nearer caches.
constexpr int kDigitBits = 11;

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

int bitsFor(std::uint64_t count) {
    int bits = 0;
    while (bits < 64 && (std::uint64_t(1) << bits) < count)
        ++bits;
    return bits;
}

// Keys below 2^to in the order of their bits from bit from up: a least significant digit first
// radix sort, in as few passes as digits of at most kDigitBits take, stable.
void sortKeys(pl::sys::HugePageVector<std::uint64_t>& keys, int from, int to) {
    const int passes = (to - from + kDigitBits - 1) / kDigitBits;
    if (passes == 0) return;
    const int digit = (to - from + passes - 1) / passes;
    const std::uint64_t mask = (std::uint64_t(1) << digit) - 1;
    pl::sys::HugePageVector<std::uint64_t> other;
    other.resize(keys.size());
    // Every pass's digits are counted in one read of the keys, as the passes do not change them.
    const std::size_t digits = std::size_t(mask) + 2;
    std::vector<std::size_t> starts(std::size_t(passes) * digits, 0);
    for (const std::uint64_t key : keys)
        for (int pass = 0; pass < passes; ++pass)
            ++starts[std::size_t(pass) * digits + ((key >> (from + pass * digit)) & mask) + 1];
    for (int pass = 0; pass < passes; ++pass) {
        std::size_t* start = starts.data() + std::size_t(pass) * digits;
        const int shift = from + pass * digit;
        for (std::size_t b = 1; b < digits; ++b)
            start[b] += start[b - 1];
        for (const std::uint64_t key : keys)
            other[start[(key >> shift) & mask]++] = key;
        keys.swap(other);
    }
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

std::size_t CLinePtrCollection::slotOf(std::uint64_t pair) const {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = hashOf(pair, indexBits_);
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

void CLinePtrCollection::AddLine(const CPointDouble* first, const CPointDouble* second) {
    lines_.emplace_back(first, second);
    if (2 * lines_.size() > index_.size()) growTo(std::max(indexBits_ + 1, 10));
    const std::uint64_t pair = pairOf(first->id, second->id);
    index_[slotOf(pair)] = pair;
}

bool CLinePtrCollection::HasLine(int a, int b) const {
    if (index_.empty()) return false;
    const std::uint64_t pair = pairOf(a, b);
    return index_[slotOf(pair)] == pair;
}

const CLinePtr* CLinePtrCollection::GetAt(int position) const {
    return position >= 0 && position < GetCount() ? &lines_[std::size_t(position)] : nullptr;
}

std::uint64_t CTinSides::PairOf(int a, int b) {
    if (b < a) std::swap(a, b);
    return std::uint64_t(std::uint32_t(a)) << 32 | std::uint32_t(b);
}

void CTinSides::Assign(pl::sys::HugePageVector<std::uint64_t>& pairs, int places) {
    // Packed with the higher place in the low bits the places need, the pairs are sorted by their
    // lower place only, in half the passes of the whole key; each lower place's run, a few sides
    // long, is then sorted on its own.
    const std::size_t count = std::size_t(std::max(places, 0));
    const int bits = bitsFor(count);
    const std::uint64_t low = (std::uint64_t(1) << bits) - 1;
    for (std::uint64_t& pair : pairs)
        pair = (pair >> 32) << bits | (pair & 0xFFFF'FFFFu);
    sortKeys(pairs, bits, 2 * bits);
    runs_.assign(count, Run{});
    crowded_.clear();
    count_ = 0;
    for (auto run = pairs.begin(); run != pairs.end();) {
        const std::uint64_t lower = *run >> bits;
        const auto end =
            std::find_if(run, pairs.end(), [&](std::uint64_t pair) { return pair >> bits != lower; });
        std::sort(run, end);
        const auto last = std::unique(run, end);
        Run& held = runs_[std::size_t(lower)];
        held.count = std::uint32_t(last - run);
        count_ += held.count;
        std::uint32_t* to = held.slot;
        if (held.count > Run::kSlots) {
            held.slot[0] = std::uint32_t(crowded_.size());
            crowded_.resize(crowded_.size() + held.count);
            to = crowded_.data() + held.slot[0];
        }
        for (auto at = run; at != last; ++at)
            *to++ = std::uint32_t(*at & low);
        run = end;
    }
}

bool CTinSides::Has(int a, int b) const {
    if (b < a) std::swap(a, b);
    if (a < 0 || std::size_t(b) >= runs_.size()) return false;
    const Run& run = runs_[std::size_t(a)];
    const std::uint32_t* first = run.count > Run::kSlots ? crowded_.data() + run.slot[0] : run.slot;
    return std::find(first, first + run.count, std::uint32_t(b)) != first + run.count;
}

void CTinSides::Prefetch(int a, int b) const {
    const std::size_t lower = std::size_t(std::min(a, b));
    if (lower < runs_.size()) __builtin_prefetch(&runs_[lower]);
}

CSurfaceXmlLogic::CSurfaceXmlLogic() = default;

CSurfaceXmlLogic::~CSurfaceXmlLogic() = default;

void CSurfaceXmlLogic::AddPoint(int id, double x, double y, double z) {
    points_.emplace_back(id, -1, x, y, z);
}

std::size_t CSurfaceXmlLogic::idSlotOf(int id) const {
    const std::size_t mask = byId_.size() - 1;
    std::size_t slot = hashOf(std::uint32_t(id), idBits_);
    while (byId_[slot].place >= 0 && byId_[slot].id != id)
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
    byLibraryIndex_.assign(std::size_t(n), nullptr);
    bool repeated = false;
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        // The sorted order visits the points, their slots and their library places anywhere.
        if (i + 2 * kMatchAhead < std::size_t(n))
            __builtin_prefetch(&points_[std::size_t(own[i + 2 * kMatchAhead].index)]);
        if (i + kMatchAhead < std::size_t(n)) {
            prefetchId(points_[std::size_t(own[i + kMatchAhead].index)].id);
            __builtin_prefetch(&byLibraryIndex_[std::size_t(library[i + kMatchAhead].index)]);
        }
        CPointDouble& point = points_[std::size_t(own[i].index)];
        point.libraryIndex = library[i].index;
        // A later point of the same id takes the earlier one's place.
        IdSlot& slot = byId_[idSlotOf(point.id)];
        repeated = repeated || slot.place >= 0;
        slot = {point.id, point.libraryIndex};
        byLibraryIndex_[std::size_t(point.libraryIndex)] = &point;
    }
    idPlaces_.clear();
    if (repeated)
        for (const CPointDouble* point : byLibraryIndex_)
            idPlaces_.push_back(placeOf(point->id));
    return true;
}

const CPointDouble* CSurfaceXmlLogic::GetPointByLibraryIndex(int index) const {
    return index < 0 || index >= int(byLibraryIndex_.size()) ? nullptr : byLibraryIndex_[std::size_t(index)];
}

void CSurfaceXmlLogic::prefetchId(int id) const {
    if (!byId_.empty()) __builtin_prefetch(&byId_[hashOf(std::uint32_t(id), idBits_)]);
}

int CSurfaceXmlLogic::placeOf(int id) const {
    return byId_.empty() ? -1 : byId_[idSlotOf(id)].place;
}

const CPointDouble* CSurfaceXmlLogic::GetPointById(int id) const {
    return GetPointByLibraryIndex(placeOf(id));
}

bool CSurfaceXmlLogic::HasTinSide(int a, int b) const {
    const int from = placeOf(a), to = placeOf(b);
    return from >= 0 && to >= 0 && tin_.Has(from, to);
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
    const int places = int(byLibraryIndex_.size());
    const auto valid = [&](int index) { return index >= 0 && index < n; };
    // Every triangle's sides as pairs of places, sorted after. Neighbouring triangles of a fan
    // share the side through its point: taken in the order below, it comes twice in a row and is
    // left out the second time.
    pl::sys::HugePageVector<std::uint64_t> pairs;
    pairs.reserve(3 * neighbours.size());
    const auto side = [&](int a, int b) {
        // A side with an end that has no point is left out.
        if (a >= places || b >= places) return;
        const std::uint64_t pair = CTinSides::PairOf(sidePlace(a), sidePlace(b));
        if (pairs.empty() || pairs.back() != pair) pairs.push_back(pair);
    };
    unsigned triangles = 0;
    for (FanCursor at(points, neighbours, ends); at.Valid(); at.Next()) {
        const int b = at.First(), c = at.Second();
        if (!valid(b) || !valid(c)) continue;
        if (triangles++ % kPumpEvery == 0 && !progress.PeekAndPump()) return false;
        side(at.Point(), b), side(b, c), side(at.Point(), c);
    }
    tin_.Assign(pairs, places);
    return true;
}

int CSurfaceXmlLogic::FindMissingEdges(const Definition& definition, CProgressWnd& progress) {
    Faces* faces = nullptr;
    definition.Faces().ForEach([&](const CString&, Faces* list) {
        if (!faces) faces = list;
    });
    if (!faces) return 0;
    int added = 0;
    // The faces are read a batch at a time: the index slots of a batch's ids are read together,
    // then the places they give and where their sides lie, before each face is taken in turn.
    struct Face {
        int ids[4];
        int places[3];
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
            for (int k = 0; k < 3; ++k)
                prefetchId(ids[k]);
            ++count;
        }
        for (std::size_t f = 0; f < count; ++f) {
            Face& face = batch[f];
            for (int k = 0; k < 3; ++k)
                face.places[k] = placeOf(face.ids[k]);
            for (int k = 0; k < 3; ++k)
                tin_.Prefetch(face.places[k], face.places[(k + 1) % 3]);
        }
        for (std::size_t f = 0; f < count; ++f, ++step) {
            if (step % kPumpEvery == 0 && !progress.PeekAndPump()) return 0;
            const Face& face = batch[f];
            if (face.places[0] < 0 || face.places[1] < 0 || face.places[2] < 0) {
                ++skippedFaces_;
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                // The places found them, so the points are read only for a line added.
                const int next = (k + 1) % 3, ia = face.ids[k], ib = face.ids[next];
                if (tin_.Has(face.places[k], face.places[next]) || added_.HasLine(ia, ib)) continue;
                const CPointDouble* a = byLibraryIndex_[std::size_t(face.places[k])];
                const CPointDouble* b = byLibraryIndex_[std::size_t(face.places[next])];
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
