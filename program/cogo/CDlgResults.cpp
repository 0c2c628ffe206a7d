/*
 * Reads a device file into a read-only field when the dialog opens and keeps the view at the end
 * of the text. OnInitDialog loads the whole file into m_text, the field gets what ShownText leaves
 * of it, and scrollToEnd runs then and again when the window is shown.
 */
#include "program/cogo/CDlgResults.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/WideText.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"

#include <fstream>
#include <string>
#include <string_view>

namespace {

constexpr std::streamsize kBlock = 1024;

} // namespace

CDlgResults::CDlgResults(CWnd* parent, UINT templateId) : CXGDialog(templateId, parent) {
    SetTitle(CString());
    MapMessage(WM_SHOWWINDOW, [this](WPARAM wp, LPARAM lp) {
        const LRESULT result = CXGDialog::DefWindowProc(WM_SHOWWINDOW, wp, lp);
        if (wp) onShow();
        return result;
    });
}

CString CDlgResults::ReadText(const CString& path) {
    const auto host = DeviceRoot::ToHost(path.GetString());
    if (!host) return CString();
    std::ifstream in(*host, std::ios::binary);
    if (!in) {
        // Append mode creates the file if it is missing but leaves the content alone if it exists
        // and merely failed to open.
        std::ofstream(*host, std::ios::binary | std::ios::app);
        return CString();
    }
    std::string bytes;
    char block[kBlock];
    // The last, short block makes the read fail although it delivered bytes; gcount keeps it from
    // being lost.
    while (in.read(block, kBlock) || in.gcount() > 0) {
        const std::string part(block, size_t(in.gcount()));
        bytes += part.substr(0, part.find('\0'));
    }
    if (pl::sys::IsUtf8(bytes)) return CString::FromUtf8(bytes);
    CString text;
    // Going through unsigned char maps byte 0xE9 to character 0xE9, where a signed char would
    // widen to a negative value.
    for (char c : bytes)
        text += wchar_t(static_cast<unsigned char>(c));
    return text;
}

CString CDlgResults::ShownText(const CString& text) {
    if (text.GetLength() <= kShownLimit) return text;
    // The notice comes on top of the limit: 64513 characters lose the first one and gain the
    // notice.
    return CString(CLoadStr(kTextCutOff)) + text.Right(kShownLimit);
}

void CDlgResults::ShowFile(const CString& path, const CString& title) {
    CDlgResults results;
    results.SetFile(path);
    results.SetTitle(title);
    results.DoModal();
}

void CDlgResults::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kText, m_textField);
}

BOOL CDlgResults::OnInitDialog() {
    if (GetTitle().IsEmpty()) SetTitle(CLoadStr(kTextDefaultTitle));
    SetButtonLayout(2);
    SetCancelButton(m_standardCaptions[2]);
    CXGDialog::OnInitDialog();
    m_text = path_.IsEmpty() ? CString() : ReadText(path_);
    m_textField.SetFontName(L"Courier New");
    m_textField.SetReadOnly(1);
    m_textField.SetWindowText(ShownText(m_text));
    m_textField.SetFocus();
    scrollToEnd();
    // FALSE keeps the focus on the field set above.
    return FALSE;
}

void CDlgResults::scrollToEnd() {
    const int end = m_textField.GetWindowTextLength();
    m_textField.SetSel(end, end);
    m_textField.SendMessage(EM_SCROLLCARET);
}

void CDlgResults::onShow() {
    if (!m_textField.GetSafeHwnd()) return;
    scrollToEnd();
    m_textField.Invalidate();
}

void CDlgResults::OnLayout(const CRect& body) {
    m_textField.MoveWindow(body.left + dlgscale::X(1), body.top, body.Width() - dlgscale::X(1),
                           body.Height());
}
