#pragma once
// The program's own on-screen keyboard: an edit field over a soft keypad with an alphabetic page
// and a numeric page with a small chain calculator. It edits its own copy of the text and hands
// the whole text back after OK; it never types into the field it serves.
#include "platform/framework/CEdit.h"
#include "platform/framework/CFont.h"
#include "program/ui/CKeypadControl.h"
#include "program/ui/CXGDialog.h"

class CKeyPadDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2870;
    static constexpr UINT kField = 2888;
    static constexpr UINT kKeypad = 3498;
    static constexpr UINT kTitleText = 15035;

    enum Code {
        kCharacter = 0,
        kCalc = 1,
        kSpace = 2,
        kBackspace = 3,
        kEnter = 4,
        kCancelKey = 5,
        kOkKey = 6,
        kEsc = 11,
        kNum = 256,
        kAlpha = 257,
        kAdd = 258,
        kSubtract = 259,
        kMultiply = 260,
        kDivide = 261,
        kEquals = 262,
    };
    enum Operation { kNone = 0, kAddOp = 1, kSubtractOp = 2, kMultiplyOp = 3, kDivideOp = 4 };

    explicit CKeyPadDlg(CWnd* parent = nullptr);
    ~CKeyPadDlg() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;

    // The application's keypad hook: edits the field's text in the keypad and, after OK, puts the
    // text back into the field and posts it an Enter key-down. Answers the dialog's result.
    static INT_PTR EditField(CWnd* field, int digitsOnly, int password, int limit);

    CString GetText() const { return m_strText; }
    void ShowAlphaPage();
    void ShowNumericPage();
    void BuildAlphaPage();
    void BuildNumericPage();
    void InsertText(const CString& text);
    bool ParseNumber(double& value);
    bool ApplyPendingOperation();
    void BeginOperation(int operation);

    CKeypadControl& GetKeypad() { return m_keypad; }
    CEdit& GetField() { return m_field; }
    bool IsAlphaPage() const { return m_alphaPage; }

    CString m_strText;
    int m_nSelStart = 0;
    int m_nSelEnd = -1;
    bool m_bDigitsOnly = false;
    bool m_bPassword = false;
    int m_nLimit = -1;

private:
    void onKeyPressed(int index);
    void backspace();
    void calculator();
    void closeWithText();
    void placeField();
    void addKey(const KeyFace& face, int column, int row, int columnSpan = 1, int rowSpan = 1,
                bool highlight = false);
    void addKey(const KeyFace& glyph, const KeyFace& text, int column, int row, int columnSpan, int rowSpan);
    void setFieldText(const CString& text, int caret);

    CEdit m_field;
    CKeypadControl m_keypad;
    CFont m_fieldFont;
    bool m_fontMade = false;
    bool m_alphaPage = false;
    double m_accumulator = 0.0;
    int m_pendingOperation = kNone;
};
