#include "platform/framework/CDialogBar.h"

#include "platform/framework/CDialog.h"
#include "platform/framework/CFont.h"
#include "platform/resources/ResourceLibrary.h"

CDialogBar::CDialogBar() {
    MapMessage(WM_INITDIALOG, [this](WPARAM, LPARAM) { return LRESULT(OnInitDialog()); });
}

CDialogBar::~CDialogBar() {
    // The controls use the font: they go first.
    if (m_hWnd) DestroyWindow();
}

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
    std::optional<DialogTemplate> tmpl = ResourceLibrary::Instance().Dialog(templateId);
    if (!tmpl || !parent) return FALSE;
    m_dwStyle = style & CBRS_ALIGN_ANY;
    m_sizeDefault = CSize(DialogUnitsToPixels(tmpl->width), DialogUnitsToPixels(tmpl->height));
    DWORD windowStyle = WS_CHILD | (style & WS_VISIBLE) | WS_CLIPSIBLINGS;
    if (!CreateEx(WS_EX_CONTROLPARENT, nullptr, L"", windowStyle, 0, 0, m_sizeDefault.cx, m_sizeDefault.cy,
                  parent->GetSafeHwnd(), reinterpret_cast<HMENU>(std::intptr_t(id))))
        return FALSE;
    font_ = CreateTemplateControls(*this, *tmpl);
    SendMessage(WM_INITDIALOG, 0, 0);
    if (!m_hWnd) return FALSE;
    dock(parent);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    return horizontal ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}
