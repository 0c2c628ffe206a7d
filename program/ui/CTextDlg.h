#pragma once
// A read-only text report in a monospaced font on the common dialog frame, with one optional
// check box under the text whose state the caller reads afterwards.
#include "platform/framework/CButton.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class CTextDlg : public CXGDialog {
public:
    static constexpr UINT kLargeTemplate = 2203;
    static constexpr UINT kTemplate = 2204;
    static constexpr UINT kText = 1015;
    static constexpr UINT kCheck = 1401;

    explicit CTextDlg(CWnd* parent = nullptr);

    // Mode 0: a plain viewer with one close button; otherwise the footer the caller set up.
    // Returns 1, 2, 2624 or -1.
    virtual int Run(const CString& title, const CString& text, int mode, const CString& checkCaption);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    int m_check = 0;
    CEditEx& GetTextField() { return m_textField; }
    CButton& GetCheckBox() { return m_checkBox; }

private:
    void OnLayout(const CRect& body) override;
    void OnTextFocus();
    void OnThirdButton();
    void removeSelection();

    CEditEx m_textField;
    CString m_text;
    CString m_checkCaption = L" ";
    CButton m_checkBox;
    int m_checkShown = 0;
    int m_mode = 0;
};
