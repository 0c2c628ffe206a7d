// The project manager on a temporary projects folder: what it lists, how it sorts, what deleting
// and opening do, and the symbolic links a deletion must not follow.
#include "program/app/CDlgStart.h"
#include "StartScreensSupport.h"
#include "program/app/CNewProjEngine.h"
#include "program/app/CProjFilesDlg.h"
#include "program/ui/CFileBrowseQV.h"
#include "tests/support/ShownTexts.h"

#include <chrono>

namespace {

// A test gives run() a script that acts as the user. The script executes inside the modal dialog,
// and what has to be checked after closing is read from the dialog object, which outlives its
// window.
class CDlgStartTest : public StartScreenTest {
protected:
    using StartScreenTest::StartScreenTest;

    // Taps a cell of the list as the stylus would.
    static void tapCell(CDlgStart& d, int row, int col) {
        // The cell's rectangle is in the list's own coordinates while a tap needs screen
        // coordinates, hence the conversion. Row 0 is the header. TapAlone keeps two calls on the
        // same cell from being taken as a double tap.
        CRect r = d.GetList().GetCellRect(row, col);
        CPoint p(r.CenterPoint());
        d.GetList().ClientToScreen(&p);
        TestHarness::TapAlone(p);
    }
    // Reads the names from row 1 on, below the header, in the order shown; the result is therefore
    // also the check for sorting.
    static std::vector<CString> names(CDlgStart& d) {
        std::vector<CString> shown;
        for (int row = 1; row < d.GetList().GetRowCount(); ++row)
            shown.push_back(d.GetList().GetItemText(row, CDlgStart::kColumnName));
        return shown;
    }
    // Sets the time of the INI file inside the project, not that of its folder. The project must
    // exist already, because last_write_time throws for a missing file.
    void age(const std::string& name, int hours) const {
        const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(hours);
        std::filesystem::last_write_time(projects() / name / (name + ".ini"), when);
    }
    // The script is registered before Run, which blocks until the dialog closes, so the script has
    // to end with something that closes it. The 0 asks for the dialog to be shown instead of
    // opening the last project at once. Dialogs that opened without a prepared answer fail the
    // test here.
    int run(CDlgStart& d, std::function<void(CDlgStart&)> script) {
        d.SetProjectsFolder(L"\\QV Projects\\");
        Script<CDlgStart>(std::move(script));
        const int result = d.Run(&engine, 0);
        EXPECT_TRUE(ModalResponders::Unanswered().empty());
        return result;
    }
    // Makes the document regard this project as open without going through the dialog, for the
    // tests on how the dialog treats the open project.
    void openDoc(const wchar_t* name) {
        doc.GetProjectFiles().SetProjectFile(CString(L"\\QV Projects\\") + name);
    }
    CNewProjEngine engine;
};
using CDlgStartShot = Shots<CDlgStartTest>;

// Three near misses surround the one valid project: a folder without an INI file, a folder whose
// INI file carries another project's name, and an INI file lying directly in the projects folder.
TEST_F(CDlgStartTest, OnlyFoldersWithAnIniFileOfTheirOwnNameAreListed) {
    makeProject("Site1");
    makeProject("Empty", false);
    makeProject("Other", false);
    std::ofstream(projects() / "Other" / "Site1.ini") << "";
    std::ofstream(projects() / "Loose.ini") << "";
    CDlgStart d;
    run(d, [&](CDlgStart& s) {
        EXPECT_EQ(names(s), std::vector<CString>{L"Site1"});
        EXPECT_FALSE(s.GetList().GetItemText(1, CDlgStart::kColumnDate).IsEmpty());
        TestHarness::Tap(&s, IDCANCEL);
    });
}

TEST_F(CDlgStartTest, TheListStartsNewestFirstAndTheDateHeaderTogglesTheOrder) {
    // The times are set explicitly because projects created one after the other could have times
    // too close to sort by.
    for (const auto& [name, hours] : {std::pair{"Old", 72}, std::pair{"Mid", 48}, std::pair{"New", 1}}) {
        makeProject(name);
        age(name, hours);
    }
    CDlgStart d;
    run(d, [&](CDlgStart& s) {
        EXPECT_EQ(names(s), (std::vector<CString>{L"New", L"Mid", L"Old"}));
        tapCell(s, 0, CDlgStart::kColumnDate);
        EXPECT_EQ(names(s), (std::vector<CString>{L"Old", L"Mid", L"New"}));
        tapCell(s, 0, CDlgStart::kColumnDate);
        EXPECT_EQ(names(s), (std::vector<CString>{L"New", L"Mid", L"Old"}));
        // The order by name (Mid, New, Old) differs from both orders by date, so it cannot be
        // mistaken for a tap that had no effect.
        tapCell(s, 0, CDlgStart::kColumnName);
        EXPECT_EQ(names(s), (std::vector<CString>{L"Mid", L"New", L"Old"}));
        TestHarness::Tap(&s, IDCANCEL);
    });
}

TEST_F(CDlgStartTest, AnEmptyFolderDisablesOpeningAndOpenDoesNothing) {
    CDlgStart d;
    EXPECT_EQ(run(d,
                  [&](CDlgStart& s) {
                      EXPECT_FALSE(s.GetDlgItem(IDOK)->IsWindowEnabled());
                      EXPECT_FALSE(s.GetDlgItem(CDlgStart::kReviewOpen)->IsWindowEnabled());
                      // The open buttons are disabled and a tap cannot reach this code, so it is
                      // called directly. With nothing selected it must return and leave the dialog
                      // open.
                      s.OpenSelected(0);
                      EXPECT_TRUE(s.IsWindowVisible());
                      TestHarness::Tap(&s, IDCANCEL);
                  }),
              IDCANCEL);
}

TEST_F(CDlgStartTest, OpeningThePickedProjectGivesItsPath) {
    makeProject("Site1");
    makeProject("Site2");
    CDlgStart d;
    // The name set before the run decides the starting selection. With two projects present, a
    // dialog that just opened its first row could give the wrong path.
    d.SetProjectName(L"Site2");
    EXPECT_EQ(run(d, [&](CDlgStart& s) { TestHarness::Tap(&s, IDOK); }), CDlgStart::kResultOpen);
    EXPECT_EQ(d.GetProjectPath(), L"\\QV Projects\\Site2\\");
    EXPECT_EQ(app.GetReviewProjectFiles(), 0);
}

TEST_F(CDlgStartTest, ADoubleTapOnAProjectOpensIt) {
    makeProject("Site1");
    makeProject("Site2");
    CDlgStart d;
    EXPECT_EQ(run(d,
                  [&](CDlgStart& s) {
                      // Both projects were created moments apart, so their order by date is not
                      // relied on. Index 0 of names is row 1, so Site2 is in row 1 when it comes
                      // first and otherwise in row 2.
                      const int row = names(s)[0] == L"Site2" ? 1 : 2;
                      CRect r = s.GetList().GetCellRect(row, CDlgStart::kColumnName);
                      CPoint p(r.CenterPoint());
                      s.GetList().ClientToScreen(&p);
                      // The first tap stands alone and the second at the same point completes the
                      // double tap. The point is worked out once, before either, because the
                      // dialog may be closed afterwards.
                      TestHarness::TapAlone(p);
                      TestHarness::TapAt(p);
                  }),
              CDlgStart::kResultOpen);
    EXPECT_EQ(d.GetProjectName(), L"Site2");
}

TEST_F(CDlgStartTest, PickingTheOpenProjectLeavesItOpen) {
    makeProject("Site1");
    openDoc(L"Site1");
    CDlgStart d;
    d.SetProjectName(L"Site1");
    // Choosing the project that is already open ends with IDCANCEL, so the caller gets no request
    // to open it again.
    EXPECT_EQ(run(d, [&](CDlgStart& s) { TestHarness::Tap(&s, IDOK); }), IDCANCEL);
    EXPECT_TRUE(doc.IsProjectOpen());
}

// One run covers both outcomes: cancelling the file list returns to the project manager, and
// confirming it closes the manager with IDCANCEL, since the project is already open.
TEST_F(CDlgStartTest, ReviewingTheOpenProjectStaysUnlessTheFilesAreConfirmed) {
    makeProject("Site1");
    openDoc(L"Site1");
    CDlgStart d;
    d.SetProjectName(L"Site1");
    bool stayed = false;
    EXPECT_EQ(run(d,
                  [&](CDlgStart& s) {
                      // The answer has to be in place before the tap, which opens the file list
                      // and returns when that is closed.
                      Script<CProjFilesDlg>([](CProjFilesDlg& f) { TestHarness::Tap(&f, IDCANCEL); });
                      TestHarness::Tap(&s, CDlgStart::kReviewOpen);
                      // Recorded between the two rounds, because the second round closes the
                      // window.
                      stayed = s.IsWindowVisible();
                      Script<CProjFilesDlg>([](CProjFilesDlg& f) { TestHarness::Tap(&f, IDOK); });
                      TestHarness::Tap(&s, CDlgStart::kReviewOpen);
                  }),
              IDCANCEL);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(doc.IsProjectOpen());
}

TEST_F(CDlgStartTest, TheOpenProjectCannotBeDeletedAndNoKeepsTheOther) {
    makeProject("Site1");
    makeProject("Site2");
    openDoc(L"Site1");
    std::vector<CString> messages;
    CDlgStart d;
    run(d, [&](CDlgStart& s) {
        // The first prompt is answered with 1 and the project still has to stay, which shows that
        // it is the open project that is protected and not the answer that saves it.
        answerPrompt(1, &messages);
        // Column 0 is the cell that deletes. The comparison adds 1 when Site1 is not the first
        // name, giving row 2 instead of row 1.
        tapCell(s, 1 + int(names(s)[0] != L"Site1"), 0);
        answerPrompt(0, &messages);
        tapCell(s, 1 + int(names(s)[0] != L"Site2"), 0);
        TestHarness::Tap(&s, IDCANCEL);
    });
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], CString(CLoadStr(21733)));
    // The question is put together from the resource text, the project's name and the closing
    // quote.
    EXPECT_EQ(messages[1], CString(CLoadStr(21730)) + L"Site2'?");
    EXPECT_TRUE(std::filesystem::exists(projects() / "Site1"));
    EXPECT_TRUE(std::filesystem::exists(projects() / "Site2"));
}

