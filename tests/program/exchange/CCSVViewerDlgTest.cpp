// The delimited file viewer: the fields of a line (empty fields, quotes, the blank delimiter, line
// ends), number precision, and a cut sheet shown at both handheld screens with its header row,
// its widest line's columns and the file name alone in the title; a missing file closes it.
#include "../ui/DialogTestSupport.h"

#include "platform/framework/TestHarness.h"
#include "platform/system/DeviceRoot.h"
#include "program/exchange/csvviewer/CCSVViewerDlg.h"
#include "program/ui/CPrompt.h"
#include "tests/support/Screens.h"

#include <filesystem>
#include <fstream>

namespace {

std::vector<std::string> fields(const wchar_t* line, wchar_t delimiter) {
    std::vector<std::string> out;
    for (const CString& field : CCSVViewerDlg::SplitFields(line, delimiter))
        out.push_back(field.narrow());
    return out;
}

TEST(CsvFieldsTest, EmptyFieldsQuotesAndDelimiters) {
    using V = std::vector<std::string>;
    EXPECT_EQ(fields(L"a,,b\n", L','), (V{"a", " ", "b"}));
    EXPECT_EQ(fields(L",a,,,b", L','), (V{" ", "a", " ", " ", "b"}));
    EXPECT_EQ(fields(L"\"x,y\",z\r\n", L','), (V{"x,y", "z"}));
    EXPECT_EQ(fields(L"\"12\"\" PIPE\",,\"a\nb\"", L','), (V{"12\" PIPE", " ", "a\nb"}));
    EXPECT_EQ(fields(L"P1  \"FENCE, old\"  \"\"", L' '), (V{"P1", "FENCE, old", " "}));
    EXPECT_EQ(fields(L"two    words", L' '), (V{"two", "words"}));
    EXPECT_EQ(fields(L"one\n", L','), (V{"one"}));
    EXPECT_TRUE(fields(L"\r\n", L',').empty());
}

TEST(CsvFieldsTest, NumberPrecision) {
    const struct {
        const wchar_t* text;
        int precision;
        const wchar_t* shown;
    } cases[] = {{L"1.23456", 2, L"1.23"},
                 {L"-5", 2, L"-5.00"},
                 {L"CUT", 2, L"CUT"},
                 {L"1.23456", -1, L"1.23456"},
                 {L"+.5", 0, L"0"},
                 {L"", 1, L"0.0"},
                 {L"12A", 1, L"12.0"},
                 // Texts already in their shown form, and the forms read by the C library alone.
                 {L"10001.002", 3, L"10001.002"},
                 {L"-0.000", 3, L"-0.000"},
                 {L"007.500", 3, L"7.500"},
                 {L"5.", 2, L"5.00"},
                 {L".", 2, L"0.00"},
                 {L"+-5", 1, L"0.0"},
                 {L"1.5e2", 1, L"150.0"},
                 {L"0x10", 0, L"16"},
                 {L"1e400", 1, L"inf"},
                 {L"-1e400", 1, L"-inf"},
                 {L"12.3456789012345678", 3, L"12.346"},
                 {L"0.0005", 3, L"0.001"},
                 {L"0.00049999", 3, L"0.000"},
                 {L"99999999999999999.5", 1, L"100000000000000000.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(CCSVViewerDlg::FormatNumber(c.text, c.precision), c.shown) << CString(c.text).narrow();
}

// A line is padded only where a field is left out: after a run of delimiters, at the start, or
// after the last field when more than one delimiter trails it.
TEST(CsvFieldsTest, EmptyFieldsAtTheEnds) {
    using V = std::vector<std::string>;
    EXPECT_EQ(fields(L"a,b,", L','), (V{"a", "b"}));
    EXPECT_EQ(fields(L"a,b,,\r\n", L','), (V{"a", "b", " "}));
    EXPECT_EQ(fields(L",", L','), (V{" "}));
    EXPECT_EQ(fields(L",,\n", L','), (V{" ", " "}));
    EXPECT_EQ(fields(L"a;;b", L';'), (V{"a", " ", "b"}));
    EXPECT_EQ(fields(L"  a  b ", L' '), (V{"a", "b"}));
}

// Whole numbers are given their decimals as zeros; those the short way cannot take exactly (a
// leading zero, a plus, sixteen digits and more, many decimals) are read and written as numbers.
TEST(CsvFieldsTest, WholeNumbersTakeZeroDecimals) {
    const struct {
        const wchar_t* text;
        int precision;
        const wchar_t* shown;
    } cases[] = {{L"1001", 3, L"1001.000"},
                 {L"-7", 1, L"-7.0"},
                 {L"-0", 2, L"-0.00"},
                 {L"0", 2, L"0.00"},
                 {L"042", 1, L"42.0"},
                 {L"+42", 1, L"42.0"},
                 {L"123456789012345", 2, L"123456789012345.00"},
                 {L"12345678901234567", 1, L"12345678901234568.0"},
                 {L"5", 25, L"5.0000000000000000000000000"},
                 {L"12-3", 1, L"12.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(CCSVViewerDlg::FormatNumber(c.text, c.precision), c.shown) << CString(c.text).narrow();
}

class CsvViewerTest : public ::testing::TestWithParam<Screen> {
protected:
    CsvViewerTest() : harness(GetParam().width, GetParam().height, GetParam().dpi) {
        root = TestOutputPath((std::string("csv-viewer-") + GetParam().name).c_str());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "jobs");
        previous = DeviceRoot::Root();
        DeviceRoot::SetRoot(root);
        OpenResources();
        ModalResponders::SetEndUnanswered(true);
    }
    ~CsvViewerTest() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        DeviceRoot::SetRoot(previous);
    }
    TestHarness harness;
    DialogTestApp app;
    std::filesystem::path root, previous;
};

TEST_P(CsvViewerTest, CutSheetShowsHeaderRowAndWidestLine) {
    std::ofstream(root / "jobs" / "cut.csv", std::ios::binary) << "\xFF\xFE"
                                                               << std::string("P\0t\0,\0C\0u\0t\0\n\0"
                                                                              "1\0,\0-\0"
                                                                              "0\0.\0"
                                                                              "5\0,\0x\0\n\0"
                                                                              "2\0\n\0",
                                                                              36);
    ModalResponders::AnswerDialogOfClass<CCSVViewerDlg>([&](CDialog& dialog) {
        auto& d = static_cast<CCSVViewerDlg&>(dialog);
        TestHarness::PumpUntilIdle();
        CGridCtrl& grid = d.GetGrid();
        EXPECT_EQ(grid.GetRowCount(), 3);
        EXPECT_EQ(grid.GetColumnCount(), 3);
        EXPECT_EQ(grid.GetFixedRowCount(), 1);
        EXPECT_EQ(grid.GetItemText(1, 1), L"-0.5");
        EXPECT_EQ(grid.GetItemText(2, 0), L"2") << "no line feed";
        EXPECT_EQ(grid.GetItemText(2, 1), L"");
        EXPECT_EQ(d.GetTitle(), L"cut.csv");
        harness.SavePng(ShotPath("csv-viewer", GetParam()));
        d.EndDialog(IDCANCEL);
    });
    CCSVViewerDlg viewer;
    viewer.SetFile(L"\\jobs\\cut.csv", L',', 1, -1);
    EXPECT_EQ(viewer.DoModal(), IDCANCEL);
}

// A quoted field's line break is shown as the file holds it, CR LF or LF alone, as the coordinate
// import keeps it; the lines' own ends, CR LF in the first two and LF in the third, are dropped.
TEST_P(CsvViewerTest, AQuotedLineBreakKeepsItsCarriageReturn) {
    std::ofstream(root / "jobs" / "breaks.csv", std::ios::binary)
        << "1,\"line\r\nbreak\",a\r\n2,\"lf\nonly\",b\r\n3,plain,c\n";
    ModalResponders::AnswerDialogOfClass<CCSVViewerDlg>([&](CDialog& dialog) {
        auto& d = static_cast<CCSVViewerDlg&>(dialog);
        TestHarness::PumpUntilIdle();
        CGridCtrl& grid = d.GetGrid();
        EXPECT_EQ(grid.GetRowCount(), 3);
        EXPECT_EQ(grid.GetItemText(0, 1), L"line\r\nbreak");
        EXPECT_EQ(grid.GetItemText(0, 2), L"a");
        EXPECT_EQ(grid.GetItemText(1, 1), L"lf\nonly");
        EXPECT_EQ(grid.GetItemText(1, 2), L"b") << "no carriage return left at the line's end";
        EXPECT_EQ(grid.GetItemText(2, 2), L"c");
        harness.SavePng(ShotPath("csv-viewer-breaks", GetParam()));
        d.EndDialog(IDCANCEL);
    });
    CCSVViewerDlg viewer;
    viewer.SetFile(L"\\jobs\\breaks.csv", L',', 0, -1);
    EXPECT_EQ(viewer.DoModal(), IDCANCEL);
}

TEST_P(CsvViewerTest, MissingFileIsToldAndClosesTheViewer) {
    int told = 0;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        ++told;
        d.EndDialog(1);
    });
    CCSVViewerDlg viewer;
    viewer.SetFile(L"\\jobs\\none.csv", L',', 1, -1);
    EXPECT_EQ(viewer.DoModal(), IDCANCEL);
    EXPECT_EQ(told, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, CsvViewerTest, ::testing::ValuesIn(kScreens));

} // namespace
