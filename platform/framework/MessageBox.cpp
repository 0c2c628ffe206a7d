/*
 * Shows a modal box with a text and a row of buttons and returns the id of the button chosen.
 * Scripted responders are asked first, then the mode that ends unanswered boxes; a dialog is built
 * and run when neither applies. One button table feeds both the template that draws the buttons
 * and the dialog that maps their commands, so the two agree. The AfxMessageBox forms find the
 * text, caption and owner and end in the same call.
 */
#include "platform/framework/MessageBox.h"

#include "platform/framework/CDialog.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/ModalResponders.h"
#include "platform/resources/ResourceLibrary.h"

namespace {

struct BoxButton {
    int id;
    const wchar_t* label;
};

std::vector<BoxButton> buttonsOf(UINT type) {
    // The mask drops icon and default-button flags, so MB_YESNO | MB_ICONQUESTION still gives Yes
    // and No.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, L"Abort"}, {IDRETRY, L"Retry"}, {IDIGNORE, L"Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, L"Yes"}, {IDNO, L"No"}, {IDCANCEL, L"Cancel"}};
    case MB_YESNO:
        return {{IDYES, L"Yes"}, {IDNO, L"No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, L"Retry"}, {IDCANCEL, L"Cancel"}};
    default:
        return {{IDOK, L"OK"}};
    }
}

// The answer of a box closed without a choice.
int cancelAnswer(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDCANCEL;
    }
}

class MessageBoxDialog : public CDialog {
public:
    explicit MessageBoxDialog(UINT type) : type_(type) {
        for (const auto& b : buttonsOf(type))
            MapCommand(UINT(b.id), [this, id = b.id] { EndDialog(id); });
        // Covers the types without a Cancel button too: IDCANCEL ends an MB_YESNO box with IDNO.
        // Where there is a Cancel button, both mappings end with IDCANCEL.
        MapCommand(IDCANCEL, [this] { EndDialog(cancelAnswer(type_)); });
    }

private:
    UINT type_;
};

DialogTemplate boxTemplate(const CString& text, const CString& caption, UINT type) {
    SIZE screen = WindowSystem::ScreenSize();
    int width = std::min<int>(screen.cx - 20, 220);
    // Estimates 30 characters a line: 65 characters give 3 lines and a height of 102, which puts
    // the buttons 6 units below the label.
    int lines = 1 + text.GetLength() / 30;
    int height = 60 + lines * 14;
    DialogTemplate t;
    t.width = width;
    t.height = height;
    t.x = (screen.cx - width) / 2;
    t.y = (screen.cy - height) / 2;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION;
    t.caption = caption.str();
    DialogControlTemplate label;
    label.id = 0xFFFF;
    label.className = L"Static";
    label.x = 8;
    label.y = 6;
    label.width = width - 16;
    label.height = lines * 14;
    label.style = WS_VISIBLE | SS_LEFT;
    label.text = text.str();
    t.controls.push_back(label);
    auto buttons = buttonsOf(type);
    int bw = 56;
    // Centres the row, counting a gap of 6 after each button: two buttons in a width of 220 start
    // at 48 and 110.
    int x = (width - int(buttons.size()) * (bw + 6)) / 2;
    for (const auto& b : buttons) {
        DialogControlTemplate c;
        c.id = b.id;
        c.className = L"Button";
        c.x = x;
        c.y = height - 22 - 26;
        c.width = bw;
        c.height = 20;
        c.style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
        c.text = b.label;
        t.controls.push_back(c);
        x += bw + 6;
    }
    return t;
}

} // namespace

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    CString t = text ? text : L"";
    CString c = caption ? caption : L"";
    int answer = 0;
    if (ModalResponders::AnswerBox(t, c, type, answer)) return answer;
    if (ModalResponders::EndUnanswered()) {
        ModalResponders::RecordUnanswered(L"message box: " + t);
        return cancelAnswer(type);
    }
    MessageBoxDialog box(type);
    box.InitModalIndirect(boxTemplate(t, c, type), CWnd::FromHandle(owner));
    INT_PTR r = box.DoModal();
    // A negative result is no button id, so it counts as closing the box without a choice.
    return r < 0 ? cancelAnswer(type) : int(r);
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    CWinApp* app = AfxGetApp();
    CString caption = app ? app->m_pszAppName : CString();
    CWnd* main = AfxGetMainWnd();
    return MessageBox(main ? main->GetSafeHwnd() : nullptr, text, caption, type);
}

int AfxMessageBox(UINT textId, UINT type, UINT helpId) {
    auto text = ResourceLibrary::Instance().String(textId);
    // An id without a string still asks for the box, with empty text.
    return AfxMessageBox(text ? text->c_str() : L"", type, helpId);
}
