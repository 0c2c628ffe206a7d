#include "shared-library/model/Start.h"

namespace {
// No graphics segment is loaded for a start point and it is not visible.
constexpr int kStartFlags = 0x4;
} // namespace

Start::Start(Object* parent) : PointType(parent) {
    setType(kStart);
    setLoadFlag(kStartFlags);
}

void Start::toXml(FStream& stream) const {
    writeElement(stream, L"Start");
}
