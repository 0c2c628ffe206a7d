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
