#pragma once
// The pocket calculator: a stack of 20 levels in reverse Polish notation under a one-line entry
// and an 8 x 8 soft keypad. Every level carries a value and a unit tag, so that lengths and angles
// convert and combine safely. The stack is kept between runs in "CalcStack.bin" in the stack
// folder: 20 records of 12 bytes, level 1 first, each a little-endian IEEE-754 double and an
// int32 unit tag.
//
// Units: a level tagged metres, feet or US survey feet holds that length; radians, degrees or
// grads that angle. A plain number is neither; where an angle is needed it counts as degrees.
// The packed angle form DDD.MMSSsss holds degrees, minutes and seconds in one number (12.3015 is
// 12 degrees 30 minutes 15 seconds).
#include "platform/framework/CEdit.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CListCtrl.h"
#include "program/ui/CKeypadControl.h"
#include "program/ui/CXGDialog.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

enum CalcUnit {
    CalcUnitNone = 0,
    CalcUnitPlain = 1,
    CalcUnitMeter = 2,
    CalcUnitFeet = 3,
    CalcUnitUSFeet = 4,
    CalcUnitRadian = 5,
    CalcUnitDegree = 6,
    CalcUnitGrad = 7,
};

struct CalcLevel {
    double value = 0.0;
    int unit = CalcUnitNone; // CalcUnitNone marks an empty level
    bool operator==(const CalcLevel&) const = default;
};

class CCalculatorDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2664;
    static constexpr UINT kStackList = 2701;
    static constexpr UINT kEntryLine = 2663;
    static constexpr UINT kKeypadId = 0xFFFF;
    static constexpr int kLevels = 20;
    static constexpr int kEntryLimit = 20;
    static constexpr std::size_t kStackFileSize = kLevels * 12;
    static constexpr const wchar_t* kStackFileName = L"CalcStack.bin";

    // Texts.
    static constexpr UINT kTextTitle = 20639;
    static constexpr UINT kTextTooFewLevels = 20684;
    static constexpr UINT kTextInfinite = 20685;
    static constexpr UINT kTextNotANumber = 20686;
    static constexpr UINT kTextUnitMismatch = 20687;
    static constexpr UINT kTextMessageTitle = 20688;

    // The command keys' ids; the keypad's own key kinds lie below 256.
    enum Command {
        kMeter = 256,
        kFeet = 257,
        kUSFeet = 258,
        kDeg = 259,
        kRad = 260,
        kGrad = 261,
        kPolarToRect = 262,
        kToDms = 263,
        kDmsAdd = 264,
        kEdit = 265,
        kSin = 266,
        kCos = 267,
        kTan = 268,
        kDivide = 269,
        kSwap = 270,
        kInverse = 271,
        kSquareRoot = 272,
        kLog = 273,
        kMultiply = 274,
        kClear = 275,
        kNegate = 276,
        kSquare = 277,
        kLn = 278,
        kSubtract = 279,
        kDrop = 280,
        kExponent = 281,
        kAdd = 282,
        kASin = 283,
        kACos = 284,
        kATan = 285,
        kPi = 286,
        kRoot = 287,
        kTenPower = 288,
        kPower = 289,
        kExp = 290,
        kRectToPolar = 291,
        kFromDms = 292,
        kDmsSubtract = 293,
    };
    // The keypad's key kinds the calculator uses.
    enum KeyKind { kCharacter = 0, kBackspace = 3, kEnterKey = 4, kCancelKey = 5, kOkKey = 6 };

    using Stack = std::array<CalcLevel, kLevels>;

    explicit CCalculatorDlg(CWnd* parent = nullptr);
    ~CCalculatorDlg() override;

    // What the opener sets before DoModal.
    void SetInitialText(const CString& text) { m_initialText = text; }
    void SetResultFlag(int flag) { m_resultFlag = flag; }
    void SetStackFile(int enable, const CString& folder) {
        m_stackFileFlag = enable;
        m_stackFolder = folder;
    }
    // Level 1 with its unit suffix ("12.5_ft") when it is filled and the result flag is 1, else
    // empty.
    CString GetResult() const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;

    // Runs the action of a key id (a command, or a key kind with its caption for characters).
    void RunKey(int id, const CString& caption = CString());

    // The levels, level 1 first.
    const Stack& GetStack() const { return m_levels; }
    bool IsEntering() const { return m_entering; }
    CKeypadControl& GetKeypad() { return m_keypad; }
    CListCtrl& GetStackList() { return m_stackList; }

    // The helpers, public for their own checks.
    static double FloorTolerant(double x);
    // Decimal degrees to the packed form and back.
    static double DegToDms(double degrees);
    static double DmsToDeg(double packed);
    // Ten significant digits, trailing zeros of a fraction cut ("0.3333333333", "100", "1E+10").
    static CString FormatValue(double value);
    static CString UnitSuffix(int unit);
    // The value from the source unit to the target unit; empty for a length meeting an angle. A
    // plain source is taken as the target's base unit (metres or degrees).
    static std::optional<double> ConvertUnit(int sourceUnit, double value, int targetUnit);
    // The stack as the file holds it, and back: empty for a file of any other size. A record whose
    // tag lies outside 0 to 7 or whose value is not finite reads as an empty level.
    static std::string EncodeStack(const Stack& stack);
    static std::optional<Stack> DecodeStack(const std::string& bytes);
    // The value an opener's text starts the stack with.
    double ReadInitialText(const CString& text) const;

private:
    void buildKeypad();
    void placeControls();
    void onKeypad(int index);
    void insertText(const CString& text);
    void backspace();
    void negate();
    void swap();
    void edit();
    bool enter(bool messages, bool refresh);
    bool parseEntry(const CString& text, bool messages, double* value);
    void pushEntry();
    bool needs(int count);
    bool checked(double result);
    void message(UINT text);
    void messageText(const CString& text);
    void setEntryMode(bool on);
    void releaseShift();
    void lift();
    void drop();
    void refreshStack(bool firstTime = false);
    void loadStack();
    void saveStack();
    CString stackPath() const;
    void finish(bool ok);
    void unitKey(int unit);
    void binary(int command);
    void unary(int command);
    void trigonometric(int command);
    void arc(int command);
    void polarToRect();
    void rectToPolar();
    void fromDms();
    void toDms();
    void dmsSum(int command);
    bool angleInRadians(double* radians);
    void runCommand(int command);

    CListCtrl m_stackList;
    CEdit m_entryLine;
    CKeypadControl m_keypad;
    CString m_initialText;
    Stack m_levels{};
    bool m_entering = false;
    int m_resultFlag = 1;
    int m_stackFileFlag = 0;
    CString m_stackFolder;
    std::unique_ptr<CFont> m_font;
};