TEST_F(CDlgStartTest, DeletingATreeRemovesItsLinksButNotWhatTheyPointAt) {
    makeProject("Old");
    std::filesystem::create_directories(projects() / "Old" / "photos");
    std::ofstream(projects() / "Old" / "photos" / "p1.jpg") << "x";
    const auto outside = folder / "outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "keep";
    // One link leads to a folder and one to a file. A deletion that walked through the first would
    // empty the outside folder, and one that acted on the target of the second would remove
    // keep.txt directly.
    std::filesystem::create_directory_symlink(outside, projects() / "Old" / "linked");
    std::filesystem::create_symlink(outside / "keep.txt", projects() / "Old" / "file-link");
    CDlgStart d;
    run(d, [&](CDlgStart& s) {
        answerPrompt(1);
        tapCell(s, 1, 0);
        // The list has to drop the project at once, while the dialog is still open.
        EXPECT_TRUE(names(s).empty());
        TestHarness::Tap(&s, IDCANCEL);
    });
    EXPECT_FALSE(std::filesystem::exists(projects() / "Old"));
    EXPECT_EQ(read(outside / "keep.txt"), "keep");
}

// DeleteFolderTree is called directly, with just the projects folder set and no window. It is
// tried with a folder elsewhere, a link inside the projects folder that leads out of it, and the
// projects folder itself; each is refused with 0. A real project folder comes last, to show that
// the same call does delete.
TEST_F(CDlgStartTest, OnlyFoldersInsideTheProjectsFolderAreDeleted) {
    const auto outside = folder / "device" / "Elsewhere";
    std::filesystem::create_directories(outside);
    std::filesystem::create_directory_symlink(outside, projects() / "Linked");
    CDlgStart d;
    d.SetProjectsFolder(L"\\QV Projects\\");
    EXPECT_EQ(d.DeleteFolderTree(L"\\Elsewhere"), 0);
    EXPECT_EQ(d.DeleteFolderTree(L"\\QV Projects\\Linked"), 0) << "its real place is outside";
    EXPECT_EQ(d.DeleteFolderTree(L"\\QV Projects"), 0);
    EXPECT_TRUE(std::filesystem::exists(outside));
    makeProject("Gone");
    EXPECT_EQ(d.DeleteFolderTree(L"\\QV Projects\\Gone"), 18);
    EXPECT_FALSE(std::filesystem::exists(projects() / "Gone"));
}

