/*
 * Runs a stack calculator in a dialog, where soft keys, hardware keys and the framework's OK and
 * Cancel mostly end up in RunKey, which edits the entry line, closes the dialog or hands a command
 * to runCommand. Commands that compute first push pending text onto the stack, then test that
 * enough levels are filled, then work on m_levels, and runCommand repaints the list once at the
 * end. Index 0 of m_levels is level 1, the latest value, and is shown at the bottom of the list.
 * m_entering tells whether keys act on the typed text or on the stack. The optional stack file is
 * read when the dialog opens and written by OK and Cancel.
 */
#include "program/cogo/CCalculatorDlg.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/FileReplacement.h"
#include "program/ui/CKeypadColours.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CWriteNotice.h"
#include "program/ui/DialogScale.h"
#include "program/ui/EditKeys.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/WideText.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>

namespace {

static_assert(std::endian::native == std::endian::little, "the stack file is written as the host holds it");

// Trigonometric results closer to zero than this are zero; tangents beyond the other bound are
// infinite.
const double kZeroTrig = 1.0 / std::pow(10.0, 15);
constexpr double kInfiniteTan = 1e15;
// A fraction above this counts as a whole unit lost to binary rounding; FloorTolerant then rounds
// up instead of down.
constexpr double kFractionCarry = 0.9999999999;

constexpr COLORREF kLatched = RGB(80, 80, 80);
constexpr int kNormalSize = 80, kSmallSize = 70;
constexpr int kColumns = 8, kRows = 8;
// The length in characters, level number and colon included, up to which refreshStack pads a row.
constexpr int kRowPadding = 22;
constexpr int kColumnMargin = 30;
// The list's inset of a row's text from its column's edges, both sides.
constexpr int kTextMargin = 8;
constexpr wchar_t kNoBreakSpace = L'\u00A0';

// Hardware keys beyond the digits.
constexpr UINT kVkNumpad0 = 0x60, kVkNumpad9 = 0x69;
constexpr UINT kVkMultiply = 106, kVkAdd = 107, kVkSubtract = 109, kVkDecimal = 110, kVkDivide = 111;
constexpr UINT kVkPeriod = 190;
// The calculator's title and the notice of a stack file that could not be written.
constexpr UINT kStackTitle = 20639;
constexpr UINT kStackNotWritten = 29591;

// Factors to and from a common base: metres for lengths, degrees for angles. Any two units of one
// kind convert through the base, so a new unit needs only its own row here.
struct UnitFactor {
    const wchar_t* suffix;
    double toBase;
    double fromBase;
};
// Indexed by CalcUnit; radians go from the base by dividing by the to-base factor.
const UnitFactor kUnits[] = {
    {L"", 1, 1},
    {L"", 1, 1},
    {L"_m", 1, 1},
    {L"_ft", 0.3048, 3.280839895013123},
    {L"_ftUS", 0.3048006096012192, 3.2808333333333337},
    {L"_r", angles::kDegreesPerRadian, 1 / angles::kDegreesPerRadian},
    {L"_\u00B0", 1, 1},
    {L"_grad", 0.9, 1.1111111111111112},
};

// The range tests here rely on the CalcUnit values of one kind being consecutive; a unit inserted
// elsewhere in the enum would be classed wrongly and would also shift the index into kUnits.
bool isLength(int unit) {
    return unit >= CalcUnitMeter && unit <= CalcUnitUSFeet;
}

bool isAngle(int unit) {
    return unit >= CalcUnitRadian && unit <= CalcUnitGrad;
}

bool isKnownUnit(int unit) {
    return unit >= CalcUnitNone && unit <= CalcUnitGrad;
}

// Null when there is no current application object; the callers then use 0 as the parsed value.
CSurveyUtilityBase* utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->UtilBase() : nullptr;
}

// A whole text that reads as one number, exponent forms included ("1.5E-3").
std::optional<double> wholeNumber(const CString& text) {
    const std::string narrow = text.narrow();
    // Only texts with an exponent letter are taken here. All others return empty, so that
    // parseEntry passes them to the survey parser.
    if (narrow.empty() || narrow.find_first_of("eE") == std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(narrow.c_str(), &end);
    // Rejects trailing characters as well as overflow: "1.5E" stops at the E, and "1E999" gives
    // infinity, so both return empty.
    if (!end || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

KeyFace face(const wchar_t* caption, int id, int size = kNormalSize) {
    return KeyFace(caption, id, size);
}

// A key with two meanings: the first caption and id apply normally, the second pair while Shift is
// latched.
KeyFace twoWay(const wchar_t* caption, int id, const wchar_t* shifted, int shiftedId,
               int size = kNormalSize) {
    return KeyFace(caption, id, shifted, shiftedId, size);
}

} // namespace

CCalculatorDlg::CCalculatorDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    // The message carries the key's index in the keypad, not its command id; onKeypad does the
    // translation.
    MapMessage(CKeypadControl::kKeyPressed, [this](WPARAM wp, LPARAM) {
        onKeypad(int(wp));
        return LRESULT(0);
    });
}

CCalculatorDlg::~CCalculatorDlg() {
    m_keypad.DestroyWindow();
}

void CCalculatorDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kStackList, m_stackList);
    DDX_Control(dx, kEntryLine, m_entryLine);
}

