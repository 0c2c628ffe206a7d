#include "program/roads/CSurfaceXmlLogic.h"

#include "platform/kits/CProgressWnd.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/Faces.h"

#include <algorithm>

namespace {

// How many neighbours ahead of the triangle at hand their points are fetched.
constexpr std::size_t kReadAhead = 8;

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
    std::size_t slot = std::size_t((pair * 0x9E37'79B9'7F4A'7C15u) >> (64 - indexBits_));
    while (index_[slot] != pair && index_[slot] != kEmpty)
        slot = (slot + 1) & mask;
    return slot;
}

void CLinePtrCollection::grow() {
    const std::vector<std::uint64_t> held = std::move(index_);
    indexBits_ = std::max(indexBits_ + 1, 10);
    index_.assign(std::size_t(1) << indexBits_, kEmpty);
    for (const std::uint64_t pair : held)
        if (pair != kEmpty) index_[slotOf(pair)] = pair;
}

void CLinePtrCollection::AddLine(const CPointDouble* first, const CPointDouble* second) {
    lines_.emplace_back(first, second);
    if (2 * lines_.size() > index_.size()) grow();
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
    points_.push_back(std::make_unique<CPointDouble>(id, -1, x, y, z));
}

bool CSurfaceXmlLogic::MatchPoints(int n, const double* x, const double* y, const double* z) {
    if (n != int(points_.size()) || (n > 0 && (!x || !y || !z))) return false;
    // Copies that lie together are sorted, rather than the points through their pointers; a copy's
    // library index is where its original is.
    std::vector<CPointDouble> library, own;
    library.reserve(std::size_t(n));
    own.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        library.emplace_back(i, i, x[i], y[i], z[i]);
        const CPointDouble& p = *points_[std::size_t(i)];
        own.emplace_back(p.id, i, p.x, p.y, p.z);
    }
    const auto less = [](const CPointDouble& a, const CPointDouble& b) { return CPointDouble::Less(&a, &b); };
    std::sort(library.begin(), library.end(), less);
    std::sort(own.begin(), own.end(), less);
    std::vector<std::unique_ptr<CPointDouble>> sorted(static_cast<std::size_t>(n));
    byId_.clear();
    byId_.reserve(std::size_t(n));
    byLibraryIndex_.assign(std::size_t(n), {nullptr, 0});
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        sorted[i] = std::move(points_[std::size_t(own[i].libraryIndex)]);
        CPointDouble& point = *sorted[i];
        point.libraryIndex = library[i].libraryIndex;
        byId_[point.id] = &point;
        byLibraryIndex_[std::size_t(point.libraryIndex)] = {&point, point.id};
    }
    points_ = std::move(sorted);
    return true;
}

const CPointDouble* CSurfaceXmlLogic::GetPointByLibraryIndex(int index) const {
    return index < 0 || index >= int(byLibraryIndex_.size()) ? nullptr
                                                             : byLibraryIndex_[std::size_t(index)].point;
}

const CPointDouble* CSurfaceXmlLogic::GetPointById(int id) const {
    const auto at = byId_.find(id);
    return at == byId_.end() ? nullptr : at->second;
}

bool CSurfaceXmlLogic::BuildTinEdges(int n, const std::vector<int>& neighbours, const std::vector<int>& ends,
                                     CProgressWnd& progress) {
    const int points = std::min(n, int(ends.size()));
    const auto corner = [&](int index) {
        return index < int(byLibraryIndex_.size()) ? byLibraryIndex_[std::size_t(index)]
                                                   : CLinePtrCollection::Corner{nullptr, 0};
    };
    int begin = 0;
    for (int j = 0; j < points; ++j) {
        const int end = std::min(ends[std::size_t(j)], int(neighbours.size()));
        for (int k = begin; k + 1 < end; ++k) {
            // The neighbours lie anywhere in the library's order: their reads start ahead.
            const std::size_t ahead = std::size_t(k) + kReadAhead;
            if (ahead < neighbours.size() && std::size_t(neighbours[ahead]) < byLibraryIndex_.size())
                __builtin_prefetch(&byLibraryIndex_[std::size_t(neighbours[ahead])]);
            const int b = neighbours[std::size_t(k)], c = neighbours[std::size_t(k + 1)];
            if (b < 0 || b >= n || c < 0 || c >= n) continue;
            if (!progress.PeekAndPump()) return false;
            tin_.AddTriangle(corner(j), corner(b), corner(c));
        }
        begin = std::max(begin, end);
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
    int ids[4] = {};
    faces->FListStart();
    while (faces->GetNextFList(&ids[0], &ids[1], &ids[2], &ids[3])) {
        if (!progress.PeekAndPump()) return 0;
        const CPointDouble* corners[3] = {GetPointById(ids[0]), GetPointById(ids[1]), GetPointById(ids[2])};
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
