/*
 * Sets up a vertical element of kind kPVI, reads its description, and gives it out as XML or as
 * display text. The station and the element body come from the base class.
 */
#include "shared-library/model/PVI.h"

#include "shared-library/computation/d2sta.h"
#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/ModelHost.h"

namespace {
// A grade break is drawn as soon as it is read.
constexpr int kPVIFlags = 0x5;
constexpr unsigned kTextGradeBreak = 28046;
constexpr unsigned kTextParabolicCurve = 28047;
} // namespace

PVI::PVI(Object* parent) : VerticalElement(parent) {
    setType(kPVI);
    setLoadFlag(kPVIFlags);
}

void PVI::OnStartElement(const wchar_t* const* attrs) {
    ElementAttributes::readText(L"desc", attrs, [this](const CString& v) { setDesc(v); });
}

void PVI::toXml(FStream& stream) const {
    // The tag stays open here, since the description still has to go inside it.
    stream.write(L"<PVI");
    writeDesc(stream);
    writeBody(stream, L"PVI");
}

void PVI::getHUDInfo(CString& text) const {
    if (getParent()) getParent()->getHUDInfo(text);
    switch (getType()) {
    case kParaCurve:
        text += ModelHost::Current().LoadText(kTextParabolicCurve);
        break;
    // These kinds share the grade break text; only kParaCurve has its own, and any other type adds
    // just the station.
    case kPVI:
    case kUnsymParaCurve:
    case kCircCurve:
        text += ModelHost::Current().LoadText(kTextGradeBreak);
        break;
    default:
        break;
    }
    text += GetStationLabel();
}

CString PVI::GetStationLabel() const {
    return d2sta(getStation());
}