BOOL CCalculatorDlg::OnInitDialog() {
    // The font is held by the dialog because a control given a font does not take ownership of it.
    // If creation fails the pointer is reset, and placeControls leaves the controls with the font
    // they have.
    if (!m_font) {
        m_font = std::make_unique<CFont>();
        if (!m_font->CreatePointFont(dlgscale::Y2(90), L"Calabri")) m_font.reset();
    }
    SetTitle(CLoadStr(kTextTitle));
    SetButtonLayout(0);
    m_calculatorIcon = 0;
    m_keypadIcon = 0;
    SetHelpPage(L"Calculator_Overview.htm");
    CXGDialog::OnInitDialog();

    CRect client;
    GetClientRect(&client);
    m_keypad.Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY,
                    CRect(0, dlgscale::Y(20), client.right, client.bottom), this, kKeypadId);
    m_keypad.SetGrid(kColumns, kRows);
    // The keys are added before the layout, and the layout is done before placeControls, which
    // asks the keypad for the cell rectangles.
    buildKeypad();
    m_keypad.CreateKeyFonts();
    m_keypad.Layout();
    placeControls();

    CRect list;
    m_stackList.GetClientRect(&list);
    // The column has to exist before the first refreshStack, which measures its width and writes
    // the row texts into it.
    m_stackList.InsertColumn(0, L"", LVCFMT_LEFT, list.Width() - kColumnMargin);

    loadStack();
    setEntryMode(false);
    refreshStack(true);
    // The opener's value goes through the entry line and enter, just like typed text, so it is
    // lifted on top of a loaded stack and carries the ten significant digits of FormatValue. The
    // text is emptied once it has been read.
    if (!m_initialText.IsEmpty()) {
        const double value = ReadInitialText(m_initialText);
        m_initialText.Empty();
        setEntryMode(true);
        m_entryLine.SetWindowText(FormatValue(value));
        m_entryLine.SetSel(0, -1);
        enter(true, true);
    }
    // FALSE tells the dialog manager that the focus has already been set, here by setEntryMode, so
    // that it does not move it to the first control.
    return FALSE;
}

// Lays out the 8 x 8 grid as caption, column, row and optional column span. The two filler keys
// reserve the cells that placeControls covers with the list (5 x 3 at the top left) and the entry
// line (4 x 1 in row 3), so both methods must change together.
void CCalculatorDlg::buildKeypad() {
    const COLORREF colour = CKeypadColours::Background();
    auto key = [&](const KeyFace& caption, int column, int row, int columnSpan = 1) {
        m_keypad.AddKey(KeyDef(caption, column, row, columnSpan, 1, colour, kLatched));
    };
    auto keyWithGlyph = [&](const KeyFace& glyph, const KeyFace& caption, int column, int row) {
        m_keypad.AddKey(KeyDef(glyph, caption, column, row, 1, 1, colour, kLatched));
    };
    m_keypad.AddKey(KeyDef(face(L"INVISIBLE", CKeypadControl::kFillerCode), 0, 0, 5, 3, colour, kLatched));
    key(face(L"Meter", kMeter), 5, 0);
    key(face(L"Feet", kFeet), 6, 0);
    key(face(L"FTUS", kUSFeet), 7, 0);
    key(face(L"Deg", kDeg), 5, 1);
    key(face(L"Rad", kRad), 6, 1);
    key(face(L"Grad", kGrad), 7, 1);
    keyWithGlyph(twoWay(L"P->R", kPolarToRect, L"R->P", kRectToPolar),
                 twoWay(L"P->R", kPolarToRect, L"R->P", kRectToPolar, kSmallSize), 5, 2);
    keyWithGlyph(twoWay(L"DMS->", kFromDms, L"->DMS", kToDms),
                 twoWay(L"DMS->", kFromDms, L"->DMS", kToDms, kSmallSize), 6, 2);
    keyWithGlyph(twoWay(L"DMS+", kDmsAdd, L"DMS-", kDmsSubtract),
                 twoWay(L"DMS+", kDmsAdd, L"DMS-", kDmsSubtract, kSmallSize), 7, 2);
    m_keypad.AddKey(KeyDef(face(L"INVISIBLE", CKeypadControl::kFillerCode), 0, 3, 4, 1, colour, kLatched));
    key(face(L"Edit", kEdit), 4, 3);
    key(twoWay(L"Sin", kSin, L"ASin", kASin), 5, 3);
    key(twoWay(L"Cos", kCos, L"ACos", kACos), 6, 3);
    key(twoWay(L"Tan", kTan, L"ATan", kATan), 7, 3);
    const wchar_t* digits[3][3] = {{L"7", L"8", L"9"}, {L"4", L"5", L"6"}, {L"1", L"2", L"3"}};
    // Digit keys share the id kCharacter and are told apart only by their caption, which RunKey
    // inserts as text. Rows 4 to 6 hold 7-8-9, 4-5-6 and 1-2-3.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            key(face(digits[row][column], kCharacter), column, 4 + row);
    key(face(L"\u00F7", kDivide), 3, 4);
    key(face(L"Swap", kSwap), 4, 4);
    key(twoWay(L"1/x", kInverse, L"pi", kPi), 5, 4);
    key(twoWay(L"\u221Ax", kSquareRoot, L"x\u221Ay", kRoot), 6, 4);
    key(twoWay(L"Log", kLog, L"10^x", kTenPower), 7, 4);
    key(face(L"\u00D7", kMultiply), 3, 5);
    key(face(L"Clear", kClear), 4, 5);
    key(face(L"+/-", kNegate), 5, 5);
    key(twoWay(L"x^2", kSquare, L"y^x", kPower), 6, 5);
    key(twoWay(L"Ln", kLn, L"e^x", kExp), 7, 5);
    key(face(L"-", kSubtract), 3, 6);
    key(face(L"Drop", kDrop), 4, 6);
    key(face(L"EEX", kExponent), 5, 6);
    key(face(L"Shift", CKeypadControl::kShiftCode), 6, 6, 2);
    key(face(L"0", kCharacter), 0, 7);
    key(face(L".", kCharacter), 1, 7);
    keyWithGlyph(face(L"\u232B", kBackspace), face(L"Bksp", kBackspace), 2, 7);
    key(face(L"+", kAdd), 3, 7);
    key(face(L"Enter", kEnterKey), 4, 7, 2);
    key(twoWay(L"OK", kOkKey, L"Cancel", kCancelKey), 6, 7, 2);
}

