#include "program/gnss/screens/CGPSDlgTerminal.h"

#include "platform/framework/VirtualKeys.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/RegisteredMessage.h"
#include "program/gnss/G2.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

enum Text : UINT { kTitle = 26453, kScript = 15628, kClear = 15629, kResetNotice = 16661 };
constexpr const wchar_t* kTooLong = L"The command is too long to send.";
constexpr const wchar_t* kBadCharacter = L"The command holds a character the receiver cannot take.";
constexpr const wchar_t* kNotSent = L"The receiver link was busy; the command was not sent.";
constexpr const wchar_t* kProduct = L"Quovale";
constexpr int kLineMode = 2;
constexpr int kRowHeight = 21;

CString dataFolder() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetProgramPath() : CString(L"\\");
}

} // namespace

CGPSDlgTerminal::CGPSDlgTerminal(G2& manager, CWnd* parent)
    : CXGDialog(kTemplate, parent), manager_(manager) {
    serialMessage_ = RegisterWindowMessage(L"CGPSSerial_Message");
    MapMessage(serialMessage_, [this](WPARAM, LPARAM) -> LRESULT {
        onSerialMessage();
        return 0;
    });
    MapCommand(kSend, [this] { OnSend(); });
    MapCommand(IDOK, [this] { OnImportScript(); });
    MapCommand(CPrompt::kThirdResult, [this] { OnClear(); });
}

void CGPSDlgTerminal::prepareLink() {
    G2Base* driver = manager_.Driver();
    if (!driver) return;
    CGPSSerial& link = driver->Link();
    savedMode_ = link.GetMode();
    driver->StopOutput();
    driver->Internet().SetStopFlag(1);
    link.SetInactivityNotices(0);
    link.SetMode(kLineMode, 0);
    const HWND window = GetSafeHwnd();
    const UINT message = serialMessage_;
    link.SetOwnerWindow([window, message](WPARAM wp, LPARAM lp) { ::PostMessage(window, message, wp, lp); });
}

void CGPSDlgTerminal::restoreLink() {
    G2Base* driver = manager_.Driver();
    if (!driver) return;
    CGPSSerial& link = driver->Link();
    link.SetOwnerWindow(nullptr);
    link.SetInactivityNotices(1);
    link.SetMode(savedMode_, 0);
    driver->Internet().SetStopFlag(0);
    driver->StopOutput();
    driver->StartOutput();
}

INT_PTR CGPSDlgTerminal::DoModal() {
    reset_ = 0;
    const INT_PTR result = CXGDialog::DoModal();
    G2Services& services = G2Services::Current();
    services.WaitCursor(1);
    if (reset_ == 0) restoreLink();
    services.WaitCursor(0);
    return result;
}

BOOL CGPSDlgTerminal::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(4);
    SetOkButton(CLoadStr(kScript), 0, 0);
    SetThirdButton(CLoadStr(kClear), 0, 0);
    SetCancelButton(m_standardCaptions[1]);
    SetHelpPage(L"gps-command-console.htm");
    m_bodyAutoSize = 0;
    CXGDialog::OnInitDialog();
    // The link is handed over once the window exists, so that its lines have somewhere to go.
    G2Services::Current().WaitCursor(1);
    prepareLink();
    G2Services::Current().WaitCursor(0);
    transferHistory(0);
    send_.Initialize(this, kSend, kSend, CString(), 0, 32, 1);
    outputBox_.SetReadOnly(TRUE);
    // The output is never trimmed, so the box holds all of it, past an edit box's usual limit.
    outputBox_.SetLimitText(0);
    scrollToEnd();
    command_.SetFocus();
    return TRUE;
}

void CGPSDlgTerminal::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Control(dx, kOutput, outputBox_);
    DDX_Control(dx, kCommand, command_);
    DDX_Text(dx, kOutput, output_);
    DDX_CBString(dx, kCommand, commandText_);
}

void CGPSDlgTerminal::OnLayout(const CRect& body) {
    const int row = dlgscale::Y(kRowHeight);
    CRect button;
    send_.GetWindowRect(&button);
    const int wb = button.Width();
    const int ho = body.Height() - dlgscale::Y(4) - row;
    outputBox_.MoveWindow(body.left + dlgscale::X(1), body.top + dlgscale::Y(1),
                          body.Width() - dlgscale::X(2), ho);
    const int y = body.top + dlgscale::Y(1) + ho + dlgscale::Y(1);
    CRect command(body.left + dlgscale::X(1), y, body.right - wb - dlgscale::X(2), y + row);
    command_.MoveWindow(&command);
    send_.MoveWindow(body.right - wb - dlgscale::X(1), y, wb, row);
}

BOOL CGPSDlgTerminal::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        const HWND focus = ::GetFocus();
        if (focus && (focus == command_.GetSafeHwnd() || ::IsChild(command_.GetSafeHwnd(), focus))) {
            OnSend();
            return TRUE;
        }
    }
    return CXGDialog::PreTranslateMessage(msg);
}

void CGPSDlgTerminal::OnSend() {
    UpdateData(TRUE);
    SendCommand(commandText_);
}

