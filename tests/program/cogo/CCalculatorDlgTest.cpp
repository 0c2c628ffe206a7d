// The pocket calculator driven through its keypad as the user taps it: a table of key sequences
// with the stack and the messages they leave, the roll from a tapped row, the helpers' numbers,
// the opener's texts and results, and the stack file read back here and by Python's struct.
#include "program/cogo/CCalculatorDlg.h"

#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/Screens.h"
#include "tests/support/SurveyUtilityTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

namespace {

// Scaling is set up in the constructor, so the harness must already exist when this object is
// built.
class CalculatorApp : public SurveyUtilityTestApp {
public:
    CalculatorApp() { GetHiDpi()->InitScaling(); }
};

class CalculatorTest : public ::testing::Test {
protected:
    // The default screen lets plain TEST_F tests construct the fixture; derived fixtures can pass
    // another.
    explicit CalculatorTest(const Screen& screen = kQuarterVga)
        : harness(screen.width, screen.height, screen.dpi) {}
    // The root folder is emptied first, so a stack file from an earlier run cannot fill the
    // calculator. The old device root is kept because the setting is shared beyond this fixture
    // and TearDown must put it back.
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        root = TestOutputPath("calculator-root");
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Programs");
        previousRoot = DeviceRoot::Root();
        DeviceRoot::SetRoot(root);
        ModalResponders::SetEndUnanswered(true);
        answerPrompts();
    }
    void TearDown() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        DeviceRoot::SetRoot(previousRoot);
    }
    // Every message box is answered and its text kept.
    void answerPrompts() {
        // The responder registers itself again after each box, so a script that raises several
        // messages has them all answered and kept in order.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            messages.push_back(static_cast<CPrompt&>(d).GetMessageText());
            d.EndDialog(1);
            answerPrompts();
        });
    }
    // Runs the calculator with the script; a calculator the script left open is closed with OK.
    INT_PTR run(CCalculatorDlg& calculator, const std::function<void(CCalculatorDlg&)>& script) {
        // Must be registered before DoModal, which does not return until the dialog closes.
        // Capturing the script by reference is sound for the same reason: run is still on the
        // stack while the responder works.
        ModalResponders::AnswerDialogOfClass<CCalculatorDlg>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            script(static_cast<CCalculatorDlg&>(d));
            // A script may already have pressed OK or Cancel; without this check the second OK
            // would be tapped on a closed dialog.
            if (d.GetSafeHwnd() && d.IsWindowVisible()) press(static_cast<CCalculatorDlg&>(d), L"OK");
        });
        return calculator.DoModal();
    }
    // Taps the key with the caption, latching Shift first for a shifted caption.
    static void press(CCalculatorDlg& d, const CString& caption) {
        CKeypadControl& keypad = d.GetKeypad();
        // The whole keypad is searched for unshifted captions before shifted ones, so a caption
        // found on both faces is pressed without Shift.
        for (int shifted = 0; shifted < 2; ++shifted)
            for (int k = 0; k < keypad.GetKeyCount(); ++k) {
                if (keypad.GetKey(k).textFace.labels[shifted] != caption) continue;
                // Shift is tapped only when it is not latched yet, as a second tap could release
                // it. The nested call ends because Shift is itself an unshifted caption.
                if (shifted && !keypad.GetLetterState()) press(d, L"Shift");
                tapKey(keypad, k);
                return;
            }
        // Records a failure but does not stop the script, so later keys are still tapped.
        ADD_FAILURE() << "no key " << caption.narrow();
    }
    // Taps the middle of the key. The rectangle is in the keypad's own coordinates and has to be
    // turned into screen coordinates for the harness.
    static void tapKey(CKeypadControl& keypad, int index) {
        const RECT& r = keypad.GetKey(index).rect;
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        keypad.ClientToScreen(&p);
        TestHarness::TapAlone(p);
        TestHarness::PumpUntilIdle();
    }
    // A token of digits, '.' and 'E' is typed key by key; any other token is a key's caption.
    static void keys(CCalculatorDlg& d, const std::vector<CString>& tokens) {
        for (const CString& token : tokens) {
            // "12.5" becomes the taps 1, 2, point and 5, and "1.2.3" passes as well, which lets a
            // test type a malformed number. A single character falls through to press, with the
            // same result for a digit.
            if (token.GetLength() > 1 &&
                token.str().find_first_not_of(L"0123456789.E") == std::wstring::npos) {
                for (wchar_t c : token.str())
                    press(d, c == L'E' ? CString(L"EEX") : CString(c));
                continue;
            }
            press(d, token);
        }
    }
    // Keeps the order, level 1 first, and leaves out empty levels, so tests compare only what is
    // on the stack.
    static std::vector<CalcLevel> filled(const CCalculatorDlg::Stack& stack) {
        std::vector<CalcLevel> levels;
        for (const CalcLevel& level : stack)
            if (level.unit != CalcUnitNone) levels.push_back(level);
        return levels;
    }
    // A missing file reads as an empty string, which then fails the caller's size check.
    std::string stackFile() {
        std::ifstream in(root / "Programs" / "CalcStack.bin", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Members are built in this order: the harness must precede the application, whose constructor
    // sets up scaling.
    TestHarness harness;
    CalculatorApp app;
    std::filesystem::path root, previousRoot;
    // Collected over the whole test and not cleared between runs, so a test with several
    // calculators sees the messages of all of them.
    std::vector<CString> messages;
};

struct KeyCase {
    const char* name;
    std::vector<CString> keys;
    std::vector<CalcLevel> levels; // level 1 first
    UINT message;                  // 0 for none
};

CalcLevel plain(double v) {
    return {v, CalcUnitPlain};
}

// Operators push the typed entry first: 7 Enter 2 - 3 × goes 7 - 2 = 5, then 5 × 3 = 15. Packed
// angles read as degrees, then two digits each for minutes and seconds: 10.453 is 10°45'30" and
// 0.153 is 0°15'30", so DMS+ gives 11°01'00", or 11.01, and DMS- gives 10.3. Refused operations
// leave their operands on the stack. After P->R, level 1 holds 100 sin 30 = 50 and level 2 holds
// 100 cos 30 = 86.6.
const KeyCase kKeyCases[] = {
    {"EnterWithAnEmptyLineDuplicatesLevel1", {L"5", L"Enter", L"Enter"}, {plain(5), plain(5)}, 0},
    {"EnterOnAnEmptyStackDoesNothing", {L"Enter"}, {}, 0},
    {"DropWhileTypingOnlyClearsTheLine", {L"1", L"Enter", L"2", L"Drop"}, {plain(1)}, 0},
    {"ClearAndSwapWhileTypingDoNothing",
     {L"1", L"Enter", L"2", L"Swap", L"Clear", L"Enter"},
     {plain(2), plain(1)},
     0},
    {"SwapExchangesTwoLevels", {L"1", L"Enter", L"2", L"Enter", L"Swap"}, {plain(1), plain(2)}, 0},
    {"DropNeedsALevel", {L"Drop"}, {}, CCalculatorDlg::kTextTooFewLevels},
    {"AdditionNeedsTwoLevels", {L"4", L"+"}, {plain(4)}, CCalculatorDlg::kTextTooFewLevels},
    {"OperatorsPushTheEntryAndDrop", {L"7", L"Enter", L"2", L"-", L"3", L"\u00D7"}, {plain(15)}, 0},
    {"DivisionByZeroIsRefused",
     {L"1", L"Enter", L"0", L"\u00F7"},
     {plain(0), plain(1)},
     CCalculatorDlg::kTextInfinite},
    {"FeetTagsAPlainNumber", {L"12.5", L"Feet"}, {{12.5, CalcUnitFeet}}, 0},
    {"FeetConvertToMetres", {L"12.5", L"Feet", L"Meter"}, {{3.81, CalcUnitMeter}}, 0},
    {"ALengthIsNoAngle",
     {L"12.5", L"Feet", L"Meter", L"Deg"},
     {{3.81, CalcUnitMeter}},
     CCalculatorDlg::kTextUnitMismatch},
    {"UsFeetToMetres", {L"3937", L"FTUS", L"Meter"}, {{1200, CalcUnitMeter}}, 0},
    {"GradsToDegrees", {L"100", L"Grad", L"Deg"}, {{90, CalcUnitDegree}}, 0},
    {"SineOfThirty", {L"30", L"Sin"}, {plain(0.5)}, 0},
    {"SineOf180IsExactlyZero", {L"180", L"Sin"}, {plain(0)}, 0},
    {"CosineOf90IsExactlyZero", {L"90", L"Cos"}, {plain(0)}, 0},
    {"TangentOf90IsRefused", {L"90", L"Tan"}, {plain(90)}, CCalculatorDlg::kTextInfinite},
    {"SineOfALengthIsRefused",
     {L"3", L"Meter", L"Sin"},
     {{3, CalcUnitMeter}},
     CCalculatorDlg::kTextUnitMismatch},
    {"SineOfRadians", {L"1.5707963267949", L"Rad", L"Sin"}, {plain(1)}, 0},
    {"ArcSineGivesDegrees", {L"0.5", L"ASin"}, {{30, CalcUnitDegree}}, 0},
    {"ArcSineOf2IsRefused", {L"2", L"ASin"}, {plain(2)}, CCalculatorDlg::kTextNotANumber},
    {"SquareRootOfANegativeIsRefused",
     {L"4", L"+/-", L"\u221Ax"},
     {plain(-4)},
     CCalculatorDlg::kTextNotANumber},
    {"LogOfZeroIsRefused", {L"0", L"Log"}, {plain(0)}, CCalculatorDlg::kTextInfinite},
    {"PowerAndRoot", {L"2", L"Enter", L"10", L"y^x", L"10", L"x\u221Ay"}, {plain(2)}, 0},
    {"PiLiftsTheStack", {L"2", L"pi", L"\u00D7"}, {plain(2 * 3.141592653589793)}, 0},
    {"PolarToRectangular", {L"100", L"Enter", L"30", L"P->R"}, {plain(50), plain(86.60254037844386)}, 0},
    {"RectangularToPolarAndBack",
     {L"100", L"Enter", L"30", L"P->R", L"R->P"},
     {{30, CalcUnitDegree}, plain(100)},
     0},
    {"RectangularToPolarBehind",
     {L"1", L"+/-", L"Enter", L"0", L"R->P"},
     {{180, CalcUnitDegree}, plain(1)},
     0},
    {"DmsSum", {L"10.453", L"Enter", L"0.153", L"DMS+"}, {plain(11.01)}, 0},
    {"DmsDifference", {L"10.453", L"Enter", L"0.153", L"DMS-"}, {plain(10.3)}, 0},
    {"DmsOfATaggedLevelIsRefused",
     {L"10.453", L"Enter", L"0.153", L"Deg", L"DMS+"},
     {{0.153, CalcUnitDegree}, plain(10.453)},
     CCalculatorDlg::kTextUnitMismatch},
    {"PackedToDegreesAndBack", {L"12.3", L"DMS->"}, {{12.5, CalcUnitDegree}}, 0},
    {"RadiansToPacked", {L"0.5", L"Rad", L"->DMS"}, {plain(28.385240312)}, 0},
    {"SignOfTheExponentAndOfTheMantissa",
     {L"1.5", L"+/-", L"EEX", L"3", L"+/-", L"+/-", L"Enter"},
     {plain(-1500)},
     0},
    {"NegativeExponent", {L"1.5", L"EEX", L"3", L"+/-", L"Enter"}, {plain(0.0015)}, 0},
    {"NegateKeepsTheTag", {L"2", L"Meter", L"+/-"}, {{-2, CalcUnitMeter}}, 0},
    {"EditGivesLevel1BackAsText", {L"12.5", L"Feet", L"Edit", L"5", L"Enter"}, {plain(12.55)}, 0},
    {"BackspaceKeepsEntryMode", {L"12", L"Bksp", L"Bksp", L"3", L"Enter"}, {plain(3)}, 0},
};

// Adds the table row as a parameter to the ordinary fixture, which keeps its default screen.
class CalculatorKeyTest : public CalculatorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CalculatorKeyTest, LeavesTheStackAndMessage) {
    const KeyCase& c = GetParam();
    CCalculatorDlg calculator;
    // The script leaves the dialog open, so run closes it with OK, which also pushes an entry
    // still being typed.
    run(calculator, [&](CCalculatorDlg& d) { keys(d, c.keys); });
    const std::vector<CalcLevel> levels = filled(calculator.GetStack());
    // Fatal, because the loop below indexes both lists by the same position.
    ASSERT_EQ(levels.size(), c.levels.size());
    for (std::size_t k = 0; k < levels.size(); ++k) {
        // The tolerance is relative above 1 and absolute below it: 1.2e-6 for 1200, but 1e-9 for
        // 0.5.
        EXPECT_NEAR(levels[k].value, c.levels[k].value, 1e-9 * std::max(1.0, std::fabs(c.levels[k].value)))
            << "level " << k + 1;
        EXPECT_EQ(levels[k].unit, c.levels[k].unit) << "level " << k + 1;
    }
    // Without a message id the list must be empty, and with one it must hold exactly that text, so
    // an extra box fails the case too.
    const std::vector<CString> expected =
        c.message ? std::vector<CString>{CLoadStr(c.message)} : std::vector<CString>{};
    EXPECT_EQ(messages, expected);
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, CalculatorKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculatorTest, ExactZeroOfTheSineAndTheLevelsAtTheEnds) {
    CCalculatorDlg calculator;
    run(calculator, [&](CCalculatorDlg& d) {
        keys(d, {L"180", L"Sin"});
        // Compared exactly, since the key table's tolerance of 1e-9 would also accept the rounding
        // error of sin(pi).
        EXPECT_EQ(d.GetStack()[0].value, 0.0) << "exactly 0, not 1.2e-16";
        press(d, L"Clear");
        // Pushes 21 values onto 20 levels. Taking k % 10 keeps each one a single key. Afterwards
        // level 1 holds the 21st value and level 20, at index 19, the second one, which is 2.
        for (int k = 1; k <= 21; ++k) {
            keys(d, {CString(std::to_wstring(k % 10).c_str())});
            press(d, L"Enter");
        }
        EXPECT_EQ(d.GetStack()[19].value, 2) << "the first value went over the top";
        // The levels above move down by one, and nothing comes in at the top to replace the last.
        press(d, L"Drop");
        EXPECT_EQ(d.GetStack()[19].unit, CalcUnitNone) << "a drop empties level 20";
    });
}