// The entry line and the stack list lie on the keypad's reserved cells.
void CCalculatorDlg::placeControls() {
    CRect keypad;
    m_keypad.GetWindowRect(&keypad);
    ScreenToClient(&keypad);
    auto place = [&](CWnd& control, int column, int row, int columnSpan, int rowSpan) {
        // Key rectangles are relative to the keypad window, while the controls are children of the
        // dialog, so the keypad's position in the dialog is added.
        CRect r = m_keypad.GetKeyRect(column, row, columnSpan, rowSpan);
        r.OffsetRect(keypad.left, keypad.top);
        control.SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        if (m_font) control.SetFont(m_font.get());
    };
    place(m_entryLine, 0, 3, 4, 1);
    place(m_stackList, 0, 0, 5, 3);
}

// Catches key presses before the focused control sees them, so the calculator reacts whether the
// list or the entry line has the focus. Keys not handled here go on to the base class.
BOOL CCalculatorDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN) return CXGDialog::PreTranslateMessage(msg);
    const UINT key = UINT(msg->wParam);
    auto typed = [this](const CString& text) {
        // FALSE lets the message travel on to the edit control, which inserts the character at its
        // own caret. Inserting it here as well would double it.
        if (m_entering) return FALSE; // the entry line takes the character itself
        insertText(text);
        return TRUE;
    };
    // Return is consumed here, otherwise the dialog's default handling could take it as OK and
    // close the calculator instead of pushing the entry.
    if (key == VK_RETURN) {
        RunKey(kEnterKey);
        return TRUE;
    }
    if (key >= '0' && key <= '9') return typed(CString(wchar_t(key)));
    // The numeric pad codes run in digit order, so the offset from the first gives the digit: 0x65
    // - 0x60 = 5 gives "5".
    if (key >= kVkNumpad0 && key <= kVkNumpad9) return typed(CString(wchar_t(L'0' + (key - kVkNumpad0))));
    if (key == kVkDecimal || key == kVkPeriod) return typed(L".");
    const std::pair<UINT, int> operators[] = {
        {kVkMultiply, kMultiply}, {kVkAdd, kAdd}, {kVkSubtract, kSubtract}, {kVkDivide, kDivide}};
    // The numeric pad operators are consumed even during entry, so they run the command on the
    // typed number rather than adding a sign to the text.
    for (auto [vk, command] : operators)
        if (key == vk) {
            RunKey(command);
            return TRUE;
        }
    return CXGDialog::PreTranslateMessage(msg);
}

// OK and Cancel from the framework take the same path as the soft keys, so the stack is saved and
// the result flag handled however the dialog is closed.
void CCalculatorDlg::OnOK() {
    RunKey(kOkKey);
}

void CCalculatorDlg::OnCancel() {
    RunKey(kCancelKey);
}

void CCalculatorDlg::onKeypad(int index) {
    RunKey(m_keypad.GetKeyCode(index), m_keypad.GetKeyLabel(index));
}

// The caption matters only for kCharacter, where it is the text to insert; other ids ignore it.
void CCalculatorDlg::RunKey(int id, const CString& caption) {
    switch (id) {
    case kCharacter:
        insertText(caption);
        return;
    case kBackspace:
        backspace();
        return;
    case kEnterKey:
        enter(true, true);
        return;
    case kOkKey:
        saveStack();
        // Messages are off, so text the parser complains about raises no box while the dialog is
        // closing.
        if (m_entering) enter(false, true);
        finish(true);
        return;
    case kCancelKey:
        saveStack();
        // With the flag at 0, GetResult returns an empty text after a cancel, even though the
        // levels are still filled.
        m_resultFlag = 0;
        finish(false);
        return;
    default:
        // The test needs kMeter to stay the lowest and kDmsSubtract the highest command id; a
        // command numbered outside that range would be ignored.
        if (id >= kMeter && id <= kDmsSubtract) runCommand(id);
        return; // Shift latches in the keypad; reserved cells do nothing
    }
}

void CCalculatorDlg::finish(bool ok) {
    EndDialog(ok ? IDOK : IDCANCEL);
}

