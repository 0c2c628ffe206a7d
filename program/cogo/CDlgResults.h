#pragma once
// The text results window: a text file shown read-only in a fixed-width font, scrolled to its
// end, with one close button. The COGO history and the file browser's viewer use it.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class CDlgResults : public CXGDialog {
public:
    static constexpr UINT kTemplate = 170;
    static constexpr UINT kText = 1015;
    static constexpr UINT kTextDefaultTitle = 21654;
    static constexpr UINT kTextCutOff = 21656;
    // The most characters the field shows; a longer text shows its end behind text 21656.
    static constexpr int kShownLimit = 64512;

    explicit CDlgResults(CWnd* parent = nullptr, UINT templateId = kTemplate);

    // The device path of the file to show; a missing file is created empty. Empty shows nothing.
    void SetFile(const CString& path) { path_ = path; }
    // The file's bytes as text: UTF-8 when the bytes are valid UTF-8, else each byte the
    // character of the same code; a zero byte ends the text of its 1024-byte block.
    static CString ReadText(const CString& path);
    // What the field shows of the text.
    static CString ShownText(const CString& text);
    // The file in a window of its own, titled as given; returns when it is closed.
    static void ShowFile(const CString& path, const CString& title);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnLayout(const CRect& body) override;
    void onShow();
    void scrollToEnd();

    CEditEx m_textField;
    CString m_text;
    CString path_;
};
