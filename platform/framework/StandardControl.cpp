#include "platform/framework/StandardControl.h"

#include "platform/framework/CBrush.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/SysColor.h"

void StandardControl::notify(UINT code) const {
    HWND parent = ::GetParent(hwnd_);
    if (parent) ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd_), code), LPARAM(hwnd_));
}

LRESULT StandardControl::notify(NMHDR& header) const {
    header.hwndFrom = hwnd_;
    header.idFrom = UINT_PTR(::GetDlgCtrlID(hwnd_));
    HWND parent = ::GetParent(hwnd_);
    return parent ? ::SendMessage(parent, WM_NOTIFY, header.idFrom, LPARAM(&header)) : 0;
}

void StandardControl::paint(UINT ctlColorMsg) {
    CPaintDC dc(CWnd::FromHandle(hwnd_));
    dc.SetTextColor(GetSysColor(enabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    HWND parent = ::GetParent(hwnd_);
    background_ =
        parent ? reinterpret_cast<HBRUSH>(::SendMessage(parent, ctlColorMsg, WPARAM(&dc), LPARAM(hwnd_)))
               : nullptr;
    if (!enabled() && ctlColorMsg != WM_CTLCOLORSTATIC) dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    CRect client(WindowSystem::ClientRect(hwnd_));
    draw(dc, client);
}

CSize StandardControl::textExtent(const CString& s) const {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    if (WindowRecord* w = WindowSystem::Find(hwnd_); w && w->font)
        if (CFont* f = CFont::FromHandle(reinterpret_cast<HFONT>(w->font))) dc.SelectObject(f);
    return dc.GetTextExtent(s);
}

void RegisterStandardClasses() {
    WNDCLASS afx;
    afx.style = CS_DBLCLKS;
    afx.lpfnWndProc = AfxWndProc;
    afx.lpszClassName = kAfxWndClass;
    WindowSystem::RegisterClass(afx);
    WNDCLASS dialog;
    dialog.lpfnWndProc = DefDlgProc;
    dialog.lpszClassName = kDialogClass;
    WindowSystem::RegisterClass(dialog);
    RegisterStaticClass();
    RegisterButtonClass();
    RegisterEditClass();
    RegisterComboBoxClass();
    RegisterListBoxClass();
    RegisterListViewClass();
    RegisterTreeViewClass();
    RegisterTabClass();
    RegisterProgressClass();
    RegisterTrackbarClass();
    RegisterScrollBarClass();
    RegisterUpDownClass();
}
