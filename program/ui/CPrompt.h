#pragma once
// The program's own modal message box: information, yes/no and OK/cancel questions, a choice of
// three footer buttons and a one-line text input, with an optional check box, a sound on opening
// and an optional automatic close. A box is built on the caller's stack for one question.
#include "platform/framework/CButton.h"
#include "platform/framework/CEdit.h"
#include "program/ui/CStaticEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class CPrompt : public CXGDialog {
public:
    static constexpr UINT kTemplate = 555;
    static constexpr UINT kMessageId = 2626;
    static constexpr UINT kScrollId = 2810;
    static constexpr UINT kCheckId = 1402;
    static constexpr UINT kInputId = 2978;
    static constexpr UINT kAutoCloseTimer = 543;
    // The result of the third footer button.
    static constexpr int kThirdResult = 2624;
    // Flags.
    static constexpr UINT kHasCheck = 1;
    static constexpr UINT kInputBox = 2;

    CPrompt(const CString& title, CWnd* parent = nullptr, int soundKind = 4, int autoCloseMs = 0);
    ~CPrompt() override;

    // 1 for footer button 1, 0 for button 2 and the automatic close, 2624 for the third button,
    // -1 when the box cannot be made.
    int Show(const CString& message, int focusFirst, const CString& checkText);
    int ShowText(const CString& message, int focusFirst = 1, const CString& checkText = CString());
    int ShowTextAllButtons(const CString& message, int focusFirst = 1, const CString& checkText = CString());
    // A given caption replaces the default text.
    int AskYesNo(const CString& message, int focusFirst = 1, const CString& checkText = CString(),
                 const CString* firstCaption = nullptr, const CString* secondCaption = nullptr);
    void ShowMessage(const CString& message, const CString& checkText = CString(),
                     const CString* caption = nullptr, int icon = kIconOk,
                     int disabledIcon = kIconOkDisabled);
    int AskOkCancel(const CString& message, int unused = 0, const CString& checkText = CString());
    void ShowSingleChoice(const CString& message, const CString& checkText = CString(),
                          const CString* caption = nullptr, int icon = kIconOk,
                          int disabledIcon = kIconOkDisabled);
    // Limit 0 or less: no limit. Read the text with GetInputText after a result of 1.
    int AskText(const CString& message, const CString& preset, int maxLength);
    // 1: AskText's entry is a secret and shows masked.
    void SetSecretInput(int on) { secretInput_ = on; }
    CString GetInputText() const { return inputText_; }
    const CString& GetMessageText() const { return messageText_; }

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnLayout(const CRect& body) override;

    // Routes the library's alert boxes (AppMessageBox) through this box; false puts the default back.
    static void InstallAsAppMessageBox(bool on);

    // 1 while the check box is ticked; read by the caller after the box has closed.
    int m_checkState = 0;

    // What the first layout showed, for the box's own checks.
    bool IsScrollingMessage() const { return scrolling_; }
    int GetFlags() const { return flags_; }

private:
    void setFooterButton(int which, const CString& caption, int icon, int disabledIcon);
    int wrappedHeight(CWnd& control, const CString& text, int width);
    void onTimer(UINT_PTR id);

    CEditEx input_;
    CButton check_;
    CEdit scroll_;
    CStaticEx message_;
    CString messageText_;
    CString scrollText_;
    CString inputText_;
    UINT flags_ = 0;
    CString checkText_;
    int maxInputLength_ = 0;
    int secretInput_ = 0;
    int soundKind_ = 4;
    int autoCloseMs_ = 0;
    int focusSecond_ = 1;
    bool scrolling_ = false;
};
