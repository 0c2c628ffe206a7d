// The file browser over a temporary device root: patterns, sorting, sizes, the folder tree read
// lazily, save-name completion and refusals, replacing, folder choice and the front end.
#include "program/ui/CFileBrowseQV.h"

#include "ChooserTestSupport.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/system/DeviceRoot.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/CPrompt.h"
#include "tests/support/ScreenInput.h"
#include "tests/support/ShownTexts.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Builds a small folder tree on disk and makes it the device root, so paths such as \Jobs\Data
// resolve inside the temporary folder.
class CFileBrowseQVTest : public ChooserTest {
protected:
    using ChooserTest::ChooserTest;
    void SetUp() override {
        ChooserTest::SetUp();
        // Kept so that TearDown can put it back for tests that run later in the same process.
        previousRoot_ = DeviceRoot::Root();
        root_ = fs::temp_directory_path() / ("std-browse-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, which would add rows
        // to the lists.
        fs::remove_all(root_);
        // The sizes sit on the edges of the size format: 1024 is the first KB, 1023 the last shown
        // in bytes, 1536 lies halfway between two KB, and 1048576 is exactly 1 MB. The capital in
        // A.csv checks that sorting ignores case.
        write("Jobs/Data/b.csv", 1024);
        write("Jobs/Data/A.csv", 1023);
        write("Jobs/Data/c.txt", 1536);
        write("Jobs/Data/plan.dxf", 1048576);
        fs::create_directories(root_ / "Jobs/Data/Sub");
        // Other has folders below it and Empty has none, which the tree test needs to tell them
        // apart.
        fs::create_directories(root_ / "Other/Deep/Deeper");
        fs::create_directories(root_ / "Empty");
        DeviceRoot::SetRoot(root_);
    }
    void TearDown() override {
        // The old root goes back before the folder is deleted, so the device root does not point
        // at a missing one.
        DeviceRoot::SetRoot(previousRoot_);
        fs::remove_all(root_);
        ChooserTest::TearDown();
    }
    // Creates missing parent folders, then writes a file of exactly the given number of bytes.
    void write(const char* path, size_t size) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path, std::ios::binary) << std::string(size, 'x');
    }
    // The names in the order shown, taken from column 0.
    static std::vector<CString> rows(CFileBrowseQV& b) {
        std::vector<CString> names;
        for (int i = 0; i < b.List().GetItemCount(); ++i)
            names.push_back(b.List().GetItemText(i, 0));
        return names;
    }
    // A failed assertion here leaves only this helper; the calling script goes on.
    static void tapRow(CFileBrowseQV& b, int row) { ASSERT_TRUE(screeninput::TapListViewRow(b.List(), row)); }
    static bool okEnabled(CFileBrowseQV& b) { return b.GetDlgItem(IDOK)->IsWindowEnabled(); }
    // Looks at direct children only, compares the text exactly and returns null when none matches.
    static HTREEITEM child(CTreeCtrl& tree, HTREEITEM parent, const wchar_t* name) {
        for (HTREEITEM i = tree.GetChildItem(parent); i; i = tree.GetNextSiblingItem(i))
            if (tree.GetItemText(i) == name) return i;
        return nullptr;
    }
    // Answers the next message box with its second button and records its text.
    void answerBox(CString& text, int button = IDCANCEL) {
        // The text is captured by reference, so the caller's string must live until the box has
        // closed.
        Script<CPrompt>([&text, button](CPrompt& p) {
            TestHarness::PumpUntilIdle();
            text = TestHarness::Text(&p, CPrompt::kMessageId);
            TestHarness::Tap(&p, button);
        });
    }

    fs::path root_;
    fs::path previousRoot_;
};

