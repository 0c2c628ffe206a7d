#include "program/ui/CKeyPadDlg.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/VirtualKeys.h"
#include "program/ui/CKeypadColours.h"
#include "program/ui/DialogScale.h"
#include "program/ui/EditKeys.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr COLORREF kHighlight = RGB(80, 80, 80);
constexpr int kSmall = 70, kNormal = 80, kLarge = 120;
constexpr wchar_t kFillerLabel[] = L"EDIT_FILLER";
constexpr wchar_t kEraseLeft[] = L"\u232B";

KeyFace plain(const wchar_t* label, int code = CKeyPadDlg::kCharacter, int size = kNormal) {
    return KeyFace(label, code, size);
}

// A letter key: lower case, capital, and its symbol.
KeyFace letter(const wchar_t* normal, const wchar_t* capital, const wchar_t* symbol, int symbolCode = 0) {
    return KeyFace(normal, 0, capital, 0, symbol, symbolCode, kNormal);
}

// "%f", then trailing zeros and a trailing point dropped.
CString formatResult(double value) {
    CString text;
    text.Format(L"%f", value);
    if (text.Find(L'.') < 0) return text;
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text;
}

} // namespace

CKeyPadDlg::CKeyPadDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapMessage(CKeypadControl::kKeyPressed, [this](WPARAM wp, LPARAM) {
        onKeyPressed(int(wp));
        return LRESULT(0);
    });
    MapMessage(WM_ERASEBKGND, [this](WPARAM wp, LPARAM) {
        CRect client;
        GetClientRect(&client);
        if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wp)))
            dc->FillSolidRect(&client, CKeypadControl::kBackgroundColour);
        return LRESULT(1);
    });
}

CKeyPadDlg::~CKeyPadDlg() = default;

void CKeyPadDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kField, m_field);
}

BOOL CKeyPadDlg::OnInitDialog() {
    if (!m_fontMade) m_fontMade = m_fieldFont.CreatePointFont(dlgscale::Y2(110), L"Arial Unicode MS");
    SetTitle(CLoadStr(kTitleText));
    SetButtonLayout(0);
    m_keypadIcon = 0;
    m_calculatorIcon = 0;
    SetHelpPage(L"Keypad.htm");
    CXGDialog::OnInitDialog();

    m_field.SetWindowText(m_strText);
    if (m_bPassword) m_field.SetPasswordChar(L'*');
    m_field.SetFocus();
    m_field.SetSel(m_nSelStart, m_nSelEnd);
    m_field.SendMessage(EM_SCROLLCARET);
    if (m_nLimit > 0) m_field.LimitText(m_nLimit);
    if (m_fontMade) m_field.SetFont(&m_fieldFont);

    CRect client;
    GetClientRect(&client);
    m_keypad.Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY,
                    CRect(0, dlgscale::Y(20), client.right, client.bottom), this, kKeypad);
    ShowAlphaPage();
    return FALSE;
}

BOOL CKeyPadDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return CXGDialog::PreTranslateMessage(msg);
    const UINT key = UINT(msg->wParam);
    const bool swallowed = m_bDigitsOnly && !(key >= '0' && key <= '9');
    if (key == VK_ESCAPE) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (key == VK_RETURN) {
        closeWithText();
        return TRUE;
    }
    return swallowed ? TRUE : CXGDialog::PreTranslateMessage(msg);
}

void CKeyPadDlg::closeWithText() {
    m_field.GetWindowText(m_strText);
    EndDialog(IDOK);
}

void CKeyPadDlg::ShowAlphaPage() {
    m_alphaPage = true;
    m_keypad.SetGrid(10, 8);
    m_keypad.SetLetterState(true);
    BuildAlphaPage();
    m_keypad.Layout();
}

void CKeyPadDlg::ShowNumericPage() {
    m_alphaPage = false;
    m_keypad.SetGrid(12, CQVBaseApp::RunsLandscape() ? 7 : 8);
    BuildNumericPage();
    m_keypad.Layout();
}

void CKeyPadDlg::addKey(const KeyFace& face, int column, int row, int columnSpan, int rowSpan,
                        bool highlight) {
    m_keypad.AddKey(
        KeyDef(face, column, row, columnSpan, rowSpan, CKeypadColours::Background(), kHighlight, highlight));
}

void CKeyPadDlg::addKey(const KeyFace& glyph, const KeyFace& text, int column, int row, int columnSpan,
                        int rowSpan) {
    m_keypad.AddKey(
        KeyDef(glyph, text, column, row, columnSpan, rowSpan, CKeypadColours::Background(), kHighlight));
}

