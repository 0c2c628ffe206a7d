#include "program/ui/CPrompt.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/VirtualKeys.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/AppAlerts.h"

namespace {

constexpr UINT kTextYes = 24061;
constexpr UINT kTextNo = 24062;
constexpr UINT kTextOk = 24064;
constexpr int kIconOk = 594;
constexpr int kIconOkDisabled = 628;
constexpr int kIconNo = 595;
constexpr int kIconNoDisabled = 3153;

using dlgscale::X;
using dlgscale::Y;

} // namespace

CPrompt::CPrompt(const CString& title, CWnd* parent, int soundKind, int autoCloseMs)
    : CXGDialog(kTemplate, parent, 0, 0), soundKind_(soundKind), autoCloseMs_(autoCloseMs) {
    SetTitle(title);
    MapMessage(WM_TIMER, [this](WPARAM wp, LPARAM) {
        onTimer(UINT_PTR(wp));
        return 0;
    });
    MapCommand(kThirdButton, [this] { EndDialog(kThirdResult); });
    MapControl(BN_CLICKED, kCheckId, [this] { UpdateData(TRUE); });
    MapControl(EN_KILLFOCUS, kInputId, [this] { UpdateData(TRUE); });
}

CPrompt::~CPrompt() = default;

int CPrompt::Show(const CString& message, int focusFirst, const CString& checkText) {
    messageText_ = message;
    checkText_ = checkText;
    if (!checkText_.IsEmpty()) flags_ |= kHasCheck;
    focusSecond_ = focusFirst == 0 ? 1 : 0;
    return int(DoModal());
}

int CPrompt::ShowText(const CString& message, int focusFirst, const CString& checkText) {
    return Show(message, focusFirst, checkText);
}

int CPrompt::ShowTextAllButtons(const CString& message, int focusFirst, const CString& checkText) {
    SetButtonLayout(4);
    return Show(message, focusFirst, checkText);
}

int CPrompt::AskYesNo(const CString& message, int focusFirst, const CString& checkText,
                      const CString* firstCaption, const CString* secondCaption) {
    SetButtonLayout(3);
    SetOkButton(firstCaption ? *firstCaption : CString(CLoadStr(kTextYes)), kIconOk, kIconOkDisabled);
    SetCancelButton(secondCaption ? *secondCaption : CString(CLoadStr(kTextNo)), kIconNo, kIconNoDisabled);
    return Show(message, focusFirst, checkText);
}

void CPrompt::ShowMessage(const CString& message, const CString& checkText, const CString* caption, int icon,
                          int disabledIcon) {
    SetButtonLayout(2);
    SetCancelButton(caption ? *caption : m_standardCaptions[0], icon, disabledIcon);
    Show(message, 1, checkText);
}

int CPrompt::AskOkCancel(const CString& message, int, const CString& checkText) {
    SetButtonLayout(3);
    SetOkButton(CLoadStr(kTextOk), kIconOk, kIconOkDisabled);
    return Show(message, 1, checkText);
}

void CPrompt::ShowSingleChoice(const CString& message, const CString& checkText, const CString* caption,
                               int icon, int disabledIcon) {
    SetButtonLayout(2);
    SetCancelButton(caption ? *caption : CString(CLoadStr(kTextOk)), icon, disabledIcon);
    Show(message, 1, checkText);
}

int CPrompt::AskText(const CString& message, const CString& preset, int maxLength) {
    inputText_ = preset;
    flags_ |= kInputBox;
    maxInputLength_ = maxLength;
    return Show(message, 0, CString());
}

INT_PTR CPrompt::DoModal() {
    const INT_PTR result = CXGDialog::DoModal();
    return result == IDCANCEL ? 0 : result;
}

void CPrompt::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Control(dx, kInputId, input_);
    DDX_Control(dx, kCheckId, check_);
    DDX_Control(dx, kScrollId, scroll_);
    DDX_Control(dx, kMessageId, message_);
    DDX_Text(dx, kMessageId, messageText_);
    DDX_Text(dx, kScrollId, scrollText_);
    DDX_Text(dx, kInputId, inputText_);
    DDX_Check(dx, kCheckId, m_checkState);
}