// Cases that return skip the repaint at the end, because they either repaint themselves or change
// only the entry line. Cases that break leave the repaint to that last call, also after a refused
// command.
void CCalculatorDlg::runCommand(int command) {
    switch (command) {
    case kExponent:
        insertText(L"E");
        return;
    case kSwap:
        swap();
        return;
    case kEdit:
        edit();
        return;
    case kNegate:
        negate();
        return;
    case kDrop:
        // During entry, Drop abandons the typed text and leaves the stack untouched.
        if (m_entering) {
            setEntryMode(false);
            return;
        }
        if (needs(1)) drop();
        break;
    case kClear:
        // Clear has no effect during entry; it empties all levels only when the stack is being
        // worked on.
        if (m_entering) return;
        m_levels.fill(CalcLevel{});
        break;
    case kMeter:
        unitKey(CalcUnitMeter);
        break;
    case kFeet:
        unitKey(CalcUnitFeet);
        break;
    case kUSFeet:
        unitKey(CalcUnitUSFeet);
        break;
    case kDeg:
        unitKey(CalcUnitDegree);
        break;
    case kRad:
        unitKey(CalcUnitRadian);
        break;
    case kGrad:
        unitKey(CalcUnitGrad);
        break;
    case kAdd:
    case kSubtract:
    case kMultiply:
    case kDivide:
    case kRoot:
    case kPower:
        binary(command);
        break;
    case kSin:
    case kCos:
    case kTan:
        trigonometric(command);
        break;
    case kASin:
    case kACos:
    case kATan:
        arc(command);
        break;
    case kPi:
        // A number being typed is pushed first, so it ends up on level 2 below the constant.
        pushEntry();
        lift();
        m_levels[0] = {angles::kPi, CalcUnitPlain};
        releaseShift();
        break;
    case kPolarToRect:
        polarToRect();
        break;
    case kRectToPolar:
        rectToPolar();
        break;
    case kFromDms:
        fromDms();
        break;
    case kToDms:
        toDms();
        break;
    case kDmsAdd:
    case kDmsSubtract:
        dmsSum(command);
        break;
    default:
        unary(command);
        break;
    }
    refreshStack();
}

// --- The stack ---------------------------------------------------------------------------------

void CCalculatorDlg::lift() {
    for (int k = kLevels - 1; k > 0; --k)
        m_levels[k] = m_levels[k - 1];
}

// Removes level 1 by moving the others down, then empties the top level, which would otherwise
// repeat the one below it.
void CCalculatorDlg::drop() {
    for (int k = 0; k < kLevels - 1; ++k)
        m_levels[k] = m_levels[k + 1];
    m_levels[kLevels - 1] = CalcLevel{};
}

// Tests the unit tags and not the values, so a level holding 0 counts as filled. On failure the
// message has already been shown and the caller only has to return.
bool CCalculatorDlg::needs(int count) {
    for (int k = 0; k < count; ++k)
        if (m_levels[k].unit == CalcUnitNone) {
            message(kTextTooFewLevels);
            return false;
        }
    return true;
}

// Commands call this before storing, so a refused result leaves the operands on the stack. For
// example, 1/x of 0 gives infinity and the root of -1 is not a number.
bool CCalculatorDlg::checked(double result) {
    if (std::isinf(result)) {
        message(kTextInfinite);
        return false;
    }
    if (std::isnan(result)) {
        message(kTextNotANumber);
        return false;
    }
    return true;
}

// Lets a command work on a number still being typed, without a separate Enter. The repaint is left
// out because runCommand does it when the command is done.
void CCalculatorDlg::pushEntry() {
    if (m_entering) enter(true, false);
}

// Ends the shifted state after a command, so that Shift holds for one command only. Commands on
// shifted faces call it even when too few levels are filled.
void CCalculatorDlg::releaseShift() {
    m_keypad.SetLetterState(false);
    m_keypad.Invalidate(FALSE);
}

// Pushes the typed text as a plain number. Without text it duplicates level 1: with 5 on level 1,
// Enter leaves 5 on levels 1 and 2. Returns false when the text is refused or there is nothing to
// duplicate.
bool CCalculatorDlg::enter(bool messages, bool refresh) {
    CString text;
    m_entryLine.GetWindowText(text);
    if (m_entering && !text.IsEmpty()) {
        double value = 0;
        // A refused text leaves the stack and the entry mode as they were, so the user can correct
        // what was typed.
        if (!parseEntry(text, messages, &value)) return false;
        lift();
        m_levels[0] = {value, CalcUnitPlain};
    } else {
        if (m_levels[0].unit == CalcUnitNone) return false;
        lift();
    }
    if (refresh) refreshStack();
    setEntryMode(false);
    return true;
}

// With messages on, a parser error is shown and the entry refused. With messages off, the error is
// dropped and whatever value the parser returned is used, with 0 in place of one that is not
// finite.
bool CCalculatorDlg::parseEntry(const CString& text, bool messages, double* value) {
    // The survey parser reads lengths, units and operators, but no exponent form, which "EEX"
    // types.
    if (const auto number = wholeNumber(text)) {
        *value = *number;
        return true;
    }
    CSurveyUtilityBase* units = utility();
    CString error;
    const double parsed = units ? units->ParseUnitLen(text, 0, 0, 0, &error, 1, 1) : 0.0;
    if (messages && !error.IsEmpty()) {
        messageText(error);
        return false;
    }
    *value = std::isfinite(parsed) ? parsed : 0.0;
    return true;
}

