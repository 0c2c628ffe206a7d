#include "program/roads/CSurfaceXmlLogic.h"

#include "platform/kits/CProgressWnd.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/Faces.h"

#include <algorithm>

bool CPointDouble::Less(const CPointDouble* a, const CPointDouble* b) {
    if (a->x != b->x) return a->x < b->x;
    if (a->y != b->y) return a->y < b->y;
    return a->z < b->z;
}

bool CLinePtr::Connects(int a, int b) const {
    return (first->id == a && second->id == b) || (first->id == b && second->id == a);
}

void CLinePtrCollection::AddLine(std::unique_ptr<CLinePtr> line) {
    if (index_.empty()) index_.resize(std::size_t(1) << 16);
    index_[KeyOf(line->first->id)].push_back({line->first->id, line->second->id, line.get()});
    lines_.push_back(std::move(line));
}

void CLinePtrCollection::addSide(const CPointDouble* a, const CPointDouble* b) {
    if (!a || !b || HasLine(a->id, b->id)) return;
    if (b->id < a->id) std::swap(a, b);
    AddLine(std::make_unique<CLinePtr>(a, b));
}

void CLinePtrCollection::AddTriangle(const CPointDouble* a, const CPointDouble* b, const CPointDouble* c) {
    addSide(a, b);
    addSide(b, c);
    addSide(c, a);
}

bool CLinePtrCollection::HasLine(int a, int b) const {
    if (index_.empty()) return false;
    const std::vector<Entry>& bucket = index_[KeyOf(std::min(a, b))];
    return std::any_of(bucket.begin(), bucket.end(), [&](const Entry& e) {
        return (e.first == a && e.second == b) || (e.first == b && e.second == a);
    });
}

const CLinePtr* CLinePtrCollection::GetAt(int position) const {
    return position >= 0 && position < GetCount() ? lines_[std::size_t(position)].get() : nullptr;
}

CSurfaceXmlLogic::CSurfaceXmlLogic() = default;

CSurfaceXmlLogic::~CSurfaceXmlLogic() = default;

void CSurfaceXmlLogic::AddPoint(int id, double x, double y, double z) {
    points_.push_back(std::make_unique<CPointDouble>(id, -1, x, y, z));
}

bool CSurfaceXmlLogic::MatchPoints(int n, const double* x, const double* y, const double* z) {
    if (n != int(points_.size()) || (n > 0 && (!x || !y || !z))) return false;
    std::vector<CPointDouble> library;
    library.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        library.emplace_back(i, i, x[i], y[i], z[i]);
    std::vector<const CPointDouble*> sortedLibrary;
    sortedLibrary.reserve(library.size());
    for (const CPointDouble& p : library)
        sortedLibrary.push_back(&p);
    std::sort(points_.begin(), points_.end(),
              [](const auto& a, const auto& b) { return CPointDouble::Less(a.get(), b.get()); });
    std::sort(sortedLibrary.begin(), sortedLibrary.end(), CPointDouble::Less);
    positionById_.clear();
    positionById_.reserve(std::size_t(n));
    positionByLibraryIndex_.assign(std::size_t(n), -1);
    for (int i = 0; i < n; ++i) {
        CPointDouble& own = *points_[std::size_t(i)];
        own.libraryIndex = sortedLibrary[std::size_t(i)]->libraryIndex;
        positionById_[own.id] = i;
        positionByLibraryIndex_[std::size_t(own.libraryIndex)] = i;
    }
    return true;
}

const CPointDouble* CSurfaceXmlLogic::GetPointByLibraryIndex(int index) const {
    if (index < 0 || index >= int(positionByLibraryIndex_.size())) return nullptr;
    const int position = positionByLibraryIndex_[std::size_t(index)];
    return position < 0 ? nullptr : points_[std::size_t(position)].get();
}

const CPointDouble* CSurfaceXmlLogic::GetPointById(int id) const {
    const auto at = positionById_.find(id);
    return at == positionById_.end() ? nullptr : points_[std::size_t(at->second)].get();
}

bool CSurfaceXmlLogic::BuildTinEdges(int n, const std::vector<int>& neighbours, const std::vector<int>& ends,
                                     CProgressWnd& progress) {
    const int points = std::min(n, int(ends.size()));
    int begin = 0;
    for (int j = 0; j < points; ++j) {
        const int end = std::min(ends[std::size_t(j)], int(neighbours.size()));
        const CPointDouble* a = GetPointByLibraryIndex(j);
        for (int k = begin; k + 1 < end; ++k) {
            const int b = neighbours[std::size_t(k)], c = neighbours[std::size_t(k + 1)];
            if (b < 0 || b >= n || c < 0 || c >= n) continue;
            if (!progress.PeekAndPump()) return false;
            tin_.AddTriangle(a, GetPointByLibraryIndex(b), GetPointByLibraryIndex(c));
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
            const CPointDouble* a = corners[k];
            const CPointDouble* b = corners[(k + 1) % 3];
            if (tin_.HasLine(a->id, b->id) || added_.HasLine(a->id, b->id)) continue;
            if (b->id < a->id) std::swap(a, b);
            added_.AddLine(std::make_unique<CLinePtr>(a, b));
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
