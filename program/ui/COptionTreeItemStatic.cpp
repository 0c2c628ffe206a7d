#include "program/ui/COptionTreeItemStatic.h"

#include "platform/framework/CDC.h"
#include "program/ui/COptionTree.h"

int COptionTreeItemStatic::SetStaticData(void* data) {
    if (!GetOptionsOwner()) return 0;
    data_ = data;
    return 1;
}

void COptionTreeItemStatic::DrawAttribute(CDC* dc, const CRect& value) {
    CFont* old = dc->SelectObject(COptionTree::GetNormalFont());
    dc->SetTextColor(valueTextColour());
    dc->SetBkMode(TRANSPARENT);
    dc->SetBkColor(GetBackColor());
    CRect r = value;
    if (m_buttonLook) {
        r.right -= COptionTree::Sx(5);
        r.top += 1;
        r.bottom -= 1;
        dc->DrawFrameControl(&r, DFC_BUTTON, DFCS_BUTTONPUSH);
        dc->DrawText(text_, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        setDrawnValue(dc, text_, r);
    } else {
        dc->DrawText(text_, &r, DT_SINGLELINE | DT_VCENTER);
        setDrawnValue(dc, text_, r);
    }
    dc->SelectObject(old);
}