TEST(CFileBrowseQVText, SizesPatternsAndSaveNames) {
    EXPECT_EQ(CFileBrowseQV::FormatFileSize(1023), CString(L"1023 bytes"));
    EXPECT_EQ(CFileBrowseQV::FormatFileSize(1024), CString(L"1 KB"));
    // 1536 / 1024 is 1.5, which rounds up to 2.
    EXPECT_EQ(CFileBrowseQV::FormatFileSize(1536), CString(L"2 KB"));
    EXPECT_EQ(CFileBrowseQV::FormatFileSize(1048576), CString(L"1 MB"));
    // Beyond 4 GiB the size is not cut to its low 32 bits.
    EXPECT_EQ(CFileBrowseQV::FormatFileSize(5ULL << 30), CString(L"5120 MB"));

    EXPECT_EQ(CFileBrowseQV::CountPatterns(L"*.dxf,*.dwg"), 2);
    // Patterns are counted from 0, so index 1 is the second.
    EXPECT_EQ(CFileBrowseQV::GetPattern(L"*.dxf,*.dwg", 1), CString(L"*.dwg"));

    struct Case {
        const wchar_t* name;
        const wchar_t* patterns;
        const wchar_t* expected;
    };
    // A name without an extension takes that of the first pattern, and one that already fits a
    // pattern stays as it is. The patterns * and *.* give no extension to add.
    for (const Case& c :
         {Case{L"out", L"*.dxf,*.dwg", L"out.dxf"}, Case{L"out.dwg", L"*.dxf,*.dwg", L"out.dwg"},
          Case{L"out", L"*", L"out"}, Case{L"out", L"*.*", L"out"}, Case{L"pts", L"*.csv", L"pts.csv"}})
        EXPECT_EQ(CFileBrowseQV::CompleteSaveName(c.name, c.patterns), CString(c.expected))
            << c.name << c.patterns;

    // The apostrophe is refused along with the nine characters that Windows does not allow in file
    // names.
    for (const wchar_t* bad :
         {L"it's", L"a*b", L"a?b", L"a\\b", L"a/b", L"a:b", L"a\"b", L"a<b", L"a>b", L"a|b"})
        EXPECT_TRUE(CFileBrowseQV::HasForbiddenCharacter(bad)) << bad;
    EXPECT_FALSE(CFileBrowseQV::HasForbiddenCharacter(L"Job 12-b.csv"));
}

TEST_F(CFileBrowseQVTest, OpenModeListsMatchingFilesSortedAndEnablesOkOnlyForAClickedFile) {
    CFileBrowseQV browser;
    browser.SetFlags(CFileBrowseQV::kOpenMode);
    browser.SetFilter(L"*.csv,*.txt");
    browser.SetInitialDir(L"\\Jobs\\Data");
    std::vector<CString> names;
    CString size;
    // Each flag starts as the opposite of what is expected, so a script that did not run cannot
    // pass.
    bool okAtStart = true, okAfterClick = false, okAfterFolder = true;
    Script<CFileBrowseQV>([&](CFileBrowseQV& b) {
        TestHarness::PumpUntilIdle();
        names = rows(b);
        // Row 1 is b.csv with 1024 bytes; column 1 holds the size.
        size = b.List().GetItemText(1, 1);
        okAtStart = okEnabled(b);
        tapRow(b, 0);
        okAfterClick = okEnabled(b);
        // Changing the folder drops the chosen file, so OK must go grey again although a file was
        // picked before.
        b.Tree().SelectItem(child(b.Tree(), b.Tree().GetRootItem(), L"Other"));
        TestHarness::PumpUntilIdle();
        okAfterFolder = okEnabled(b);
        b.Tree().SelectItem(b.GetStartItem());
        TestHarness::PumpUntilIdle();
        // Back in the start folder, row 2 is c.txt; plan.dxf fits neither pattern and takes no
        // row.
        tapRow(b, 2);
        TestHarness::Tap(&b, IDOK);
    });
    EXPECT_EQ(browser.DoModal(), IDOK);
    EXPECT_EQ(names, (std::vector<CString>{L"A.csv", L"b.csv", L"c.txt"}));
    EXPECT_EQ(size, CString(L"1 KB"));
    EXPECT_FALSE(okAtStart);
    EXPECT_TRUE(okAfterClick);
    EXPECT_FALSE(okAfterFolder);
    EXPECT_EQ(browser.GetPathName(), CString(L"\\Jobs\\Data\\c.txt"));
    EXPECT_EQ(browser.GetFileName(), CString(L"c.txt"));
}