// Keeps m_entering, the enabled state of the entry line and the focus in step, so the mode should
// be changed only through this method. Leaving entry mode clears the text, so it must be read
// beforehand.
void CCalculatorDlg::setEntryMode(bool on) {
    m_entering = on;
    m_entryLine.LimitText(kEntryLimit);
    // The line is enabled before it gets the focus, since a disabled window cannot take it.
    m_entryLine.EnableWindow(on ? TRUE : FALSE);
    if (on) {
        m_entryLine.SetFocus();
        return;
    }
    m_entryLine.SetWindowText(L"");
    m_stackList.SetFocus();
}

// --- Entry line keys ---------------------------------------------------------------------------

void CCalculatorDlg::insertText(const CString& insert) {
    // The first character typed opens the entry line; until then the keys act on the stack.
    if (!m_entering) setEntryMode(true);
    int start = 0, end = 0;
    m_entryLine.GetSel(start, end);
    m_entryLine.ReplaceSel(insert);
    // One place past the insertion start fits the single characters that the keys insert; a longer
    // text would leave the caret inside it.
    const int caret = start + 1;
    m_entryLine.SetSel(caret, caret);
    m_entryLine.SetFocus();
}

void CCalculatorDlg::backspace() {
    if (m_entering) EraseBeforeCaret(m_entryLine);
}

// Outside entry, flips level 1 and keeps its unit. During entry, flips a sign in the text: that of
// the exponent if the caret is past the E, otherwise that of the number.
void CCalculatorDlg::negate() {
    if (!m_entering) {
        if (needs(1)) m_levels[0].value = -m_levels[0].value;
        refreshStack();
        return;
    }
    CString text;
    m_entryLine.GetWindowText(text);
    int start = 0, end = 0;
    m_entryLine.GetSel(start, end);
    const int exponent = text.FindOneOf(L"eE");
    // In "1.5E3" with the caret at the end, the E is at 3 and the caret at 5, so the sign belongs
    // at 4 and the text becomes "1.5E-3". With the caret before the E it becomes "-1.5E3".
    const int sign = exponent >= 0 && start > exponent ? exponent + 1 : 0;
    int caret = start;
    if (sign < text.GetLength() && text[sign] == L'-') {
        text.SetAt(sign, L'+');
    } else if (sign < text.GetLength() && text[sign] == L'+') {
        text.SetAt(sign, L'-');
    } else {
        text.Insert(sign, L'-');
        // Only an inserted sign lengthens the text; replacing one sign by the other leaves the
        // caret where it was.
        ++caret;
    }
    SetTextAndCaret(m_entryLine, text, caret);
}

// With one row selected, brings that level down to level 1 and moves the levels below it up by
// one; otherwise exchanges levels 1 and 2. The final refresh clears the selection, so the next
// Swap is a plain exchange again.
void CCalculatorDlg::swap() {
    if (m_entering) return;
    if (m_stackList.GetSelectedCount() == 1) {
        const int row = m_stackList.GetNextItem(-1, LVNI_SELECTED);
        // Rows run downwards and levels upwards: of the 20 rows, row 19 gives index 0 (level 1)
        // and row 16 gives index 3 (level 4).
        const int level = kLevels - 1 - row; // index from level 1
        if (level < 0 || level >= kLevels || m_levels[level].unit == CalcUnitNone) return;
        const CalcLevel taken = m_levels[level];
        for (int k = level; k > 0; --k)
            m_levels[k] = m_levels[k - 1];
        m_levels[0] = taken;
    } else if (needs(2)) {
        std::swap(m_levels[0], m_levels[1]);
    }
    refreshStack();
}

void CCalculatorDlg::edit() {
    if (m_entering || !needs(1)) {
        refreshStack();
        return;
    }
    // Only the value is put into the entry line, in ten significant digits. The unit tag goes with
    // the dropped level, and re-entering the text makes a plain number.
    const CString text = FormatValue(m_levels[0].value);
    drop();
    refreshStack();
    setEntryMode(true);
    SetTextAndCaret(m_entryLine, text, text.GetLength());
}

// --- Commands ----------------------------------------------------------------------------------

void CCalculatorDlg::unitKey(int unit) {
    pushEntry();
    if (!needs(1)) return;
    CalcLevel& level = m_levels[0];
    if (level.unit != CalcUnitPlain) {
        const auto converted = ConvertUnit(level.unit, level.value, unit);
        if (!converted) {
            message(kTextUnitMismatch);
            return;
        }
        level.value = *converted;
    }
    level.unit = unit;
}

void CCalculatorDlg::binary(int command) {
    pushEntry();
    const bool root = command == kRoot, power = command == kPower;
    if (!needs(2)) {
        if (root || power) releaseShift();
        return;
    }
    // Level 2 is the left operand and level 1 the right one: 8, Enter, 2, divide gives 8 / 2 = 4.
    // For the root, level 1 is the degree, so 27 and 3 give 27^(1/3) = 3.
    const double x = m_levels[0].value, y = m_levels[1].value;
    double result = 0;
    switch (command) {
    case kAdd:
        result = y + x;
        break;
    case kSubtract:
        result = y - x;
        break;
    case kMultiply:
        result = y * x;
        break;
    case kDivide:
        result = y / x;
        break;
    case kRoot:
        result = std::pow(y, 1 / x);
        break;
    default:
        result = std::pow(y, x);
        break;
    }
    if (root || power) releaseShift();
    if (command != kAdd && command != kSubtract && command != kMultiply && !checked(result)) return;
    // The result replaces level 2 and the drop then brings it to level 1, so two operands become
    // one result and the levels above move down.
    m_levels[1] = {result, CalcUnitPlain};
    drop();
}