TEST_F(CDlgStartTest, AMissingFolderIsAskedAboutAndAFolderOutsideAsciiIsRefused) {
    std::filesystem::create_directories(folder / "device" / "Data");
    std::vector<CString> messages;
    CDlgStart d;
    // The test calls Run itself, since the run() helper would set the existing projects folder in
    // place of this missing one.
    d.SetProjectsFolder(L"\\Missing\\");
    Script<CDlgStart>([&](CDlgStart& s) {
        EXPECT_TRUE(names(s).empty());
        // The browser is answered with a folder name that has letters outside ASCII. The choice is
        // refused with a message and the previous folder stays, even though that one does not
        // exist.
        ModalResponders::AnswerDialogOfClass<CFileBrowseQV>([](CDialog& b) {
            static_cast<CFileBrowseQV&>(b).SetInitialDir(L"\\Gr\u00F6\u00DFe");
            b.EndDialog(IDOK);
        });
        answerPrompt(1, &messages);
        TestHarness::Tap(&s, CDlgStart::kFolder);
        EXPECT_EQ(s.GetProjectsFolder(), L"\\Missing\\");
        ModalResponders::AnswerDialogOfClass<CFileBrowseQV>([](CDialog& b) {
            static_cast<CFileBrowseQV&>(b).SetInitialDir(L"\\Data");
            b.EndDialog(IDOK);
        });
        TestHarness::Tap(&s, CDlgStart::kFolder);
        // The accepted folder gets a closing backslash, and the button's text follows the change.
        EXPECT_EQ(TestHarness::Text(&s, CDlgStart::kFolder), L"\\Data\\");
        TestHarness::Tap(&s, IDCANCEL);
    });
    // This answer is for the question about the missing folder, which comes before the dialog's
    // script runs. The answer set inside the script serves the later refusal, which gives the
    // order of the two messages below.
    answerPrompt(0, &messages);
    d.Run(&engine, 0);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], CString(CLoadStr(21725)) + L" \\Missing\\. " + CLoadStr(21726));
    EXPECT_EQ(messages[1], CString(CLoadStr(16205)));
    EXPECT_EQ(d.GetProjectsFolder(), L"\\Data\\");
}

