#include "platform/framework/CDataExchange.h"

#include "platform/framework/CWnd.h"

#include <cmath>
#include <cwchar>

HWND CDataExchange::PrepareCtrl(int id) {
    m_hWndLastControl = ::GetDlgItem(CWnd::SafeHwnd(m_pDlgWnd), id);
    m_bEditLastControl = false;
    return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND h = PrepareCtrl(id);
    m_bEditLastControl = true;
    return h;
}

void CDataExchange::Fail() {
    m_bFailed = true;
    if (!m_hWndLastControl) return;
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
}

namespace {

template <class T> void textNumber(CDataExchange* dx, int id, T& value, const wchar_t* format) {
    HWND h = dx->PrepareEditCtrl(id);
    if (!h || dx->m_bFailed) return;
    if (!dx->m_bSaveAndValidate) {
        CString s;
        s.Format(format, value);
        ::SetWindowText(h, s);
        return;
    }
    CString s = ::GetWindowTextString(h);
    s.Trim();
    wchar_t* end = nullptr;
    double v = std::wcstod(s, &end);
    if (s.IsEmpty() || !end || *end != 0 || !std::isfinite(v)) {
        dx->Fail();
        return;
    }
    value = T(v);
}

} // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    HWND h = dx->PrepareEditCtrl(id);
    if (!h || dx->m_bFailed) return;
    if (dx->m_bSaveAndValidate)
        value = ::GetWindowTextString(h);
    else
        ::SetWindowText(h, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    textNumber(dx, id, value, L"%d");
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
    textNumber(dx, id, value, L"%u");
}

void DDX_Text(CDataExchange* dx, int id, long& value) {
    textNumber(dx, id, value, L"%ld");
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
    textNumber(dx, id, value, L"%.15g");
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int count) {
    if (dx->m_bFailed) return;
    if (dx->m_bSaveAndValidate) {
        if (value.GetLength() > count) dx->Fail();
        return;
    }
    if (dx->m_hWndLastControl && dx->m_bEditLastControl)
        ::SendMessage(dx->m_hWndLastControl, EM_LIMITTEXT, count, 0);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max) {
    if (dx->m_bSaveAndValidate && !dx->m_bFailed && (value < min || value > max)) dx->Fail();
}

void DDV_MinMaxDouble(CDataExchange* dx, double value, double min, double max) {
    if (dx->m_bSaveAndValidate && !dx->m_bFailed && (value < min || value > max)) dx->Fail();
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    HWND h = dx->PrepareCtrl(id);
    if (!h || dx->m_bFailed) return;
    if (dx->m_bSaveAndValidate)
        value = int(::SendMessage(h, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(h, BM_SETCHECK, WPARAM(value), 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
    // The group starts at id and runs over the following radio buttons up to the next group.
    HWND h = dx->PrepareCtrl(id);
    if (!h || dx->m_bFailed) return;
    HWND parent = ::GetParent(h);
    if (dx->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (HWND b = h; b; b = ::GetWindow(b, GW_HWNDNEXT), ++index) {
        if (b != h && (::GetWindowLong(b, GWL_STYLE) & WS_GROUP)) break;
        if (!(::SendMessage(b, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) break;
        if (dx->m_bSaveAndValidate) {
            if (::SendMessage(b, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            ::SendMessage(b, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    (void)parent;
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    HWND h = dx->PrepareCtrl(id);
    if (!h || dx->m_bFailed) return;
    if (dx->m_bSaveAndValidate)
        index = int(::SendMessage(h, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(h, CB_SETCURSEL, WPARAM(index), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
    HWND h = dx->PrepareCtrl(id);
    if (!h || dx->m_bFailed) return;
    if (dx->m_bSaveAndValidate) {
        value = ::GetWindowTextString(h);
        return;
    }
    LRESULT found = ::SendMessage(h, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(value.GetString()));
    if (found != CB_ERR)
        ::SendMessage(h, CB_SETCURSEL, WPARAM(found), 0);
    else
        ::SetWindowText(h, value);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
    HWND h = dx->PrepareCtrl(id);
    if (!h || dx->m_bFailed) return;
    if (dx->m_bSaveAndValidate)
        index = int(::SendMessage(h, LB_GETCURSEL, 0, 0));
    else
        ::SendMessage(h, LB_SETCURSEL, WPARAM(index), 0);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (control.m_hWnd) return;
    HWND h = dx->PrepareCtrl(id);
    if (h) control.SubclassWindow(h);
}