TEST_F(CalculatorTest, ARefusedEntryStaysOnTheLineUntilOkPushesItAsZero) {
    CCalculatorDlg calculator;
    run(calculator, [&](CCalculatorDlg& d) {
        // Two decimal points can be typed; the text is parsed only when Enter tries to push it.
        keys(d, {L"1.2.3", L"Enter"});
        EXPECT_EQ(messages.size(), 1u) << "the parser's own text";
        EXPECT_TRUE(d.IsEntering());
        EXPECT_TRUE(filled(d.GetStack()).empty());
        // The operator tries to push the same entry, which raises the second message, then finds
        // no operands and raises the third.
        keys(d, {L"+"});
        EXPECT_EQ(messages.size(), 3u) << "the entry refused again, then too few levels";
        // Closing does not refuse the entry again: the bad text goes on the stack as 0 and becomes
        // the result. The script presses OK itself, so run finds the dialog closed and adds no
        // second tap.
        press(d, L"OK");
    });
    EXPECT_EQ(filled(calculator.GetStack()), std::vector<CalcLevel>{plain(0)});
    EXPECT_EQ(calculator.GetResult(), L"0");
}

TEST_F(CalculatorTest, SwapRollsATappedLevelDown) {
    CCalculatorDlg calculator;
    run(calculator, [&](CCalculatorDlg& d) {
        // Pushed in falling order so that each level holds its own number: level 1 is 1 and level
        // 5 is 5.
        for (const wchar_t* v : {L"5", L"4", L"3", L"2", L"1"}) {
            press(d, v);
            press(d, L"Enter");
        }
        auto tapLevel = [&](int level) {
            CRect r;
            // Rows run opposite to levels: level 1 is the bottom row, kLevels - 1, and level 4
            // lies three rows above it.
            d.GetStackList().GetItemRect(CCalculatorDlg::kLevels - level, &r, LVIR_BOUNDS);
            POINT p{r.left + 5, (r.top + r.bottom) / 2};
            d.GetStackList().ClientToScreen(&p);
            TestHarness::TapAlone(p);
        };
        // With a row selected, Swap moves that level to level 1 and shifts those below it up by
        // one. Level 4 of 1, 2, 3, 4, 5 gives 4, 1, 2, 3, 5, and level 5 does not move.
        tapLevel(4);
        press(d, L"Swap");
        std::vector<double> values;
        for (const CalcLevel& level : filled(d.GetStack()))
            values.push_back(level.value);
        EXPECT_EQ(values, (std::vector<double>{4, 1, 2, 3, 5}));
        // Were the row still selected, the next Swap would roll again.
        EXPECT_EQ(d.GetStackList().GetSelectedCount(), 0u) << "the refresh clears the selection";
        tapLevel(6);
        press(d, L"Swap");
        // A plain swap of the two lowest levels would put 1 in front, so the 4 shows that neither
        // a roll nor a swap took place.
        EXPECT_EQ(filled(d.GetStack()).front().value, 4) << "an empty level rolls nothing";
        EXPECT_NE(d.GetStackList().GetItemText(CCalculatorDlg::kLevels - 1, 0).Find(L"\u00A0\u00A0"), -1)
            << "values are right-aligned with no-break spaces";
    });
    EXPECT_TRUE(messages.empty());
}

