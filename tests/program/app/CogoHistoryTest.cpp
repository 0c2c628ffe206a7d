// The COGO history window: the project's "CogoCalcs.txt" shown to its end under the caller's title
// or text 22024, made empty when the project has none.
#include "StartScreensSupport.h"
#include "program/app/AppServiceHandlers.h"
#include "program/cogo/CDlgResults.h"
#include "program/ui/CFileBrowseQV.h"
#include "tests/support/ScreenInput.h"

namespace {

// Checks the results window by scripts that read its title and text and close it again. The
// fixture makes a project and points the document at it, so that the application and the test look
// at the same history file. Results are appended through the application and then read back from
// the window, and one test reaches the same window through the file browser's view button.
class CogoHistoryTest : public StartScreenTest {
protected:
    using StartScreenTest::StartScreenTest;
    void SetUp() override {
        StartScreenTest::SetUp();
        makeProject("Job1", false);
        doc.GetProjectFiles().SetProjectFile(L"\\QV Projects\\Job1");
    }
    struct Shown {
        CString title;
        CString text;
    };
    // The history window's title and text; it is closed again.
    Shown show(const CString& title, const char* shotName = nullptr) {
        Shown shown;
        // Queued first because the call below returns only once the window is closed; by then the
        // script has filled the result through its reference.
        Script<CDlgResults>([&](CDlgResults& d) {
            shown = {d.GetTitle(), TestHarness::Text(&d, CDlgResults::kText)};
            if (shotName) shot(shotName, d);
            TestHarness::Tap(&d, IDCANCEL);
        });
        app.ShowCogoHistory(title);
        EXPECT_TRUE(ModalResponders::Unanswered().empty());
        return shown;
    }
    std::filesystem::path history() const { return projects() / "Job1" / "CogoCalcs.txt"; }
};
using CogoHistoryShot = Shots<CogoHistoryTest>;

TEST_F(CogoHistoryTest, TheFileBrowserViewsAFileInTheResultsWindow) {
    std::ofstream(projects() / "Job1" / "notes.txt") << "first line\r\nlast line\r\n";
    AppServiceHandlers handlers(app);
    CFileBrowseQV browser;
    browser.SetFlags(CFileBrowseQV::kOpenMode | CFileBrowseQV::kViewButton);
    browser.SetInitialDir(L"\\QV Projects\\Job1\\");
    CString title, text;
    Script<CFileBrowseQV>([&](CFileBrowseQV& b) {
        ASSERT_TRUE(screeninput::TapListViewRow(b.List(), 0));
        // Queued from inside the browser's own script, as the results window opens on top of the
        // browser when the third button is tapped. The browser is cancelled only after that window
        // has closed.
        Script<CDlgResults>([&](CDlgResults& d) {
            title = d.GetTitle();
            text = TestHarness::Text(&d, CDlgResults::kText);
            TestHarness::Tap(&d, IDCANCEL);
        });
        TestHarness::Tap(&b, CXGDialog::kThirdButton);
        TestHarness::Tap(&b, IDCANCEL);
    });
    browser.DoModal();
    EXPECT_EQ(title, CString(CLoadStr(28543)));
    EXPECT_EQ(text, L"first line\r\nlast line\r\n");
}

TEST_F(CogoHistoryTest, AnEmptyTitleIsTheHistoryTextAndAMissingFileIsMadeEmpty) {
    // The file does not exist yet, so this call shows an empty text and also creates it.
    const Shown first = show(CString());
    EXPECT_EQ(first.title, CString(CLoadStr(22024)));
    EXPECT_TRUE(first.text.IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(history()));
    app.AppendCogoHistory(L"Inverse 1-2\r\nAz 45\u00b000'00\"");
    const Shown second = show(L"Inverse");
    EXPECT_EQ(second.title, L"Inverse");
    // The appended block has no line end of its own; the expected text shows that appending adds
    // one.
    EXPECT_EQ(second.text, L"Inverse 1-2\r\nAz 45\u00b000'00\"\r\n") << "the history is written as UTF-8";
}

TEST_P(CogoHistoryShot, TheHistoryWindowShowsTheLatestResults) {
    for (int i = 1; i <= 12; ++i) {
        CString block;
        block.Format(L"Inverse %d-%d\r\n  Azimuth  %d\u00b015'30\"\r\n  Distance %d.250 m", i, i + 1, 10 * i,
                     100 + i);
        app.AppendCogoHistory(block);
    }
    const Shown shown = show(CString(), "cogo-history");
    // The last block has i = 12, so its distance is 100 + 12 = 112, printed as 112.250. Only the
    // tail of the text is compared.
    const CString last = L"  Distance 112.250 m\r\n";
    EXPECT_EQ(shown.text.Right(last.GetLength()), last);
}
INSTANTIATE_TEST_SUITE_P(Screens, CogoHistoryShot, ::testing::ValuesIn(kScreens));

} // namespace
