// The project files dialog: the dated raw name, the encipher toggle, the OK check answered box by
// box, and the review that keeps a dated copy of the raw file it replaces.
#include "program/app/CProjFilesDlg.h"
#include "StartScreensSupport.h"
#include "program/ui/CFileBrowseQV.h"
#include "shared-library/computation/CProjectFiles.h"
#include "tests/support/ShownTexts.h"

namespace {

// Runs the project files dialog on a project Site1 in the test's own folder, both alone and
// through the document. The fixture's CProjectFiles carries the input: a test adjusts it, then
// run() hands it to the dialog, queues the script and enters the modal loop. Boxes that the dialog
// raises are answered in the order queued, so every answer has to be queued before the tap that
// causes its box. The last tests go through ReviewProjectFiles() and BackupRawFile() and compare
// the bytes on disk.
class CProjFilesDlgTest : public StartScreenTest {
protected:
    using StartScreenTest::StartScreenTest;
    // The base set-up comes first because makeProject() needs its folders. Plain raw data with the
    // .raw extension is the agreed starting state; the tests that toggle enciphering count on it.
    void SetUp() override {
        StartScreenTest::SetUp();
        makeProject("Site1");
        files.SetProjectFile(L"\\QV Projects\\Site1");
        files.SetRawEncrypt(CProjFilesDlg::kRawPlain);
        files.SetRawFile(L"\\QV Projects\\Site1\\Site1.raw");
    }
    // Besides the result it checks that no box was left without an answer, so a test using run()
    // fails on an unexpected question as well.
    int run(CProjFilesDlg& d, int mode, std::function<void(CProjFilesDlg&)> script) {
        d.SetProjectFiles(files, mode);
        Script<CProjFilesDlg>(std::move(script));
        const int result = int(d.DoModal());
        EXPECT_TRUE(ModalResponders::Unanswered().empty());
        return result;
    }
    CProjectFiles files;
};
using CProjFilesShot = Shots<CProjFilesDlgTest>;

TEST(CProjFilesDlgName, TheDatedNameCarriesDateTimeAndExtension) {
    SYSTEMTIME t;
    // Single digits are padded: month 3 gives 03, and 9:07:03 gives 090703. The last argument of
    // MakeDatedRawName picks .rae over .raw.
    t.wYear = 2024, t.wMonth = 3, t.wDay = 5, t.wHour = 9, t.wMinute = 7, t.wSecond = 3;
    EXPECT_EQ(CProjFilesDlg::MakeDatedRawName(L"Site1", t, 0), L"Site1_2024-03-05_090703.raw");
    EXPECT_EQ(CProjFilesDlg::MakeDatedRawName(L"Site1", t, 1), L"Site1_2024-03-05_090703.rae");
}

TEST_F(CProjFilesDlgTest, TogglingEncipherTwiceGivesTheNameBack) {
    CProjFilesDlg d;
    std::vector<CString> seen;
    run(d, CProjFilesDlg::kModeNewProject, [&](CProjFilesDlg& s) {
        // The first tap turns .raw into .rae and the second turns it back; the name in front of
        // the dot must not change or pile up extensions.
        for (int i = 0; i < 2; ++i) {
            TestHarness::Tap(&s, CProjFilesDlg::kEncipher);
            seen.push_back(TestHarness::Text(&s, CProjFilesDlg::kRawName));
        }
        TestHarness::Tap(&s, IDCANCEL);
    });
    EXPECT_EQ(seen, (std::vector<CString>{L"Site1.rae", L"Site1.raw"}));
}

TEST_F(CProjFilesDlgTest, TheDatedButtonNamesTheRawFileAfterTheProject) {
    CProjFilesDlg d;
    CString name;
    run(d, CProjFilesDlg::kModeReview, [&](CProjFilesDlg& s) {
        TestHarness::Tap(&s, CProjFilesDlg::kDatedName);
        name = TestHarness::Text(&s, CProjFilesDlg::kRawName);
        TestHarness::Tap(&s, IDCANCEL);
    });
    // The real clock is used here, so only the shape can be checked: prefix, extension and a
    // length of 27 characters, the same as for a fixed date.
    EXPECT_EQ(name.Left(6), L"Site1_");
    EXPECT_EQ(name.GetLength(), int(std::wcslen(L"Site1_2024-03-05_090703.raw")));
    EXPECT_EQ(name.Right(4), L".raw");
}

TEST_F(CProjFilesDlgTest, TheOkCheckAsksInTurnAndStaysOpenOnEachRefusal) {
    std::ofstream(projects() / "Card.raw") << "replacement";
    // No such file is created, and that is what makes OK ask about it further down.
    files.SetFeatureFile(L"\\QV Projects\\Site1\\codes.fea");
    CProjFilesDlg d;
    std::vector<CString> messages;
    const int result = run(d, CProjFilesDlg::kModeNewProject, [&](CProjFilesDlg& s) {
        TestHarness::Tap(&s, CProjFilesDlg::kEncipher);
        // Saying no to enciphering does more than stop OK: the tick goes away and the name falls
        // back from .rae to .raw, as the checks after the tap show.
        answerPrompt(0, &messages); // no enciphering
        TestHarness::Tap(&s, IDOK);
        EXPECT_TRUE(s.IsWindowVisible());
        EXPECT_EQ(TestHarness::CheckState(&s, CProjFilesDlg::kEncipher), 0);
        EXPECT_EQ(TestHarness::Text(&s, CProjFilesDlg::kRawName), L"Site1.raw");
        // Cancelling the browser leaves no replacement chosen, so the tick has to come off again.
        ModalResponders::AnswerDialogOfClass<CFileBrowseQV>([](CDialog& b) { b.EndDialog(IDCANCEL); });
        TestHarness::Tap(&s, CProjFilesDlg::kUseReplacement);
        EXPECT_EQ(TestHarness::CheckState(&s, CProjFilesDlg::kUseReplacement), 0) << "a cancelled browser";
        answerPrompt(0, &messages); // the feature file is missing: stay
        TestHarness::Tap(&s, IDOK);
        EXPECT_TRUE(s.IsWindowVisible());
        // The same question as before, now answered with 1: the dialog closes with IDOK and drops
        // the feature file name.
        answerPrompt(1, &messages); // go on without it
        TestHarness::Tap(&s, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // One box about enciphering and two about the feature file; the browser is not a prompt and is
    // not counted.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], CString(CLoadStr(24012)));
    EXPECT_GE(messages[1].Find(L"codes.fea"), 0);
    EXPECT_TRUE(d.GetFeatureFile().IsEmpty());
    // Starts as a copy of the input with its full raw path, so the bare Site1.raw read below shows
    // that GetProjectFiles() wrote into it.
    CProjectFiles out = files;
    d.GetProjectFiles(out);
    EXPECT_EQ(out.GetRawEncrypt(), CProjFilesDlg::kRawPlain);
    EXPECT_EQ(out.GetRawFile(0), L"Site1.raw");
    // OK also carries the enciphering choice into the application's default and its settings, so
    // here the refusal is remembered as plain.
    EXPECT_EQ(app.GetDefaultRawEncrypt(), CProjFilesDlg::kRawPlain);
    EXPECT_EQ(app.Settings().defaultRawEncrypt, int(CProjFilesDlg::kRawPlain));
}

TEST_F(CProjFilesDlgTest, WithoutAProjectNameTheFileNamesAreNotChecked) {
    CProjectFiles unnamed;
    unnamed.SetAutomapFile(L"\\QV Projects\\a.csv");
    CProjFilesDlg d;
    // run() is not used because it would pass the fixture's files, which do have a project name.
    // Without one, even a raw name lacking an extension gets through OK with no box.
    d.SetProjectFiles(unnamed, CProjFilesDlg::kModeReview);
    CString title;
    Script<CProjFilesDlg>([&](CProjFilesDlg& s) {
        title = s.GetTitle();
        ::SetWindowText(::GetDlgItem(s.GetSafeHwnd(), CProjFilesDlg::kRawName), L"no extension");
        TestHarness::Tap(&s, IDOK);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
    EXPECT_EQ(d.GetRawName(), L"no extension");
    EXPECT_EQ(title, CString(CLoadStr(15967)) + CLoadStr(15968));
}

TEST_F(CProjFilesDlgTest, ReviewModeStartsWithoutTheTemplateAndWithEncipherLocked) {
    // The flag is set in the input on purpose: review mode has to start unticked in spite of it,
    // while the new project run below honours it and greys the automap name.
    files.SetUseTemplateFlag(1);
    CProjFilesDlg d;
    run(d, CProjFilesDlg::kModeReview, [&](CProjFilesDlg& s) {
        EXPECT_EQ(TestHarness::CheckState(&s, CProjFilesDlg::kUseTemplate), 0);
        EXPECT_FALSE(s.GetDlgItem(CProjFilesDlg::kEncipher)->IsWindowEnabled());
        TestHarness::Tap(&s, IDCANCEL);
    });
    // A fresh dialog object, so that nothing from the first run is carried over.
    CProjFilesDlg fresh;
    run(fresh, CProjFilesDlg::kModeNewProject, [&](CProjFilesDlg& s) {
        EXPECT_EQ(TestHarness::CheckState(&s, CProjFilesDlg::kUseTemplate), 1);
        EXPECT_FALSE(s.GetDlgItem(CProjFilesDlg::kAutomapName)->IsWindowEnabled());
        TestHarness::Tap(&s, IDCANCEL);
    });
}

TEST_F(CProjFilesDlgTest, AReplacementKeepsADatedCopyOfTheProjectsRawFile) {
    const auto site = projects() / "Site1";
    std::ofstream(site / "Site1.raw") << "field book";
    std::ofstream(projects() / "Card.raw") << "replacement";
    // ReviewProjectFiles() works from the document's own files, so they have to be in place before
    // it is called.
    doc.SetProjectFiles(&files);
    Script<CProjFilesDlg>([&](CProjFilesDlg& s) {
        ModalResponders::AnswerDialogOfClass<CFileBrowseQV>([](CDialog& b) { b.EndDialog(IDCANCEL); });
        TestHarness::Tap(&s, CProjFilesDlg::kUseReplacement);
        TestHarness::Tap(&s, IDCANCEL);
    });
    // Cancelling gives 0 and leaves the raw file's bytes alone.
    EXPECT_EQ(doc.ReviewProjectFiles(), 0);
    EXPECT_EQ(read(site / "Site1.raw"), "field book");
    SYSTEMTIME t;
    // BackupRawFile() takes the time as an argument, which makes the name of the copy predictable.
    t.wYear = 2024, t.wMonth = 3, t.wDay = 5, t.wHour = 9, t.wMinute = 7, t.wSecond = 3;
    CString copy;
    ASSERT_EQ(doc.BackupRawFile(t, &copy), 1);
    EXPECT_EQ(copy, L"\\QV Projects\\Site1\\Site1_2024-03-05_090703.raw");
    EXPECT_EQ(read(site / "Site1_2024-03-05_090703.raw"), "field book");
    // Changing the source first makes an overwrite visible: a second backup under the same time
    // would put "changed" into the copy.
    std::ofstream(site / "Site1.raw") << "changed";
    EXPECT_EQ(doc.BackupRawFile(t, &copy), 0) << "an existing copy is never overwritten";
    EXPECT_EQ(read(site / "Site1_2024-03-05_090703.raw"), "field book");
}

TEST_F(CProjFilesDlgTest, AConfirmedReplacementOverwritesTheRawFileAfterADatedCopy) {
    const auto site = projects() / "Site1";
    std::ofstream(site / "Site1.raw") << "field book";
    std::ofstream(projects() / "Card.raw") << "replacement";
    doc.SetProjectFiles(&files);
    std::vector<CString> messages;
    Script<CProjFilesDlg>([&](CProjFilesDlg& s) {
        // Queued inside the outer script, before the tap that opens the browser on top of this
        // dialog.
        Script<CFileBrowseQV>([](CFileBrowseQV& browser) {
            CRect r;
            ASSERT_TRUE(browser.List().GetItemRect(0, &r, LVIR_BOUNDS));
            // The row's rectangle is in the list's own coordinates. The point taken, ten pixels in
            // and at half height, has to be turned into screen coordinates before the tap.
            CPoint p(r.left + 10, r.CenterPoint().y);
            browser.List().ClientToScreen(&p);
            TestHarness::TapAlone(p);
            TestHarness::Tap(&browser, IDOK);
        });
        TestHarness::Tap(&s, CProjFilesDlg::kUseReplacement);
        EXPECT_EQ(TestHarness::Text(&s, CProjFilesDlg::kReplacementName), L"Card.raw");
        // Declining the recalculation does not call off the replacement: the call still returns 1
        // and the file is exchanged.
        answerPrompt(0, &messages); // no recalculation
        TestHarness::Tap(&s, IDOK);
    });
    ASSERT_EQ(doc.ReviewProjectFiles(), 1);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
    EXPECT_EQ(messages, std::vector<CString>{CString(CLoadStr(24029))});
    EXPECT_EQ(read(site / "Site1.raw"), "replacement");
    // The copy's name holds the time of the run, so it is looked for by prefix. Site1.raw itself
    // does not begin with "Site1_" and is skipped, and exactly one dated copy may exist.
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(site)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Site1_", 0) != 0) continue;
        ++copies;
        EXPECT_EQ(name.size(), std::string("Site1_2024-03-05_090703.raw").size()) << name;
        EXPECT_EQ(read(entry.path()), "field book");
    }
    EXPECT_EQ(copies, 1);
}

TEST_P(CProjFilesShot, TheProjectFiles) {
    files.SetFeatureFile(L"\\QV Projects\\Site1\\codes.fea");
    CProjFilesDlg d;
    std::vector<CString> shown;
    run(d, CProjFilesDlg::kModeNewProject, [&](CProjFilesDlg& s) {
        shot("project-files", s);
        shown = ShownTexts(s.GetSafeHwnd());
        // Left by Cancel, since OK would ask about codes.fea, which is not on disk.
        TestHarness::Tap(&s, IDCANCEL);
    });
    EXPECT_TRUE(HasText(shown, L"codes.fea"));
}

INSTANTIATE_TEST_SUITE_P(Screens, CProjFilesShot, ::testing::ValuesIn(kScreens));

} // namespace