void CCalculatorDlg::unary(int command) {
    pushEntry();
    if (!needs(1)) return;
    const double x = m_levels[0].value;
    double result = 0;
    switch (command) {
    case kInverse:
        result = 1 / x;
        break;
    case kSquareRoot:
        result = std::sqrt(x);
        break;
    case kSquare:
        result = std::pow(x, 2);
        break;
    case kLog:
        result = std::log10(x);
        break;
    case kTenPower:
        result = std::pow(10.0, x);
        break;
    case kLn:
        result = std::log(x);
        break;
    case kExp:
        result = std::exp(x);
        break;
    default:
        // An id without a case here leaves before any level is changed.
        return;
    }
    releaseShift();
    if (!checked(result)) return;
    m_levels[0] = {result, CalcUnitPlain};
}

// Level 1 as an angle in radians; a length is refused with its message.
bool CCalculatorDlg::angleInRadians(double* radians) {
    // A plain number is taken as degrees: 90 becomes 90 / 57.29578 = 1.570796.
    const auto converted = ConvertUnit(m_levels[0].unit, m_levels[0].value, CalcUnitRadian);
    if (!converted) {
        message(kTextUnitMismatch);
        return false;
    }
    *radians = *converted;
    return true;
}

void CCalculatorDlg::trigonometric(int command) {
    pushEntry();
    if (!needs(1)) return;
    releaseShift();
    double t = 0;
    if (!angleInRadians(&t)) return;
    double result = command == kSin ? std::sin(t) : command == kCos ? std::cos(t) : std::tan(t);
    // The tangent of 90 degrees comes out near 1.6e16, because pi/2 has no exact double. Treating
    // it as infinite makes the check report it instead of storing a huge number.
    if (command == kTan && std::fabs(result) > kInfiniteTan) result = HUGE_VAL;
    if (!checked(result)) return;
    // Removes rounding residue: the sine of 180 degrees computes to about 1.2e-16 and is stored as
    // 0.
    if (command != kTan && std::fabs(result) < kZeroTrig) result = 0;
    m_levels[0] = {result, CalcUnitPlain};
}

void CCalculatorDlg::arc(int command) {
    pushEntry();
    if (!needs(1)) return;
    releaseShift();
    const double x = m_levels[0].value;
    const double radians = command == kASin ? std::asin(x) : command == kACos ? std::acos(x) : std::atan(x);
    const double result = radians * angles::kDegreesPerRadian;
    // Arguments outside -1 to 1 make the arc sine and arc cosine not a number, which is reported.
    // The arc tangent is defined for every finite value and needs no check.
    if (command != kATan && !checked(result)) return;
    m_levels[0] = {result, CalcUnitDegree};
}

// Expects the radius on level 2 and the angle on level 1, and leaves the cosine part on level 2
// and the sine part on level 1. A radius of 10 and an angle of 30 degrees give 8.660254 and 5.
void CCalculatorDlg::polarToRect() {
    pushEntry();
    if (!needs(2)) return;
    double t = 0;
    if (!angleInRadians(&t)) return;
    // The radius is read before level 2 is overwritten, since both products need it.
    const double r = m_levels[1].value;
    m_levels[1] = {r * std::cos(t), CalcUnitPlain};
    m_levels[0] = {r * std::sin(t), CalcUnitPlain};
}

// The inverse of polarToRect with the same level order: 4 on level 2 and 3 on level 1 give a
// radius of 5 on level 2 and 36.8699 degrees on level 1.
void CCalculatorDlg::rectToPolar() {
    pushEntry();
    const bool filled = needs(2);
    releaseShift();
    if (!filled) return;
    const double a = m_levels[0].value, b = m_levels[1].value;
    m_levels[1] = {std::sqrt(a * a + b * b), CalcUnitPlain};
    m_levels[0] = {std::atan2(a, b) * angles::kDegreesPerRadian, CalcUnitDegree};
}

void CCalculatorDlg::fromDms() {
    pushEntry();
    if (!needs(1)) return;
    // A packed number is always kept as plain, so a level with a unit tag cannot be one and is
    // refused.
    if (m_levels[0].unit != CalcUnitPlain) {
        message(kTextUnitMismatch);
        return;
    }
    m_levels[0] = {DmsToDeg(m_levels[0].value), CalcUnitDegree};
}

void CCalculatorDlg::toDms() {
    pushEntry();
    const bool filled = needs(1);
    releaseShift();
    if (!filled) return;
    const auto degrees = ConvertUnit(m_levels[0].unit, m_levels[0].value, CalcUnitDegree);
    if (!degrees) {
        message(kTextUnitMismatch);
        return;
    }
    // The packed form is stored as plain because its digits are not decimal degrees; a degree tag
    // would let later conversions misread it.
    m_levels[0] = {DegToDms(*degrees), CalcUnitPlain};
}

