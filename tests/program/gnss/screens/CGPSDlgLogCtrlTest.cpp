// Raw data logging and the receiver's file list: the file name rules, a name that exists in
// another letter case, storage sizes, the models' special cases, the long-interval question, the
// file list's columns, sizes and dates, and deleting one file or all.
#include "program/gnss/screens/CGPSDlgLogCtrl.h"
#include "GnssToolsTestSupport.h"
#include "program/gnss/screens/CGPSDlgLogView.h"

namespace {

using Dialog = CGPSDlgLogCtrl;

// One row of the name table. The result of IsNameText is compared for equality, so accepted must
// be exactly the 0 or 1 it returns.
struct NameCase {
    const wchar_t* name;
    int accepted;
};

class LogFileNameText : public ::testing::TestWithParam<NameCase> {};

TEST_P(LogFileNameText, AllowsLettersDigitsHyphensAndUnderscoresOnly) {
    EXPECT_EQ(Dialog::IsNameText(GetParam().name, nullptr), GetParam().accepted) << GetParam().name;
}

// A dot, a blank and a slash are refused, and so is a letter outside ASCII. U+010A is in the table
// because its low byte is 0x0A: cut to one byte it would be a line feed.
INSTANTIATE_TEST_SUITE_P(Table, LogFileNameText,
                         ::testing::Values(NameCase{L"Job_01-a", 1}, NameCase{L"job.dat", 0},
                                           NameCase{L"my job", 0}, NameCase{L"j\u00f6b", 0},
                                           NameCase{L"a\u010a", 0}, NameCase{L"x/y", 0}));

// The argument is in kilobytes. 999 stays in kB and 1000 is already shown in MB, so the unit
// changes at 1000, not at 1024. One decimal hides the divisor: 1000 / 1024 = 0.98 also rounds to
// 1.0.
TEST(LogStorageText, ShowsKilobytesMegabytesAndGigabytes) {
    EXPECT_EQ(Dialog::StorageText(999), L"999.0 kB");
    EXPECT_EQ(Dialog::StorageText(1000), L"1.0 MB");
    EXPECT_EQ(Dialog::StorageText(1024000), L"1.0 GB");
}

// Opens the logging screen or the file list on a model with three formats and names of at most
// eight characters. Tests change the model, profile or driver first and then open a screen.
class RawLogging : public GnssToolsTest {
protected:
    void SetUp() override {
        GnssToolsTest::SetUp();
        structModelG2& m = model();
        m.rawLogFormats = 1 | 2 | 4;
        m.nativeLogName = L"Own";
        m.logNameLength = 8;
        m.logChoices = 0x10 | 0x20;
        // The tests below also set entry 2, which allows appending, and entry 4, by which the
        // receiver reports its log file.
        m.logSwitches = {1, 0, 0, 0, 0}; // lists its files
        m.logButton1 = m.logButton2 = 1;
        profile().rawLoggingRate = 16;
        driver = &adoptTools();
    }
    // Files keep the order in which they are added, and a deletion is checked against that
    // position, counted from 0.
    void addFile(const wchar_t* name, int size, COleDateTime when) {
        G2DataFile f;
        f.name = name;
        f.size = size;
        f.dateTime = when;
        driver->files.AddFile(f);
    }
    // The dialog is built inside the call, so a second call in the same test starts with a new
    // dialog and the settings changed in between.
    void withLogging(const std::function<void(Dialog&)>& script) {
        run<Dialog>(
            [&] {
                Dialog dialog(manager);
                return dialog.DoModal();
            },
            script);
    }
    void withFiles(const std::function<void(CGPSDlgLogView&)>& script) {
        run<CGPSDlgLogView>(
            [&] {
                CGPSDlgLogView dialog(manager);
                return dialog.DoModal();
            },
            script);
    }
    ToolsDriver* driver = nullptr;
};

// The stored name has an extension and the typed one has none, so "job1" has to match "JOB1.T02"
// without regard to either case or extension.
TEST_F(RawLogging, ANameDifferingOnlyInCaseCountsAsExisting) {
    addFile(L"JOB1.T02", 10, COleDateTime(2026, 5, 1, 8, 0, 0));
    withLogging([&](Dialog& d) {
        // Four names give three boxes, because the accepted "job2" raises none. The boxes follow
        // the order of the calls: existing, empty, then too long with 11 characters against 8.
        EXPECT_EQ(d.ValidateFileName(L"job1"), 0);
        EXPECT_EQ(d.ValidateFileName(L"job2"), 1);
        EXPECT_EQ(d.ValidateFileName(L""), 0);
        EXPECT_EQ(d.ValidateFileName(L"toolongname"), 0);
    });
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], CString(CLoadStr(26806)));
    EXPECT_EQ(boxes[1], CString(CLoadStr(26805)));
    EXPECT_EQ(boxes[2], CString(CLoadStr(26823)));
    model().logSwitches[2] = 1; // may append
    boxes.clear();
    // Answers are used up in order: the first question gets no, the second yes. With appending
    // allowed, the existing name is a question and no longer a plain refusal.
    boxAnswers = {0, 1};
    withLogging([&](Dialog& d) {
        EXPECT_EQ(d.ValidateFileName(L"Job1"), 0) << "appending declined";
        EXPECT_EQ(d.ValidateFileName(L"Job1"), 1);
    });
    EXPECT_EQ(boxes.size(), 2u);
}