int CGPSDlgTerminal::CheckCommand(const CString& text, CString* why) {
    if (text.GetLength() > kLongestCommand) {
        if (why) *why = kTooLong;
        return 0;
    }
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned c = unsigned(text[i]);
        if (c < 32 || (c >= 127 && c < 160) || c > 255) {
            if (why) *why = kBadCharacter;
            return 0;
        }
    }
    return 1;
}

int CGPSDlgTerminal::SendCommand(CString text) {
    text.Remove(L'\n');
    text.Remove(L'\r');
    int sent = kNothing;
    CString why;
    if (!text.IsEmpty() && CheckCommand(text, &why) != 1) {
        CPrompt(GetTitle(), this).ShowSingleChoice(why);
        sent = kRefused;
    } else if (!text.IsEmpty()) {
        char buffer[kSendBuffer] = {};
        CSurveyUtility::ToAnsi(text, buffer, kSendBuffer - 2);
        const std::size_t length = std::strlen(buffer);
        buffer[length] = '\r';
        buffer[length + 1] = '\n';
        G2Base* driver = manager_.Driver();
        sent = driver && driver->WriteData(buffer, int(length + 2)) > 0 ? kSent : kBusy;
        if (sent == kBusy) CPrompt(GetTitle(), this).ShowSingleChoice(kNotSent);
        if (command_.GetSafeHwnd()) {
            const int existing = command_.FindStringExact(-1, text);
            if (existing >= 0) command_.DeleteString(UINT(existing));
            command_.InsertString(0, text);
            command_.SetCurSel(0);
        }
    }
    if (command_.GetSafeHwnd()) {
        command_.SetFocus();
        command_.SetEditSel(0, -1);
    }
    if (text == L"reset") {
        CString notice;
        notice.Format(CLoadStr(kResetNotice).GetString(), kProduct, kProduct);
        CPrompt(GetTitle(), this).ShowSingleChoice(notice);
        reset_ = 1;
        EndDialog(IDCANCEL);
    }
    return sent;
}

void CGPSDlgTerminal::onSerialMessage() {
    G2Base* driver = manager_.Driver();
    if (!driver) return;
    char buffer[CGPSSerial::kSlotSize + 1] = {};
    int length = 0;
    if (driver->Link().ReadMessage(buffer, &length) != 1 || length <= 0) return;
    AppendLine(buffer, length);
}

void CGPSDlgTerminal::AppendLine(const char* bytes, int length) {
    std::string shown(bytes, std::size_t(std::max(0, length)));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = ' ';
    const CString line = CSurveyUtility::FromAnsi(shown.data(), int(shown.size()));
    const CString added = output_.IsEmpty() ? line : CString(L"\r\n") + line;
    output_ += added;
    if (!outputBox_.GetSafeHwnd()) return;
    // Appended at the end rather than rewritten whole: a long session stays as fast as a new one.
    outputBox_.SetRedraw(FALSE);
    const int end = outputBox_.GetWindowTextLength();
    outputBox_.SetSel(end, end, TRUE);
    outputBox_.ReplaceSel(added);
    scrollToEnd();
    outputBox_.SetRedraw(TRUE);
    outputBox_.Invalidate();
}

void CGPSDlgTerminal::scrollToEnd() {
    const int end = outputBox_.GetWindowTextLength();
    outputBox_.SetSel(end, end, TRUE);
    outputBox_.SendMessage(EM_SCROLLCARET, 0, 0);
}

void CGPSDlgTerminal::OnClear() {
    output_.Empty();
    if (outputBox_.GetSafeHwnd()) outputBox_.SetWindowText(L"");
}

void CGPSDlgTerminal::OnImportScript() {
    CFileBrowse browse;
    browse.SetTitle(L"Import Script File");
    browse.SetFlags(2);
    browse.SetFilter(L"*.*", L"All Files (*.*)");
    browse.SetInitialDir(scriptFolder_.IsEmpty() ? dataFolder() : scriptFolder_);
    if (browse.DoModal() != 1) return;
    scriptFolder_ = browse.GetFolderPath();
    Invalidate();
    UpdateWindow();
    SendScript(browse.GetPathName());
}

int CGPSDlgTerminal::SendScript(const CString& path) {
    const auto host = DeviceRoot::ToHost(path.GetString());
    std::unique_ptr<FILE, int (*)(FILE*)> file(host ? std::fopen(host->c_str(), "r") : nullptr, &std::fclose);
    if (!file) return 0;
    char line[kScriptLine + 1] = {};
    while (std::fgets(line, sizeof line, file.get())) {
        // A line longer than the buffer arrives in pieces; each piece is sent as the handheld did.
        SendCommand(CSurveyUtility::FromAnsi(line, int(std::strlen(line))));
        if (reset_) break;
        G2Services::Current().Pause(kScriptPauseMs);
    }
    return 1;
}

void CGPSDlgTerminal::transferHistory(int intoHistory) {
    if (!command_.GetSafeHwnd()) return;
    if (intoHistory == 0) {
        for (const CString& entry : history_)
            command_.AddString(entry);
        history_.clear();
        return;
    }
    history_.clear();
    for (int i = 0; i < command_.GetCount(); ++i) {
        CString entry;
        command_.GetLBText(i, entry);
        history_.push_back(entry);
    }
}

void CGPSDlgTerminal::OnCancel() {
    transferHistory(1);
    CXGDialog::OnCancel();
}