void CCalculatorDlg::dmsSum(int command) {
    pushEntry();
    const bool subtract = command == kDmsSubtract;
    const bool filled = needs(2);
    if (subtract) releaseShift();
    if (!filled) return;
    if (m_levels[0].unit != CalcUnitPlain) {
        message(kTextUnitMismatch);
        return;
    }
    // Both numbers are added as decimal degrees, since packed digits do not carry at 60: 1.30 +
    // 0.45 becomes 1.5 + 0.75 = 2.25, which packs to 2.15.
    const double second = DmsToDeg(m_levels[0].value) * (subtract ? -1 : 1);
    m_levels[1] = {DegToDms(DmsToDeg(m_levels[1].value) + second), CalcUnitPlain};
    drop();
}

// --- Messages and display ----------------------------------------------------------------------

void CCalculatorDlg::message(UINT text) {
    messageText(CLoadStr(text));
}

void CCalculatorDlg::messageText(const CString& text) {
    CPrompt box(CLoadStr(kTextMessageTitle), this, 4, 0);
    box.ShowMessage(text);
}

// Writes all levels into the list and clears any selection. The first call creates the rows, which
// later calls only fill. Without a list window it does nothing, so commands can run before the
// dialog is shown.
void CCalculatorDlg::refreshStack(bool firstTime) {
    if (!m_stackList.GetSafeHwnd()) return;
    if (firstTime) {
        m_stackList.DeleteAllItems();
        for (int row = 0; row < kLevels; ++row)
            m_stackList.InsertItem(row, L"");
    }
    // The padding right-aligns the values; it stops where the column would cut the value off.
    CClientDC dc(&m_stackList);
    // Text is measured in the list's own font. The earlier font is selected back at the end,
    // before the device context is released.
    CFont* previous = m_stackList.GetFont() ? dc.SelectObject(m_stackList.GetFont()) : nullptr;
    const int columnWidth = m_stackList.GetColumnWidth(0), textMargin = dlgscale::X(kTextMargin);
    for (int k = 1; k <= kLevels; ++k) {
        const CalcLevel& level = m_levels[k - 1];
        CString text;
        if (level.unit == CalcUnitNone)
            text.Format(L"%d:", k);
        else
            text.Format(L"%d:%s", k, (FormatValue(level.value) + UnitSuffix(level.unit)).GetString());
        const int colon = text.Find(L':');
        while (text.GetLength() < kRowPadding) {
            CString wider = text;
            // The padding goes between the colon and the value, so the level number stays at the
            // left while the value moves right.
            wider.Insert(colon + 1, kNoBreakSpace);
            if (dc.GetTextExtent(wider).cx + textMargin > columnWidth) break;
            text = wider;
        }
        const int row = kLevels - k;
        // Unchanged rows are not written again, which spares the list needless redrawing.
        if (m_stackList.GetItemText(row, 0) != text) m_stackList.SetItemText(row, 0, text);
        m_stackList.SetItemState(row, 0, LVIS_SELECTED);
    }
    if (previous) dc.SelectObject(previous);
    // Level 1 is in the last row, so the list is scrolled to its end.
    m_stackList.EnsureVisible(kLevels - 1, FALSE);
}

CString CCalculatorDlg::GetResult() const {
    if (m_resultFlag != 1 || m_levels[0].unit == CalcUnitNone) return CString();
    return FormatValue(m_levels[0].value) + UnitSuffix(m_levels[0].unit);
}

// --- Stack file --------------------------------------------------------------------------------

CString CCalculatorDlg::stackPath() const {
    CString path = m_stackFolder;
    // The separator is added only if the folder lacks one; an empty folder gives the bare file
    // name.
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\') path += L'\\';
    return path + kStackFileName;
}

std::string CCalculatorDlg::EncodeStack(const Stack& stack) {
    std::string bytes;
    for (const CalcLevel& level : stack) {
        char record[12];
        const std::int32_t unit = level.unit;
        // Value and tag are copied one by one, because the struct in memory may hold padding that
        // must not reach the 12-byte record.
        std::memcpy(record, &level.value, 8);
        std::memcpy(record + 8, &unit, 4);
        bytes.append(record, sizeof record);
    }
    return bytes;
}

std::optional<CCalculatorDlg::Stack> CCalculatorDlg::DecodeStack(const std::string& bytes) {
    if (bytes.size() != kStackFileSize) return std::nullopt;
    Stack stack{};
    for (int k = 0; k < kLevels; ++k) {
        double value = 0;
        std::int32_t unit = 0;
        // Record k starts at byte k * 12, so level 3 (k = 2) has its value at byte 24 and its tag
        // at byte 32. The copies avoid reading through a misaligned pointer.
        std::memcpy(&value, bytes.data() + k * 12, 8);
        std::memcpy(&unit, bytes.data() + k * 12 + 8, 4);
        if (unit != CalcUnitNone && isKnownUnit(unit) && std::isfinite(value)) stack[k] = {value, unit};
    }
    return stack;
}

