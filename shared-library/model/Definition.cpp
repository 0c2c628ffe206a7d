#include "shared-library/model/Definition.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/Faces.h"
#include "shared-library/model/LXPnts.h"
#include "shared-library/model/ModelHost.h"

#include <string>

namespace {
// Only the scan bit: not shown and not loaded into the graphics until the owner says so.
constexpr int kDefinitionFlags = 0x80;
} // namespace

Definition::Definition(Object* parent) : Object(parent) {
    setLoadFlag(kDefinitionFlags);
}

Definition::~Definition() {
    delete points_;
}

void Definition::setPnts(LXPnts* points) {
    if (points == points_) return;
    delete points_;
    points_ = points;
}

void Definition::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<Definition");
    if (hasValue_SurfType()) writeEnum<EnumSurfTypeEnum>(stream, L"surfType", getSurfType());
    if (hasValue_Area2DSurf()) writeDouble(stream, L"area2DSurf", getArea2DSurf());
    if (hasValue_Area3DSurf()) writeDouble(stream, L"area3DSurf", getArea3DSurf());
    if (hasValue_ElevMax()) writeDouble(stream, L"elevMax", getElevMax());
    if (hasValue_ElevMin()) writeDouble(stream, L"elevMin", getElevMin());
    stream.write(L">");
    if (points_) points_->toXml(stream);
    faces_.toXml(stream);
    features_.toXml(stream);
    stream.write(L"</Definition>");
}

void Definition::CacheUnload() {
    if (!isLoadedCache()) return;
    delete points_;
    points_ = nullptr;
    resetCache();
}

void Definition::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readDouble(L"area2DSurf", attrs, [this](double v) { setArea2DSurf(v); });
    readDouble(L"area3DSurf", attrs, [this](double v) { setArea3DSurf(v); });
    readDouble(L"elevMax", attrs, [this](double v) { setElevMax(v); });
    readDouble(L"elevMin", attrs, [this](double v) { setElevMin(v); });
    readEnum<EnumSurfTypeEnum>(L"surfType", attrs, [this](int v) { setSurfType(v); });
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(L"definition");
}

void Definition::OnEndElement() {
    if (loadCache()) setCache();
    if (loadNDC()) setNDC();
}

CString Definition::AddFaces(::Faces* faces) {
    if (!faces) return CString();
    CString base = faces->getName();
    if (base.IsEmpty()) base = ModelHost::Current().LoadText(kTextDefaultFacesName);
    if (base.IsEmpty()) base = L"Faces";
    CString key = base;
    ::Faces* held = nullptr;
    for (int n = 2; faces_.Lookup(key, held); ++n)
        key = base + L" (" + CString(std::to_wstring(n)) + L")";
    faces_.SetAt(key, faces);
    return key;
}