// Site1 is never created here, so with the second argument 1 the path is put together from folder
// and name without the list having to contain the project. The null window handle shows that no
// dialog is left.
TEST_F(CDlgStartTest, AutoOpenGivesTheLastProjectWithoutShowingAnything) {
    CDlgStart d;
    d.SetProjectsFolder(L"\\QV Projects\\");
    d.SetProjectName(L"Site1");
    EXPECT_EQ(d.Run(&engine, 1), CDlgStart::kResultOpen);
    EXPECT_EQ(d.GetProjectPath(), L"\\QV Projects\\Site1\\");
    EXPECT_EQ(d.GetSafeHwnd(), nullptr);
}

// The name would lead to an existing project if its last part were used. Instead the whole name is
// dropped, and the stored name is cleared along with the selection.
TEST_F(CDlgStartTest, ALastNameWithABackslashPicksNothing) {
    makeProject("Site1");
    CDlgStart d;
    d.SetProjectName(L"QV Projects\\Site1");
    run(d, [&](CDlgStart& s) {
        EXPECT_TRUE(s.GetPickedName().IsEmpty());
        EXPECT_TRUE(s.GetProjectName().IsEmpty());
        TestHarness::Tap(&s, IDCANCEL);
    });
}

TEST_P(CDlgStartShot, TheProjectList) {
    for (const auto& [name, hours] :
         {std::pair{"Road 12", 30}, std::pair{"Site1", 2}, std::pair{"Bridge", 400}}) {
        makeProject(name);
        age(name, hours);
    }
    CDlgStart d;
    d.SetProjectName(L"Site1");
    std::vector<CString> shown;
    run(d, [&](CDlgStart& s) {
        shot("start-dialog", s);
        // The texts are collected while the window exists and compared after the run, once it is
        // gone.
        shown = ShownTexts(s.GetSafeHwnd());
        TestHarness::Tap(&s, IDCANCEL);
    });
    for (const wchar_t* name : {L"Road 12", L"Site1", L"Bridge"})
        EXPECT_TRUE(HasText(shown, name));
}

INSTANTIATE_TEST_SUITE_P(Screens, CDlgStartShot, ::testing::ValuesIn(kScreens));

} // namespace