// Does nothing unless the opener enabled the stack file. If the file is absent, unreadable or of
// the wrong size, the levels stay as they are and no message appears.
void CCalculatorDlg::loadStack() {
    if (m_stackFileFlag != 1) return;
    const auto host = DeviceRoot::ToHost(stackPath().GetString());
    if (!host) return;
    std::ifstream in(*host, std::ios::binary);
    if (!in) return;
    // Read one byte beyond the size, so that a longer file is told from an exact one.
    std::string bytes(kStackFileSize + 1, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    // Cutting the buffer to the bytes actually read lets DecodeStack see the length: 240 is
    // accepted, while a shorter file or the 241 bytes of a longer one are refused.
    bytes.resize(std::size_t(in.gcount()));
    if (const auto stack = DecodeStack(bytes)) m_levels = *stack;
}

void CCalculatorDlg::saveStack() {
    if (m_stackFileFlag != 1) return;
    const auto host = DeviceRoot::ToHost(stackPath().GetString());
    // A failed write, or a path without a host equivalent, is only reported; RunKey goes on and
    // closes the dialog.
    if (host && pl::sys::ReplaceFile(*host, EncodeStack(m_levels))) return;
    CWriteNotice::Tell(CLoadStr(kStackTitle),
                       FormatText(CLoadStr(kStackNotWritten).GetString(), stackPath()));
}

// --- Helpers -----------------------------------------------------------------------------------

double CCalculatorDlg::FloorTolerant(double x) {
    const double whole = std::floor(x);
    return x - whole > kFractionCarry ? std::ceil(x) : whole;
}

// Splits the magnitude into degrees, minutes and seconds and packs them, with the sign put back
// last. 12.5041667 gives d = 12, m = 30 and s = 15, packed as 12 + 0.30 + 0.0015 = 12.3015.
double CCalculatorDlg::DegToDms(double x) {
    const double sign = x < 0 ? -1 : 1;
    const double a = std::fabs(x);
    double d = FloorTolerant(a);
    double m = FloorTolerant((a - d) * 60);
    double s = ((a - d) - m * (1.0 / 60)) * 3600;
    // Seconds that would round to 60 are carried, first into the minutes and then into the
    // degrees. 29.9999999 splits into 29, 59 and 59.9996, and becomes 30 rather than 29.5960. The
    // order matters, since the first carry can bring the minutes to 60.
    if (s > 59.999) s = 60;
    if (s >= 60) {
        s -= 60;
        m += 1;
    }
    if (m >= 60) {
        m -= 60;
        d += 1;
    }
    return (m * 0.01 + s * 0.0001 + d) * sign;
}

// Reads the digits after the point in pairs: 12.3015 gives d = 12, mm = 30 and 15 seconds, so 12 +
// 30/60 + 15/3600 = 12.5041667. The sign is set aside so that the floor works on the magnitude.
double CCalculatorDlg::DmsToDeg(double x) {
    const double sign = x < 0 ? -1 : 1;
    const double a = std::fabs(x);
    const double d = FloorTolerant(a);
    const double mm = FloorTolerant((a - d) * 100);
    const double s = ((a - d) - mm * 0.01) * 10000 * (1.0 / 3600);
    return (s + mm * (1.0 / 60) + d) * sign;
}

CString CCalculatorDlg::FormatValue(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", 10, value);
    std::string text = buffer;
    // Exponent forms are left alone, because cutting their zeros would turn 1.5E+10 into 1.5E+1.
    if (text.find('.') != std::string::npos && text.find('E') == std::string::npos)
        text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return CString::FromUtf8(text);
}

CString CCalculatorDlg::UnitSuffix(int unit) {
    // The range test keeps an unknown tag from indexing outside the table.
    return isKnownUnit(unit) ? CString(kUnits[unit].suffix) : CString();
}

// Goes through the base unit: 10 feet to metres is 10 * 0.3048 * 1 = 3.048. The kind check comes
// first, so a length never turns into an angle; a plain value passes it for either kind.
std::optional<double> CCalculatorDlg::ConvertUnit(int source, double value, int target) {
    if ((isLength(source) && isAngle(target)) || (isAngle(source) && isLength(target))) return std::nullopt;
    if (!isKnownUnit(source) || !isKnownUnit(target)) return std::nullopt;
    const double base = source == CalcUnitPlain ? value : value * kUnits[source].toBase;
    if (target == CalcUnitRadian) return base / kUnits[CalcUnitRadian].toBase;
    return base * kUnits[target].fromBase;
}

double CCalculatorDlg::ReadInitialText(const CString& opener) const {
    CString text = opener;
    if (text.Find(L'\u00B0') >= 0) {
        // The decimal point of the seconds has to go before the degree sign becomes the only
        // point. N12°30'15.5"E thus turns into 12.30155, the packed form and not decimal degrees.
        for (wchar_t mark : {L'.', L'\'', L'"'})
            text.Remove(mark);
        text.Replace(L'\u00B0', L'.');
        text.MakeLower();
        for (wchar_t letter : {L'n', L's', L'e', L'w'})
            text.Remove(letter);
        return tatof(text.GetString());
    }
    // Text with both a foot and an inch mark is left to the survey parser, as a plain number
    // conversion would stop at the first mark.
    if (text.Find(L'\'') >= 0 && text.Find(L'"') >= 0) {
        CSurveyUtilityBase* units = utility();
        return units ? units->ParseUnitLen(text, 0, 0, 1, nullptr, 1, 1) : 0.0;
    }
    // Drops plus signs inside the number too, so "12+50" reads as 1250.
    text.Remove(L'+');
    return tatof(text.GetString());
}