TEST_F(CFileBrowseQVTest, TreeReadsOnlyThePathToTheStartFolderAndTheRestWhenOpened) {
    CFileBrowseQV browser;
    browser.SetFlags(CFileBrowseQV::kFolderMode);
    // Given in lower case on purpose: the folder is still found, and the path comes back in the
    // spelling on disk.
    browser.SetInitialDir(L"\\jobs\\data\\");
    Script<CFileBrowseQV>([&](CFileBrowseQV& b) {
        TestHarness::PumpUntilIdle();
        CTreeCtrl& tree = b.Tree();
        HTREEITEM root = tree.GetRootItem();
        HTREEITEM other = child(tree, root, L"Other");
        HTREEITEM empty = child(tree, root, L"Empty");
        ASSERT_TRUE(other && empty && b.GetStartItem());
        EXPECT_EQ(b.GetItemPath(b.GetStartItem()), CString(L"\\Jobs\\Data\\"));
        EXPECT_EQ(tree.GetItemData(other), DWORD_PTR(CFileBrowseQV::kFolderUnread));
        EXPECT_EQ(tree.GetItemText(tree.GetChildItem(other)), CString(L"More"));
        EXPECT_EQ(tree.GetChildItem(empty), nullptr);
        // Below the start folder too, folders wait until opened.
        EXPECT_EQ(tree.GetItemData(child(tree, b.GetStartItem(), L"Sub")),
                  DWORD_PTR(CFileBrowseQV::kFolderUnread));
        // Opened by the user, as an arrow key does.
        tree.SelectItem(other);
        // The key goes to the window with the focus; the right arrow then opens the selected
        // folder.
        tree.SetFocus();
        TestHarness::PressKey(VK_RIGHT);
        // Opening reads the real folders and takes the "More" entry away.
        EXPECT_EQ(tree.GetItemData(other), DWORD_PTR(CFileBrowseQV::kFolderRead));
        EXPECT_NE(child(tree, other, L"Deep"), nullptr);
        EXPECT_EQ(child(tree, other, L"More"), nullptr);
        // In folder mode a selected folder is enough for OK; no file has to be clicked.
        EXPECT_TRUE(okEnabled(b));
        tree.SelectItem(b.GetStartItem());
        TestHarness::Tap(&b, IDOK);
    });
    EXPECT_EQ(browser.DoModal(), IDOK);
    EXPECT_EQ(browser.GetFolderPath(), CString(L"\\Jobs\\Data\\"));
}