// The edit field covers the placeholder key of row 0.
void CKeyPadDlg::placeField() {
    const KeyDef& filler = m_keypad.GetKey(0);
    CRect r = m_keypad.GetKeyRect(filler.column, filler.row, filler.columnSpan, filler.rowSpan);
    CRect keypad;
    m_keypad.GetWindowRect(&keypad);
    ScreenToClient(&keypad);
    r.OffsetRect(keypad.left, keypad.top);
    m_field.SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKeyPadDlg::BuildAlphaPage() {
    m_keypad.ClearKeys();
    addKey(plain(kFillerLabel, CKeypadControl::kFillerCode), 0, 0, 9);
    placeField();
    addKey(plain(kEraseLeft, kBackspace, kSmall), plain(L"Bksp", kBackspace, kSmall), 9, 0, 1, 1);
    const wchar_t* digits[] = {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"0"};
    for (int c = 0; c < 10; ++c)
        addKey(plain(digits[c]), c, 1);
    const wchar_t* row2[][3] = {
        {L"q", L"Q", L"~"}, {L"w", L"W", L"`"}, {L"e", L"E", L"$"}, {L"r", L"R", L"%"}, {L"t", L"T", L"^"},
        {L"y", L"Y", L"&"}, {L"u", L"U", L"|"}, {L"i", L"I", L"_"}, {L"o", L"O", L"("}, {L"p", L"P", L")"}};
    for (int c = 0; c < 10; ++c)
        addKey(letter(row2[c][0], row2[c][1], row2[c][2]), c, 2);
    const wchar_t* row3[][3] = {{L"a", L"A", L":"}, {L"s", L"S", L"'"}, {L"d", L"D", L"{"},
                                {L"f", L"F", L"}"}, {L"g", L"G", L"["}, {L"h", L"H", L"]"},
                                {L"j", L"J", L"<"}, {L"k", L"K", L">"}, {L"l", L"L", L"\\"}};
    for (int c = 0; c < 9; ++c)
        addKey(letter(row3[c][0], row3[c][1], row3[c][2]), c, 3);
    addKey(plain(L"\u23CE", kEnter, kNormal), plain(L"Enter", kEnter, kSmall), 9, 3, 1, 2);
    addKey(plain(L"\u21E7", CKeypadControl::kShiftCode, 100),
           plain(L"Shift", CKeypadControl::kShiftCode, kSmall), 0, 4, 1, 1);
    // The Shift key shows the letter state the page opened in.
    m_keypad.SetLetterState(m_keypad.GetLetterState());
    addKey(letter(L"z", L"Z", L"Esc", kEsc), 1, 4);
    addKey(letter(L"x", L"X", L"Ctrl", 9), 2, 4);
    addKey(letter(L"c", L"C", L"Alt", 10), 3, 4);
    addKey(letter(L"v", L"V", L"\u00A5"), 4, 4);
    addKey(letter(L"b", L"B", L"\u00B1"), 5, 4);
    addKey(letter(L"n", L"N", L"!"), 6, 4);
    addKey(letter(L"m", L"M", L"?"), 7, 4);
    addKey(plain(L"="), 8, 4);
    addKey(plain(L"Sym", CKeypadControl::kSymCode, kSmall), 0, 5, 1, 1, m_keypad.GetSymbolState());
    const wchar_t* row5[] = {L"+", L"-", L"*", L"/", L"\u00B0", L"'", L"\"", L"#"};
    for (int c = 0; c < 8; ++c)
        addKey(plain(row5[c]), c + 1, 5);
    addKey(plain(L"Num", kNum, kSmall), 9, 5);
    addKey(plain(L"Calc", kCalc, kSmall), 0, 6);
    addKey(plain(L","), 1, 6);
    addKey(plain(L"Space", kSpace), 2, 6, 6);
    addKey(plain(L"."), 8, 6);
    addKey(plain(L"@"), 9, 6);
    addKey(plain(L"OK", kOkKey), 0, 7, 5);
    addKey(plain(L"Cancel", kCancelKey), 5, 7, 5);
    m_keypad.CreateKeyFonts();
    m_keypad.Layout();
}

void CKeyPadDlg::BuildNumericPage() {
    const bool landscape = CQVBaseApp::RunsLandscape();
    const int size = landscape ? kLarge : kNormal;
    auto key = [size](const wchar_t* label, int code = kCharacter) { return plain(label, code, size); };
    m_keypad.ClearKeys();
    addKey(key(kFillerLabel, CKeypadControl::kFillerCode), 0, 0, landscape ? 9 : 10);
    placeField();
    addKey(key(kEraseLeft, kBackspace), key(L"Bksp", kBackspace), landscape ? 9 : 10, 0, landscape ? 3 : 2,
           1);
    const wchar_t* digits[][3] = {
        {L"1", L"2", L"3"}, {L"4", L"5", L"6"}, {L"7", L"8", L"9"}, {L",", L"0", L"."}};
    const KeyFace operators[] = {key(L"+", kAdd), key(L"-", kSubtract), key(L"\u00D7", kMultiply),
                                 key(L"\u00F7", kDivide)};
    const KeyFace marks[] = {key(L"\u00B0"), key(L"'"), key(L"\""), key(L"=", kEquals)};
    if (landscape) {
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 3; ++c)
                addKey(key(digits[r][c]), 3 * c, r + 1, 3);
            addKey(operators[r], 9, r + 1, 3);
        }
        for (int c = 0; c < 4; ++c)
            addKey(marks[c], 3 * c, 5, 3);
    } else {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                addKey(key(digits[r][c]), 4 * c, r + 1, 4);
        for (int c = 0; c < 4; ++c)
            addKey(operators[c], 3 * c, 5, 3);
        for (int c = 0; c < 4; ++c)
            addKey(marks[c], 3 * c, 6, 3);
    }
    const int last = landscape ? 6 : 7;
    addKey(key(L"OK", kOkKey), 0, last, 4);
    addKey(key(L"Alpha", kAlpha), 4, last, 4);
    addKey(key(L"Cancel", kCancelKey), 8, last, 4);
    m_keypad.CreateKeyFonts();
    m_keypad.Layout();
}

