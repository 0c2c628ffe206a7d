#include "shared-library/model/Roadway.h"

#include "shared-library/model/FStream.h"

namespace {
constexpr int kRoadwayFlags = 0x5;
} // namespace

Roadway::Roadway(Object* parent) : Object(parent) {
    setLoadFlag(kRoadwayFlags);
}

void Roadway::OnStartElement(const wchar_t* const*) {
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(getName());
}

void Roadway::toXml(FStream& stream) const {
    stream.write(L"<Roadway></Roadway>");
}
