#include "program/ui/CTextDlg.h"

#include "platform/framework/CPaintDC.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"

using dlgscale::X;
using dlgscale::Y;

namespace {

UINT chooseTemplate() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->GetFontLarge() ? CTextDlg::kLargeTemplate : CTextDlg::kTemplate;
}

} // namespace

CTextDlg::CTextDlg(CWnd* parent) : CXGDialog(chooseTemplate(), parent) {
    MapCommand(kThirdButton, [this] { OnThirdButton(); });
    MapControl(EN_SETFOCUS, kText, [this] { OnTextFocus(); });
}

int CTextDlg::Run(const CString& title, const CString& text, int mode, const CString& checkCaption) {
    SetTitle(title);
    m_text = text;
    // Reports end their lines with "\r\r\n"; the edit control takes one carriage return.
    m_text.Replace(L"\r\r\n", L"\r\n");
    m_mode = mode;
    m_checkCaption = checkCaption;
    m_checkShown = checkCaption.IsEmpty() ? 0 : 1;
    return int(DoModal());
}

void CTextDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kText, m_textField);
    DDX_Text(dx, kText, m_text);
    DDX_Control(dx, kCheck, m_checkBox);
    DDX_Check(dx, kCheck, m_check);
}

BOOL CTextDlg::OnInitDialog() {
    if (m_mode == 0) {
        SetButtonLayout(2);
        SetCancelButton(m_standardCaptions[2]);
    }
    CXGDialog::OnInitDialog();
    UpdateData(FALSE);
    m_textField.SetFontName(L"Courier New");
    m_textField.SetReadOnly(1);
    removeSelection();
    return TRUE;
}

void CTextDlg::removeSelection() {
    m_textField.SetSel(-1, m_text.GetLength());
    m_textField.SendMessage(EM_SCROLLCARET);
}

void CTextDlg::OnTextFocus() {
    // The read-only text never keeps the focus.
    removeSelection();
    if (CBtn* close = GetFooterButton(IDCANCEL)) close->SetFocus();
}

void CTextDlg::OnThirdButton() {
    UpdateData(TRUE);
    EndDialog(int(kThirdButton));
}

void CTextDlg::OnLayout(const CRect& body) {
    if (m_checkShown) {
        const int w = body.Width() - X(10);
        CRect measure(0, 0, w - X(25), 2 * w);
        CClientDC dc(this);
        CFont* old = dc.SelectObject(m_checkBox.GetFont());
        const int h = dc.DrawText(m_checkCaption, &measure, DT_WORDBREAK | DT_CALCRECT);
        dc.SelectObject(old);
        const int t = h + Y(8);
        m_textField.MoveWindow(body.left + X(1), body.top + Y(1), body.Width() - X(2),
                               body.Height() - Y(3) - t);
        m_checkBox.MoveWindow(body.left + X(10), body.bottom - Y(20), w, t);
        m_checkBox.SetWindowText(m_checkCaption);
        m_checkBox.ShowWindow(SW_SHOW);
    } else {
        m_textField.MoveWindow(body.left + X(1), body.top + Y(1), body.Width() - X(2), body.Height() - Y(2));
        m_checkBox.ShowWindow(SW_HIDE);
    }
}