TEST_F(CalculatorTest, NumbersOfTheHelpers) {
    // 12.5 degrees is 12°30', packed as 12.30. The sign applies to the whole packed value, as the
    // next line checks.
    EXPECT_DOUBLE_EQ(CCalculatorDlg::DegToDms(12.5), 12.3);
    EXPECT_DOUBLE_EQ(CCalculatorDlg::DegToDms(-12.5), -12.3);
    // 12°30'15" is 12 + 30/60 + 15/3600 degrees.
    EXPECT_NEAR(CCalculatorDlg::DmsToDeg(12.3015), 12.504166666666666, 1e-12);
    EXPECT_DOUBLE_EQ(CCalculatorDlg::DegToDms(10 + 59 / 60.0 + 59.9995 / 3600), 11.0)
        << "59.9995 seconds carry into the minute and the degree";
    // A value 1e-11 short of 3 counts as 3, while 2.9999 is too far off and drops to 2. This keeps
    // rounding noise from costing a whole minute or degree.
    EXPECT_DOUBLE_EQ(CCalculatorDlg::FloorTolerant(2.99999999999), 3.0);
    EXPECT_DOUBLE_EQ(CCalculatorDlg::FloorTolerant(2.9999), 2.0);
    // Ten significant digits with trailing zeros removed: 123456789.26 rounds to 123456789.3.
    // Numbers from 1E+10 up, and very small ones such as 0.00001, switch to an exponent.
    const std::pair<double, const wchar_t*> formats[] = {{1.0 / 3, L"0.3333333333"},
                                                         {100, L"100"},
                                                         {12.5 * 0.3048, L"3.81"},
                                                         {1e10, L"1E+10"},
                                                         {0.00001, L"1E-05"},
                                                         {-2.5, L"-2.5"},
                                                         {0, L"0"},
                                                         {123456789.26, L"123456789.3"}};
    for (auto [value, text] : formats)
        EXPECT_EQ(CCalculatorDlg::FormatValue(value), CString(text)) << value;
    // A length cannot become an angle, so the result is empty; the two conversions below may be
    // dereferenced because theirs are not.
    EXPECT_FALSE(CCalculatorDlg::ConvertUnit(CalcUnitFeet, 1, CalcUnitGrad));
    // A plain number has no unit of its own and is read as degrees when an angle is asked for, so
    // 180 becomes pi.
    EXPECT_DOUBLE_EQ(*CCalculatorDlg::ConvertUnit(CalcUnitPlain, 180, CalcUnitRadian), 3.141592653589793);
    // A US survey foot is 1200/3937 metre; dividing by 0.3048 gives international feet.
    EXPECT_DOUBLE_EQ(*CCalculatorDlg::ConvertUnit(CalcUnitUSFeet, 1, CalcUnitFeet), 1200.0 / 3937 / 0.3048);
}

