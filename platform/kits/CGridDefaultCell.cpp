#include "platform/kits/CGridDefaultCell.h"

#include "platform/kits/CGridCtrl.h"

#include <cwchar>

namespace {

int scaleX(int v) {
    const auto& h = CGridCtrl::ProgramHooks();
    return h.scaleX ? h.scaleX(v) : v;
}

int scaleY(int v) {
    const auto& h = CGridCtrl::ProgramHooks();
    return h.scaleY ? h.scaleY(v) : v;
}

LOGFONT tahoma(int height) {
    LOGFONT lf;
    lf.lfHeight = -height;
    lf.lfWeight = FW_NORMAL;
    lf.lfEscapement = 0;
    std::wcsncpy(lf.lfFaceName, L"Tahoma", LF_FACESIZE - 1);
    return lf;
}

} // namespace

CGridDefaultCell::CGridDefaultCell()
    : size_(scaleX(30), scaleY(10)), margin_(scaleX(30), scaleY(10)), normal_(tahoma(scaleY(10))),
      large_(tahoma(scaleY(12))) {
    SetFormat(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextClr(CLR_DEFAULT);
    SetBackClr(CLR_DEFAULT);
    SetSelTextClr(CLR_DEFAULT);
    SetSelBackClr(CLR_DEFAULT);
}

const LOGFONT& CGridDefaultCell::GetActiveFont() const {
    const auto& h = CGridCtrl::ProgramHooks();
    return h.fontLarge && h.fontLarge() ? large_ : normal_;
}