// Entry 4 of logSwitches is 0 here, so the running state and file name have to be kept in the
// profile.
TEST_F(RawLogging, StartsWithTheFormatAndKeepsTheStateForAReceiverThatDoesNotReportIt) {
    withLogging([&](Dialog& d) {
        d.NameField().SetWindowText(L"Day1");
        d.OnStartStop();
        EXPECT_EQ(d.IsLogging(), 1);
        EXPECT_FALSE(d.NameField().IsWindowEnabled());
    });
    ASSERT_EQ(driver->startedLogs, (std::vector<std::string>{"Day1"}));
    EXPECT_EQ(profile().rawLoggingActive, 1);
    EXPECT_EQ(profile().rawLoggingFilename.GetText(), L"Day1");
    EXPECT_GE(services.saves, 1) << "closing saves the settings";
}

// Yes is the answer that holds the start back: the question appears once, the driver gets no start
// and the screen stays in its stopped state.
TEST_F(RawLogging, TheLongIntervalQuestionAnsweredYesStartsNothing) {
    manager.Settings().pozTimeTagging = 1;
    profile().rawLoggingRate = 32; // 2 s
    boxAnswers = {1};
    withLogging([&](Dialog& d) {
        d.NameField().SetWindowText(L"Day1");
        d.OnStartStop();
        EXPECT_EQ(d.IsLogging(), 0);
    });
    EXPECT_TRUE(driver->startedLogs.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], CString(CLoadStr(26507)));
}

TEST_F(RawLogging, ModelsShowTheirOwnFieldTexts) {
    profile().modelCode = 0x80010008;
    withLogging([&](Dialog& d) {
        // SetCurSel sends no change notification, so the handler is called by hand. Index 2 is the
        // last of the three formats.
        d.FormatList().SetCurSel(2); // RINEX3
        d.OnFormatChange();
        EXPECT_EQ(d.GetFileName(), L"RINEX");
        EXPECT_FALSE(d.NameField().IsWindowEnabled());
    });
    // Model and profile are not reset between the openings, so entry 4 of logSwitches is still set
    // in the third one.
    profile().modelCode = 0x20000001;
    model().logSwitches[4] = 1; // reports its log file: none
    withLogging([&](Dialog& d) {
        EXPECT_EQ(d.GetFileName(), L"NO SD-CARD");
        EXPECT_FALSE(d.Button(Dialog::kStartStop).IsWindowEnabled());
    });
    model().rawLogFormats = 1;
    model().logNameLength = 0;
    profile().modelCode = 0x400001;
    withLogging([&](Dialog& d) {
        EXPECT_FALSE(d.FormatList().IsWindowVisible()) << "one format shows no list";
        EXPECT_FALSE(d.NameField().IsWindowEnabled()) << "a name that cannot be typed";
    });
}

TEST_F(RawLogging, TheFileListShowsTheColumnsTheDriverGives) {
    // With two column bits set, the date moves up to column 1. Row 0 holds the headings, so the
    // first file is in row 1.
    driver->files.columns = G2DataFileList::kColumnName | G2DataFileList::kColumnDate;
    addFile(L"A.T02", 5, COleDateTime(2026, 5, 1, 8, 0, 0));
    withFiles([&](CGPSDlgLogView& d) {
        ASSERT_EQ(d.Grid().GetColumnCount(), 2);
        EXPECT_EQ(d.ColumnOf(G2DataFileList::kColumnDate), 1);
        EXPECT_EQ(d.Grid().GetItemText(1, 1), L"2026-05-01");
    });
}

TEST_F(RawLogging, TheFileListLeavesUnknownSizesAndOldDatesEmptyAndDeletesByIndex) {
    addFile(L"A.T02", 5, COleDateTime(2026, 5, 1, 8, 0, 0));
    // Size -1 means unknown and leaves its cell empty. The 1980 date leaves both the date and the
    // time cell empty.
    addFile(L"B.T02", -1, COleDateTime(1980, 1, 6, 0, 0, 0));
    addFile(L"C.T02", 7, COleDateTime(2026, 5, 2, 9, 30, 5));
    // Yes for the single file, no for deleting all; one deletion must therefore reach the driver.
    boxAnswers = {1, 0};
    withFiles([&](CGPSDlgLogView& d) {
        CGridCtrl& g = d.Grid();
        ASSERT_EQ(g.GetRowCount(), 4);
        EXPECT_EQ(g.GetItemText(1, 1), L"5 kB");
        EXPECT_EQ(g.GetItemText(2, 1), L"");
        EXPECT_EQ(g.GetItemText(2, 2), L"");
        EXPECT_EQ(g.GetItemText(2, 3), L"");
        EXPECT_EQ(g.GetItemText(3, 3), L"09:30:05");
        // Grid row 3 is the third file, so the driver must get index 3 - 1 = 2 together with the
        // name.
        g.SetSelectedRange(3, 0, 3, 3);
        d.OnDelete();
        d.OnDeleteAll(); // answered no
    });
    ASSERT_EQ(driver->deletes.size(), 1u);
    EXPECT_EQ(driver->deletes[0].first, L"C.T02");
    EXPECT_EQ(driver->deletes[0].second, 2);
}

TEST_F(RawLogging, AFileListThatCannotBeReadClosesTheScreen) {
    driver->listAnswer = 0;
    // No script is needed, since the screen closes by itself after its message.
    withFiles(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], CString(CLoadStr(26858)));
}

} // namespace
