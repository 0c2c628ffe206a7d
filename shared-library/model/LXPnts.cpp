#include "shared-library/model/LXPnts.h"

#include "shared-library/model/FStream.h"
#include "shared-library/model/LXP.h"

namespace {
// Not shown and not loaded into the graphics: the surface library draws the points.
constexpr int kPntsFlags = 0x4;
} // namespace

LXPnts::LXPnts() : Object(nullptr) {
    setType(kPnts);
    setLoadFlag(kPntsFlags);
}

void LXPnts::toXml(FStream& stream) const {
    stream.write(L"<Pnts>");
    points_.toXml(stream);
    stream.write(L"</Pnts>");
}

int LXPnts::AddP(LXP* point) {
    if (!point) return 0;
    if (!point->hasValue_Id()) {
        delete point;
        return 0;
    }
    if (points_.SetAt(point->getId(), point)) return 1;
    delete points_.RemoveKey(point->getId());
    points_.SetAt(point->getId(), point);
    return 1;
}

int LXPnts::PListStart() {
    walk_.clear();
    walk_.reserve(size_t(points_.GetCount()));
    points_.ForEach([this](std::uint32_t id, const LXP*) { walk_.push_back(id); });
    next_ = 0;
    return walk_.empty() ? 0 : 1;
}

int LXPnts::GetNextP(int* id, double* northing, double* easting, double* elevation) {
    while (next_ < walk_.size()) {
        LXP* point = nullptr;
        if (!points_.Lookup(walk_[next_++], point)) continue;
        if (!point) return 0;
        if (id) *id = int(point->getId());
        report(*point, northing, easting, elevation);
        return 1;
    }
    return 0;
}

int LXPnts::LookupP(int id, double* northing, double* easting, double* elevation) const {
    LXP* point = nullptr;
    if (!points_.Lookup(std::uint32_t(id), point) || !point) return 0;
    report(*point, northing, easting, elevation);
    return 1;
}

void LXPnts::report(const LXP& point, double* northing, double* easting, double* elevation) {
    if (northing) *northing = point.getNorthing();
    if (easting) *easting = point.getEasting();
    if (elevation && point.hasValue_Elevation()) *elevation = point.getElevation();
}