TEST_F(CalculatorTest, OpenersTextsStartTheStack) {
    // Angles and bearings arrive packed, with the quadrant letters dropped, and the station 1+00
    // is 100. The suffix of 12.5_ft is removed without converting the number, whereas 5'6" is 5.5
    // feet turned into metres.
    const std::pair<const wchar_t*, double> texts[] = {{L"12\u00B030'15\"", 12.3015},
                                                       {L"N12\u00B030'15\"E", 12.3015},
                                                       {L"1+00", 100},
                                                       {L"12.5_ft", 12.5},
                                                       {L"5'6\"", 5.5 * 0.3048}};
    for (auto [text, value] : texts) {
        CCalculatorDlg calculator;
        calculator.SetInitialText(text);
        // The opener's text is already on the stack, not on the entry line, so the first key
        // starts a new number.
        run(calculator, [&](CCalculatorDlg& d) { EXPECT_FALSE(d.IsEntering()); });
        ASSERT_EQ(filled(calculator.GetStack()).size(), 1u) << CString(text).narrow();
        EXPECT_NEAR(calculator.GetStack()[0].value, value, 1e-9) << CString(text).narrow();
        // Even the text with a foot suffix arrives untagged.
        EXPECT_EQ(calculator.GetStack()[0].unit, CalcUnitPlain);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(CalculatorTest, TheResultCarriesItsUnitOnlyAfterOkWithTheFlag) {
    struct Case {
        int flag;
        std::vector<CString> keys;
        const wchar_t* result;
    };
    // A suffix needs a tagged level 1, the flag and OK together. A plain 3 gets none, and the
    // result is empty after Cancel, with the flag off or with nothing on the stack.
    const Case cases[] = {{1, {L"12.5", L"Feet", L"OK"}, L"12.5_ft"}, {1, {L"3", L"OK"}, L"3"},
                          {1, {L"3", L"Deg", L"OK"}, L"3_\u00B0"},    {0, {L"12.5", L"Feet", L"OK"}, L""},
                          {1, {L"12.5", L"Feet", L"Cancel"}, L""},    {1, {L"OK"}, L""}};
    for (const Case& c : cases) {
        CCalculatorDlg calculator;
        calculator.SetResultFlag(c.flag);
        run(calculator, [&](CCalculatorDlg& d) { keys(d, c.keys); });
        EXPECT_EQ(calculator.GetResult(), CString(c.result));
    }
    // Ties the calculator's suffixes to the length parser: 12.5 international feet are 3.81
    // metres, and the US feet below are expected back in international feet.
    CString error;
    EXPECT_NEAR(app.utility.ParseUnitLen(L"12.5_ft", 1, 1, 0, &error, 1, 1), 3.81, 1e-12)
        << "a length field reads the result with its unit";
    EXPECT_NEAR(app.utility.ParseUnitLen(L"12.5_ftUS", 2, 2, 0, &error, 1, 1), 12.5 * 1200 / 3937 / 0.3048,
                1e-9);
    EXPECT_TRUE(error.IsEmpty()) << error.utf8();
}

TEST_F(CalculatorTest, TheStackFileHoldsTwentyRecordsAndComesBack) {
    {
        CCalculatorDlg calculator;
        calculator.SetStackFile(1, L"\\Programs");
        // Ends with Cancel on purpose: the stack is saved even when the result is thrown away.
        run(calculator, [&](CCalculatorDlg& d) {
            keys(d, {L"12.5", L"Feet", L"2", L"Enter", L"0.5", L"Rad", L"Cancel"});
        });
    }
    // The reader below unpacks 20 records of 12 bytes each, so a wrong size stops the test here.
    ASSERT_EQ(stackFile().size(), CCalculatorDlg::kStackFileSize);
    // An independent reading of the layout: little-endian double and int32, level 1 first.
    const std::string script =
        "import struct,sys; d=open(sys.argv[1],'rb').read(); r=[struct.unpack_from('<di',d,12*k) "
        "for k in range(20)]; sys.exit(0 if r[0]==(0.5,5) and r[1]==(2.0,1) and "
        "r[2]==(12.5,3) and all(x==(0.0,0) for x in r[3:]) else 1)";
    // The script stands in double quotes for the shell and therefore uses single quotes inside;
    // the path gets single quotes of its own. The script exits with 0 only if level 1 is 0.5 with
    // tag 5, then 2 with tag 1, then 12.5 with tag 3, and the other records are all zero.
    const std::string command =
        "python3 -c \"" + script + "\" '" + (root / "Programs" / "CalcStack.bin").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);

    CCalculatorDlg again;
    // The folder ends in a backslash this time and must lead to the same file as before.
    again.SetStackFile(1, L"\\Programs\\");
    again.SetResultFlag(1);
    // An empty script: run just presses OK, so the result comes from the restored level 1 alone,
    // tag included.
    run(again, [&](CCalculatorDlg&) {});
    EXPECT_EQ(again.GetResult(), L"0.5_r");
    EXPECT_EQ(filled(again.GetStack()).size(), 3u);
}

TEST_F(CalculatorTest, DamagedStackFilesReadAsEmptyLevels) {
    CCalculatorDlg::Stack stack{};
    stack[0] = {1.5, CalcUnitMeter};
    stack[1] = {2.5, CalcUnitGrad};
    const std::string good = CCalculatorDlg::EncodeStack(stack);
    EXPECT_EQ(CCalculatorDlg::DecodeStack(good), stack);
    // One byte short, one byte over and nothing at all are each refused as a whole, with no
    // partial stack.
    EXPECT_FALSE(CCalculatorDlg::DecodeStack(good.substr(0, 239)));
    EXPECT_FALSE(CCalculatorDlg::DecodeStack(good + '\0'));
    EXPECT_FALSE(CCalculatorDlg::DecodeStack(std::string()));

    std::string badTag = good;
    // A record is an 8-byte double followed by its 4-byte tag, so offset 8 is the low byte of
    // level 1's tag. The value 8 is not an accepted tag.
    badTag[8] = 8;
    std::string negativeTag = good;
    // The highest byte of the little-endian tag; 0xFF there makes the number negative, which a
    // check against an upper limit alone would let through.
    negativeTag[8 + 3] = char(0xFF);
    std::string notFinite = good;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Offset 12 starts level 2, so its value becomes NaN while its tag remains valid.
    std::memcpy(notFinite.data() + 12, &nan, 8);
    for (const std::string* bytes : {&badTag, &negativeTag}) {
        const auto read = CCalculatorDlg::DecodeStack(*bytes);
        ASSERT_TRUE(read);
        // Only the damaged level is emptied; its neighbour is read as written.
        EXPECT_EQ((*read)[0], CalcLevel{});
        EXPECT_EQ((*read)[1], stack[1]);
    }
    EXPECT_EQ((*CCalculatorDlg::DecodeStack(notFinite))[1], CalcLevel{});

    // A file of the wrong length leaves the calculator with an empty stack.
    std::ofstream(root / "Programs" / "CalcStack.bin", std::ios::binary) << good << "x";
    CCalculatorDlg calculator;
    calculator.SetStackFile(1, L"\\Programs");
    // The refused file raises no failure in the dialog: it opens and can be used as if there were
    // no saved stack.
    run(calculator, [&](CCalculatorDlg& d) { EXPECT_TRUE(filled(d.GetStack()).empty()); });
}

TEST_F(CalculatorTest, HardwareKeysTypeAndOperate) {
    CCalculatorDlg calculator;
    run(calculator, [&](CCalculatorDlg& d) {
        // Enters 7, then types 2 and multiplies; the multiply key pushes the 2 itself, giving 14
        // with no second Return. The queue is pumped before the stack is read so that the keys
        // have taken effect.
        TestHarness::PressKey('7');
        TestHarness::PressKey(VK_RETURN);
        TestHarness::PressKey(0x62); // numeric pad 2
        TestHarness::PressKey(106);  // numeric pad multiply
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(filled(d.GetStack()), (std::vector<CalcLevel>{plain(14)}));
    });
}

using CalculatorShot = Shots<CalculatorTest>;

TEST_P(CalculatorShot, ShowsTheStackAndKeys) {
    CCalculatorDlg calculator;
    run(calculator, [&](CCalculatorDlg& d) {
        // P->R consumes the 100 and the 30, leaving its two results above the earlier length. The
        // last Shift stays latched, so the picture shows the keypad's shifted captions.
        keys(d, {L"12.5", L"Feet", L"100", L"Enter", L"30", L"P->R", L"Shift"});
        harness.SavePng(ShotPath("calculator", GetParam()));
    });
    // 100 at 30 degrees is 86.603 and 50.000 on the two lowest levels, over the 12.5 feet.
    const CCalculatorDlg::Stack& stack = calculator.GetStack();
    // Sorted first, so this check does not depend on which component lies on level 1; the key
    // table pins that order.
    const double low = std::min(stack[0].value, stack[1].value),
                 high = std::max(stack[0].value, stack[1].value);
    EXPECT_NEAR(low, 50.0, 1e-9);
    EXPECT_NEAR(high, 100 * std::sqrt(3.0) / 2, 1e-9);
    // The 12.5 feet entered first have been lifted to level 3 with their tag intact.
    EXPECT_EQ(stack[2], (CalcLevel{12.5, CalcUnitFeet}));
}

INSTANTIATE_TEST_SUITE_P(Screens, CalculatorShot, ::testing::ValuesIn(kScreens));

} // namespace