TEST_F(CFileBrowseQVTest, AMissingStartFolderSelectsNothingAndListsNothing) {
    CFileBrowseQV browser;
    browser.SetFlags(CFileBrowseQV::kOpenMode | CFileBrowseQV::kNoSize | CFileBrowseQV::kNoDate);
    browser.SetInitialDir(L"\\Nowhere");
    Script<CFileBrowseQV>([&](CFileBrowseQV& b) {
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(b.GetStartItem(), nullptr);
        EXPECT_EQ(b.List().GetItemCount(), 0);
        // The top folders are still listed, so the user can go on from there.
        EXPECT_NE(child(b.Tree(), b.Tree().GetRootItem(), L"Jobs"), nullptr);
        TestHarness::Tap(&b, IDCANCEL);
    });
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

TEST_F(CFileBrowseQVTest, SaveModeCompletesTheNameRefusesBadOnesAndAsksBeforeReplacing) {
    struct Case {
        const char* name;
        UINT flags;
        const wchar_t* typed;
        int answer; // button of the box that the OK raises; 0 for none
        int result;
        const wchar_t* path;
    };
    // Typed "plan" becomes plan.dxf, which exists. Without kAskReplace the box only refuses; with
    // it, the answer decides. Cases that end in IDCANCEL have no path to check.
    const std::vector<Case> cases = {
        {"new name", 0, L"out", 0, IDOK, L"\\Jobs\\Data\\out.dxf"},
        {"apostrophe", 0, L"it's", IDCANCEL, IDCANCEL, nullptr},
        {"exists, no asking", 0, L"plan", IDCANCEL, IDCANCEL, nullptr},
        {"exists, yes", CFileBrowseQV::kAskReplace, L"plan", IDOK, IDOK, L"\\Jobs\\Data\\plan.dxf"},
        {"exists, no", CFileBrowseQV::kAskReplace, L"plan.dxf", IDCANCEL, IDCANCEL, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFileBrowseQV browser;
        browser.SetFlags(CFileBrowseQV::kSaveMode | c.flags);
        browser.SetFilter(L"*.dxf,*.dwg");
        browser.SetInitialDir(L"\\Jobs\\Data\\");
        CString boxText;
        bool boxShown = false;
        Script<CFileBrowseQV>([&](CFileBrowseQV& b) {
            TestHarness::PumpUntilIdle();
            // The name field has the focus from the start, so the typed text lands there without a
            // tap.
            EXPECT_EQ(TestHarness::FocusId(), int(CFileBrowseQV::kNameId));
            TestHarness::TypeText(c.typed);
            // The box is scripted only where one is expected, and before OK is tapped, since the
            // box opens during that tap.
            if (c.answer) {
                Script<CPrompt>([&](CPrompt& p) {
                    boxShown = true;
                    TestHarness::PumpUntilIdle();
                    TestHarness::Tap(&p, c.answer);
                });
            }
            TestHarness::Tap(&b, IDOK);
            // After a refusal the browser stays open with the name in it; Cancel ends it so that
            // DoModal returns.
            if (b.IsWindowVisible()) TestHarness::Tap(&b, IDCANCEL);
        });
        EXPECT_EQ(browser.DoModal(), c.result);
        EXPECT_EQ(boxShown, c.answer != 0);
        if (c.path) {
            EXPECT_EQ(browser.GetPathName(), CString(c.path));
        }
    }
}

TEST_F(CFileBrowseQVTest, FrontEndRunsTheBrowserAndReportsTheWrittenFile) {
    CFileBrowse front;
    front.SetFlags(CFileBrowseQV::kSaveMode);
    front.SetFilter(L"*.csv", L"Comma separated");
    front.SetInitialDir(L"\\Jobs\\Data");
    front.SetTitle(L"Export");
    Script<CFileBrowseQV>([&](CFileBrowseQV& b) {
        TestHarness::PumpUntilIdle();
        // The filter *.csv completes "points" to points.csv.
        TestHarness::TypeText(L"points");
        TestHarness::Tap(&b, IDOK);
    });
    ASSERT_EQ(front.DoModal(), IDOK);
    EXPECT_EQ(front.GetPathName(), CString(L"\\Jobs\\Data\\points.csv"));
    CString text;
    // Set up before the call below, which shows the box and waits for its answer.
    answerBox(text);
    front.ShowFileWrittenMessage();
    EXPECT_NE(text.Find(L"\\Jobs\\Data\\points.csv"), -1);
}

using CFileBrowseQVShot = Shots<CFileBrowseQVTest>;

TEST_P(CFileBrowseQVShot, ScreenshotOfTheBrowser) {
    CFileBrowseQV browser;
    browser.SetTitle(L"Open File");
    browser.SetFlags(CFileBrowseQV::kOpenMode | CFileBrowseQV::kViewButton);
    // No filter is set, so all four files appear, plan.dxf among them.
    browser.SetInitialDir(L"\\Jobs\\Data");
    bool saved = false;
    std::vector<CString> shown, names;
    CString title;
    int selected = -1;
    bool canOpen = false;
    Script<CFileBrowseQV>([&](CFileBrowseQV& b) {
        TestHarness::PumpUntilIdle();
        // Row 1 is b.csv; the picture is taken after the tap so that it shows a selected row.
        tapRow(b, 1);
        saved = harness.SavePng(ShotPath("file-browser"));
        shown = ShownTexts(b.GetSafeHwnd());
        names = rows(b);
        title = b.GetTitle();
        selected = b.List().GetNextItem(-1, LVNI_SELECTED);
        canOpen = okEnabled(b);
        TestHarness::Tap(&b, IDCANCEL);
    });
    browser.DoModal();
    EXPECT_TRUE(saved);
    EXPECT_EQ(title, CString(L"Open File"));
    // The four files of the folder by name, case aside, each with its size.
    EXPECT_EQ(names, (std::vector<CString>{L"A.csv", L"b.csv", L"c.txt", L"plan.dxf"}));
    for (const wchar_t* size : {L"1023 bytes", L"1 KB", L"2 KB", L"1 MB"})
        EXPECT_TRUE(HasText(shown, size));
    // The tapped file is chosen and can be opened.
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(canOpen);
}

TEST_P(CFileBrowseQVShot, SizeAndDateColumnsShowTheirValuesWhole) {
    CFileBrowseQV browser;
    browser.SetFlags(CFileBrowseQV::kOpenMode);
    browser.SetInitialDir(L"\\Jobs\\Data");
    Script<CFileBrowseQV>([&](CFileBrowseQV& b) {
        TestHarness::PumpUntilIdle();
        CListCtrl& list = b.List();
        ASSERT_EQ(list.GetItemCount(), 4);
        CClientDC dc(&list);
        // The list's own font must be selected first, as widths measured in another font would say
        // nothing about the cells.
        dc.SelectObject(list.GetFont());
        for (int column : {1, 2})
            for (int row = 0; row < list.GetItemCount(); ++row) {
                const CString text = list.GetItemText(row, column);
                EXPECT_FALSE(text.IsEmpty());
                // The text must leave more than 4 pixels of its column free: in a column 60 wide
                // it may take up to 55.
                EXPECT_LT(dc.GetTextExtent(text).cx, list.GetColumnWidth(column) - 4) << text.utf8();
            }
        // The date is the short one with the time of day.
        EXPECT_NE(list.GetItemText(0, 2).Find(L':'), -1);
        // The name gives way: the date column ends within the list, in sight before any scrolling.
        CRect client;
        // The client area is what the user sees; the three columns together may fill it but not
        // pass its edge.
        list.GetClientRect(&client);
        const int columns = list.GetColumnWidth(0) + list.GetColumnWidth(1) + list.GetColumnWidth(2);
        EXPECT_LE(columns, client.Width());
        TestHarness::Tap(&b, IDCANCEL);
    });
    browser.DoModal();
}

// Runs both screenshot tests once for each entry of kScreens.
INSTANTIATE_TEST_SUITE_P(Screens, CFileBrowseQVShot, ::testing::ValuesIn(kScreens));

} // namespace