void CKeyPadDlg::setFieldText(const CString& text, int caret) {
    SetTextAndCaret(m_field, text, caret);
}

void CKeyPadDlg::InsertText(const CString& insert) {
    if (m_bDigitsOnly && insert.FindOneOf(L"0123456789") < 0) return;
    CString text;
    m_field.GetWindowText(text);
    int start = 0, end = 0;
    m_field.GetSel(start, end);
    if (end > start) text.Delete(start, end - start);
    if (UINT(text.GetLength()) < m_field.GetLimitText()) text.Insert(start, insert);
    setFieldText(text, start + 1);
}

void CKeyPadDlg::backspace() {
    EraseBeforeCaret(m_field);
}

void CKeyPadDlg::calculator() {
    CQVBaseApp* app = CQVBaseApp::Current();
    CString text;
    m_field.GetWindowText(text);
    const CString result = app ? app->Calculator(text, 1) : CString();
    if (result.IsEmpty()) {
        EndDialog(IDCANCEL);
        return;
    }
    m_field.SetWindowText(result);
    m_strText = result;
    EndDialog(IDOK);
}

bool CKeyPadDlg::ParseNumber(double& value) {
    CString text;
    m_field.GetWindowText(text);
    value = 0.0;
    if (text.IsEmpty()) return true;
    wchar_t* rest = nullptr;
    const double parsed = std::wcstod(text.GetString(), &rest);
    if (!rest || *rest != L'\0' || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

bool CKeyPadDlg::ApplyPendingOperation() {
    if (m_pendingOperation == kNone) return true;
    double value = 0;
    if (!ParseNumber(value)) return false;
    double result = 0;
    switch (m_pendingOperation) {
    case kAddOp:
        result = m_accumulator + value;
        break;
    case kSubtractOp:
        result = m_accumulator - value;
        break;
    case kMultiplyOp:
        result = m_accumulator * value;
        break;
    default:
        if (value == 0) return false;
        result = m_accumulator / value;
    }
    const CString text = formatResult(result);
    setFieldText(text, text.GetLength());
    m_pendingOperation = kNone;
    return true;
}

void CKeyPadDlg::BeginOperation(int operation) {
    if (m_pendingOperation != kNone && !ApplyPendingOperation()) return;
    double value = 0;
    if (!ParseNumber(value)) return;
    m_accumulator = value;
    m_pendingOperation = operation;
    m_field.SetWindowText(L"");
}

INT_PTR CKeyPadDlg::EditField(CWnd* field, int digitsOnly, int password, int limit) {
    if (!field || !field->GetSafeHwnd()) return -1;
    CKeyPadDlg dialog(field->GetParent());
    field->GetWindowText(dialog.m_strText);
    dialog.m_bDigitsOnly = digitsOnly != 0;
    dialog.m_bPassword = password != 0;
    dialog.m_nLimit = limit;
    const INT_PTR result = dialog.DoModal();
    if (result != IDOK || !field->GetSafeHwnd()) return result;
    field->SetWindowText(dialog.GetText());
    field->PostMessage(WM_KEYDOWN, VK_RETURN);
    return result;
}

void CKeyPadDlg::onKeyPressed(int index) {
    const int code = m_keypad.GetKeyCode(index);
    // A hidden text never reaches the calculator.
    if (m_bPassword && (code == kCalc || (code >= kAdd && code <= kEquals))) return;
    switch (code) {
    case kCharacter:
        InsertText(m_keypad.GetKeyLabel(index));
        break;
    case kCalc:
        calculator();
        break;
    case kSpace:
        InsertText(L" ");
        break;
    case kBackspace:
        backspace();
        break;
    case kEnter:
    case kOkKey:
        if (!m_alphaPage && !ApplyPendingOperation()) return;
        closeWithText();
        break;
    case kCancelKey:
    case kEsc:
        EndDialog(IDCANCEL);
        break;
    case kNum:
        ShowNumericPage();
        break;
    case kAlpha:
        if (!ApplyPendingOperation()) return;
        ShowAlphaPage();
        break;
    case kAdd:
        BeginOperation(kAddOp);
        break;
    case kSubtract:
        BeginOperation(kSubtractOp);
        break;
    case kMultiply:
        BeginOperation(kMultiplyOp);
        break;
    case kDivide:
        BeginOperation(kDivideOp);
        break;
    case kEquals:
        ApplyPendingOperation();
        break;
    default:
        break; // Shift, Sym (the keypad toggled them), Ctrl, Alt, the placeholder
    }
}