BOOL CPrompt::OnInitDialog() {
    CXGDialog::OnInitDialog();
    scrollText_ = messageText_;
    scrollText_.Replace(L"\n", L"\r\r\n");
    message_.ShowWindow(SW_HIDE);
    scroll_.ShowWindow(SW_HIDE);
    scroll_.SetReadOnly(TRUE);
    check_.ShowWindow(SW_HIDE);
    check_.SetWindowText(checkText_);
    input_.ShowWindow(SW_HIDE);
    input_.SetWindowText(inputText_);
    input_.Init(CEditEx::kKeypad, nullptr);
    if (secretInput_ == 1) input_.SetPassword(1);
    // The values go in before the focus, so that the preset text stays selected.
    UpdateData(FALSE);
    if (flags_ & kInputBox) {
        input_.SetFocus();
        input_.SetSel(0, -1);
        input_.SendMessage(EM_SCROLLCARET);
    } else {
        const UINT focusId = focusSecond_ == 1 || GetButtonLayout() == 2 ? IDCANCEL : IDOK;
        if (CWnd* button = GetDlgItem(int(focusId))) button->SetFocus();
    }
    if (CQVBaseApp* app = CQVBaseApp::Current()) app->playSound(soundKind_);
    if (autoCloseMs_ != 0) SetTimer(kAutoCloseTimer, UINT(autoCloseMs_));
    return FALSE;
}

BOOL CPrompt::PreTranslateMessage(MSG* msg) {
    if ((flags_ & kInputBox) && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        OnOK();
        return TRUE;
    }
    return CXGDialog::PreTranslateMessage(msg);
}

void CPrompt::onTimer(UINT_PTR id) {
    if (id != kAutoCloseTimer) {
        OnTimer(id);
        return;
    }
    KillTimer(kAutoCloseTimer);
    PostMessage(WM_CLOSE);
}

int CPrompt::wrappedHeight(CWnd& control, const CString& text, int width) {
    CDC* dc = control.GetDC();
    if (!dc) return 0;
    CFont* old = control.GetFont() ? dc->SelectObject(control.GetFont()) : nullptr;
    CRect r(0, 0, width, 0);
    dc->DrawText(text, &r, DT_WORDBREAK | DT_CALCRECT | DT_LEFT);
    if (old) dc->SelectObject(old);
    control.ReleaseDC(dc);
    return r.Height();
}

void CPrompt::OnLayout(const CRect& content) {
    const int x = content.left + X(5);
    const int y = content.top + Y(5);
    const int w = content.Width() - X(10);
    const int height = content.bottom - content.top;
    CRect area(x, y, x + w, y + height - Y(10));
    if (flags_ & kHasCheck) {
        const int available = height - Y(10);
        const int checkHeight = wrappedHeight(check_, checkText_, w - X(25)) + Y(10);
        area = CRect(x, y, x + w, y + available - checkHeight);
        check_.MoveWindow(x, y + available - checkHeight, w, checkHeight);
        check_.ShowWindow(SW_SHOW);
    } else if (flags_ & kInputBox) {
        int textHeight = Y(wrappedHeight(message_, messageText_, w - X(25))) + Y(20);
        const int third = height / 3;
        if (third < textHeight) textHeight = third;
        area = CRect(x, y + third - textHeight, x + w, y + third);
        CRect field;
        input_.GetWindowRect(&field);
        input_.MoveWindow(x, y + third, w, field.Height());
        if (maxInputLength_ > 0) input_.LimitText(maxInputLength_);
        input_.ShowWindow(SW_SHOW);
    }
    message_.MoveWindow(area);
    scroll_.MoveWindow(area);
    // A message taller than its area scrolls in the read-only edit, except in an input box.
    scrolling_ = !(flags_ & kInputBox) && wrappedHeight(scroll_, scrollText_, area.Width()) > area.Height();
    if (scrolling_)
        scroll_.ShowWindow(SW_SHOW);
    else
        message_.ShowWindow(SW_SHOW);
}

void CPrompt::InstallAsAppMessageBox(bool on) {
    if (!on) {
        SetAppMessageBoxHandler(nullptr);
        return;
    }
    SetAppMessageBoxHandler([](const CString& text, UINT type) {
        CPrompt box(L"Quovale");
        switch (type & 0xF) {
        case MB_YESNO:
            return box.AskYesNo(text) == 1 ? IDYES : IDNO;
        case MB_OKCANCEL:
            return box.AskOkCancel(text) == 1 ? IDOK : IDCANCEL;
        default:
            box.ShowMessage(text);
            return int(IDOK);
        }
    });
}
