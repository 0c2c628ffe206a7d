#include "shared-library/model/Roadways.h"

#include "shared-library/model/FStream.h"
#include "shared-library/model/Roadway.h"

namespace {
constexpr int kRoadwaysFlags = 0x5;
} // namespace

Roadways::Roadways(Object* parent) : Object(parent) {
    setLoadFlag(kRoadwaysFlags);
}

Roadways::~Roadways() {
    roads_.DeleteContents();
}

void Roadways::OnStartElement(const wchar_t* const*) {
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(getName());
}

void Roadways::toXml(FStream& stream) const {
    stream.write(L"<Roadways></Roadways>");
}
